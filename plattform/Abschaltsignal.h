#pragma once

// The platform's shutdown request: SIGINT, SIGTERM or SIGHUP. The program blocks them before it starts any
// thread, so that no thread is interrupted by them, and waits for them in one place.

#include <csignal>
#include <stop_token>

namespace orvane::plattform {

class Abschaltsignal {
public:
    // Blocks SIGINT, SIGTERM and SIGHUP in the calling thread and every thread started after it, and
    // ignores SIGPIPE (a client that hangs up must not end the helper). Call first thing in main.
    static void Sperre();
    // The three signals a stop comes by, for a program that waits for them in a way of its own.
    static sigset_t Signale();
    // Waits for SIGINT, SIGTERM or SIGHUP, or until `ende` is requested. The number of the signal, or 0.
    static int Warte(std::stop_token ende);
};

}  // namespace orvane::plattform
