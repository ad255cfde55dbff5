#pragma once

// The platform's shutdown request: SIGINT or SIGTERM. The program blocks both before it starts any
// thread, so that no thread is interrupted by them, and waits for them in one place.

#include <stop_token>

namespace orvane::plattform {

class Abschaltsignal {
public:
    // Blocks SIGINT and SIGTERM in the calling thread and every thread started after it, and
    // ignores SIGPIPE (a client that hangs up must not end the helper). Call first thing in main.
    static void Sperre();
    // Waits for SIGINT or SIGTERM, or until `ende` is requested. The number of the signal, or 0.
    static int Warte(std::stop_token ende);
};

}  // namespace orvane::plattform
