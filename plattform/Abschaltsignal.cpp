#include "plattform/Abschaltsignal.h"

#include <cerrno>
#include <csignal>
#include <ctime>

namespace orvane::plattform {

namespace {
sigset_t Abschaltsignale() {
    sigset_t signale;
    sigemptyset(&signale);
    sigaddset(&signale, SIGINT);
    sigaddset(&signale, SIGTERM);
    return signale;
}
}  // namespace

void Abschaltsignal::Sperre() {
    auto signale = Abschaltsignale();
    pthread_sigmask(SIG_BLOCK, &signale, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

int Abschaltsignal::Warte(std::stop_token ende) {
    auto signale = Abschaltsignale();
    // A short poll keeps the wait open to a stop from inside the program (the watchdog gone)
    // without a signal of its own.
    const timespec frist{0, 100'000'000};
    while (!ende.stop_requested()) {
        int signal = sigtimedwait(&signale, nullptr, &frist);
        if (signal > 0) return signal;
        if (signal < 0 && errno != EAGAIN && errno != EINTR) return 0;
    }
    return 0;
}

}  // namespace orvane::plattform
