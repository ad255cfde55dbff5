/*
 * A detached thread waits for the end signal, while steps on other threads register in one shared
 * Lage. The flag and the counter sit under the same mutex, so a step is either counted before the
 * end is asked for or does not begin.
 */
#include "mcp/Beendigung.h"

#include "plattform/Abschaltsignal.h"

#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace orvane::mcp {

namespace {

struct Lage {
    std::mutex Mutex;
    std::condition_variable Frei;
    bool Angefordert = false;
    int Laufend = 0;
};

Lage& lage() {
    static Lage l;
    return l;
}

[[noreturn]] void warte() {
    int signal = 0;
    while ((signal = plattform::Abschaltsignal::Warte({})) == 0) {
    }
    {
        std::unique_lock sperre(lage().Mutex);
        lage().Angefordert = true;
        // Waiting releases the mutex, so running steps can sign off in their destructors.
        lage().Frei.wait_for(sperre, Beendigung::Frist, [] { return lage().Laufend == 0; });
    }
    // Ended by the signal it got, as before: the default action on this thread alone unblocked.
    ::signal(signal, SIG_DFL);
    sigset_t eins;
    sigemptyset(&eins);
    sigaddset(&eins, signal);
    pthread_sigmask(SIG_UNBLOCK, &eins, nullptr);
    ::raise(signal);
    // Reached only if raise returns; for SIGTERM (15) the exit code is 143.
    std::_Exit(128 + signal);
}

}  // namespace

void Beendigung::Einrichten() {
    plattform::Abschaltsignal::Sperre();
    std::thread(warte).detach();
}

bool Beendigung::Angefordert() {
    std::lock_guard sperre(lage().Mutex);
    return lage().Angefordert;
}

Beendigung::Abschnitt::Abschnitt() {
    std::lock_guard sperre(lage().Mutex);
    if (lage().Angefordert) return;
    ++lage().Laufend;
    begonnen_ = true;
}

Beendigung::Abschnitt::~Abschnitt() {
    // A refused step was never counted and must not lower the counter.
    if (!begonnen_) return;
    std::lock_guard sperre(lage().Mutex);
    if (--lage().Laufend == 0) lage().Frei.notify_all();
}

}  // namespace orvane::mcp
