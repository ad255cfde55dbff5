#include "plattform/Abschaltsignal.h"

#include <cerrno>
#include <csignal>
#include <ctime>

#include <pthread.h>

namespace orvane::plattform {

sigset_t Abschaltsignal::Signale() {
    sigset_t signale;
    sigemptyset(&signale);
    sigaddset(&signale, SIGINT);
    sigaddset(&signale, SIGTERM);
    // A closed terminal ends the program as a stop does, not at once with its children left over.
    sigaddset(&signale, SIGHUP);
    return signale;
}

void Abschaltsignal::Sperre() {
    auto signale = Signale();
    pthread_sigmask(SIG_BLOCK, &signale, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

int Abschaltsignal::Warte(std::stop_token ende) {
    // A stop from inside the program (the watchdog gone) wakes the wait with a signal of its own,
    // sent to this thread alone, so that the wait sleeps until something happens instead of
    // polling the token.
    const int wecksignal = SIGRTMIN;
    auto signale = Signale();
    sigaddset(&signale, wecksignal);
    // The shutdown signals are blocked already in the programs; the wake-up must be here too.
    pthread_sigmask(SIG_BLOCK, &signale, nullptr);
    const pthread_t warter = pthread_self();
    std::stop_callback wecker(ende, [warter, wecksignal] { pthread_kill(warter, wecksignal); });
    while (!ende.stop_requested()) {
        const int signal = sigwaitinfo(&signale, nullptr);
        if (signal < 0 && errno != EINTR) return 0;
        // A wake-up, also one left from an earlier wait, only makes the loop look at the token.
        if (signal > 0 && signal != wecksignal) return signal;
    }
    return 0;
}

}  // namespace orvane::plattform
