#include "mcp/Beendigung.h"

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

sigset_t endsignale() {
    sigset_t menge;
    sigemptyset(&menge);
    sigaddset(&menge, SIGTERM);
    sigaddset(&menge, SIGHUP);
    sigaddset(&menge, SIGINT);
    return menge;
}

[[noreturn]] void warte() {
    auto menge = endsignale();
    int signal = 0;
    while (sigwait(&menge, &signal) != 0 || signal == 0) {
    }
    {
        std::unique_lock sperre(lage().Mutex);
        lage().Angefordert = true;
        lage().Frei.wait_for(sperre, Beendigung::Frist, [] { return lage().Laufend == 0; });
    }
    // Ended by the signal it got, as before: the default action on this thread alone unblocked.
    ::signal(signal, SIG_DFL);
    sigset_t eins;
    sigemptyset(&eins);
    sigaddset(&eins, signal);
    pthread_sigmask(SIG_UNBLOCK, &eins, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);
}

}  // namespace

void Beendigung::Einrichten() {
    auto menge = endsignale();
    pthread_sigmask(SIG_BLOCK, &menge, nullptr);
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
    if (!begonnen_) return;
    std::lock_guard sperre(lage().Mutex);
    if (--lage().Laufend == 0) lage().Frei.notify_all();
}

}  // namespace orvane::mcp
