/*
 * Turns due times into timerfd expiries and dispatcher wake-ups. WeckeUm creates a dispatcher's
 * timer on first use and re-arms it afterwards; one worker thread waits on all of them through
 * epoll and calls WeckePruefung on the dispatcher that owns the expired one. An eventfd in the
 * same epoll set ends the wait at destruction.
 */
#include "ui/kern/Systemuhr.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "plattform/Fehler.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui {

namespace {
[[noreturn]] void systemfehler(const char* was) {
    throw plattform::EinAusgabeFehler(std::string(was) + ": " + std::strerror(errno));
}
}  // namespace

Systemuhr::Systemuhr() {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    if (epoll_ < 0) systemfehler("epoll_create1");
    halt_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (halt_ < 0) {
        ::close(epoll_);
        systemfehler("eventfd");
    }
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.fd = halt_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, halt_, &e);
}

Systemuhr::~Systemuhr() {
    if (arbeiter_.joinable()) {
        // The stop request comes before the write, so the worker finds it set once the eventfd
        // wakes it. The descriptors are closed only after the join, when nothing polls them.
        arbeiter_.request_stop();
        std::uint64_t eins = 1;
        [[maybe_unused]] auto n = ::write(halt_, &eins, sizeof eins);
        arbeiter_.join();
    }
    for (auto& [d, fd] : zeitgeber_) ::close(fd);
    ::close(halt_);
    ::close(epoll_);
}

std::int64_t Systemuhr::Monoton() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

std::int64_t Systemuhr::Jetzt() { return Monoton(); }

void Systemuhr::WeckeUm(std::int64_t faellig, Dispatcher& dispatcher) {
    std::lock_guard lock(tabelle_);
    auto it = zeitgeber_.find(&dispatcher);
    // Disarming keeps the descriptor for the next due time; a dispatcher without a timer gets none
    // here.
    if (faellig == NichtsGestellt) {
        if (it != zeitgeber_.end()) {
            itimerspec aus{};
            ::timerfd_settime(it->second, 0, &aus, nullptr);
        }
        return;
    }
    if (it == zeitgeber_.end()) {
        int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
        if (fd < 0) systemfehler("timerfd_create");
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.fd = fd;
        if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e) != 0) {
            ::close(fd);
            systemfehler("epoll_ctl");
        }
        it = zeitgeber_.emplace(&dispatcher, fd).first;
        // The worker starts with the first timer; descriptors added later also reach an epoll_wait
        // already in progress.
        if (!arbeiter_.joinable()) arbeiter_ = std::jthread([this](std::stop_token h) { arbeite(h); });
    }
    // The delay is relative to now: 1500 ms becomes 1 s and 500,000,000 ns. A due time in the past
    // counts as 0, and a very distant one is capped, so that timer expires before faellig.
    std::int64_t verzug = faellig - Monoton();
    if (verzug < 0) verzug = 0;
    if (verzug >= 4'294'967'295LL) verzug = 4'294'967'294LL;
    itimerspec an{};
    // A zero it_value would disarm; the earliest expiry is one nanosecond.
    an.it_value.tv_sec = static_cast<time_t>(verzug / 1000);
    an.it_value.tv_nsec = static_cast<long>((verzug % 1000) * 1'000'000);
    if (verzug == 0) an.it_value.tv_nsec = 1;
    if (::timerfd_settime(it->second, 0, &an, nullptr) != 0) systemfehler("timerfd_settime");
}

void Systemuhr::Loese(Dispatcher& dispatcher) {
    // Same lock order as in the worker, pruefung_ before tabelle_. Calling this from inside a
    // wake-up check would deadlock, because the worker already holds pruefung_.
    std::lock_guard pruefung(pruefung_);
    std::lock_guard lock(tabelle_);
    auto it = zeitgeber_.find(&dispatcher);
    if (it == zeitgeber_.end()) return;
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, it->second, nullptr);
    ::close(it->second);
    zeitgeber_.erase(it);
}

void Systemuhr::arbeite(std::stop_token halt) {
    epoll_event ereignisse[16];
    while (!halt.stop_requested()) {
        int n = ::epoll_wait(epoll_, ereignisse, 16, -1);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (int i = 0; i < n; ++i) {
            const int fd = ereignisse[i].data.fd;
            if (fd == halt_) continue;
            std::lock_guard pruefung(pruefung_);
            Dispatcher* ziel = nullptr;
            {
                std::lock_guard lock(tabelle_);
                // Looked up again under the locks, since Loese may have removed the timer after
                // epoll_wait reported it.
                for (auto& [d, f] : zeitgeber_)
                    if (f == fd) ziel = d;
                if (ziel == nullptr) continue;
                std::uint64_t abgelaufen = 0;
                // Reading resets the expiry count. It fails when the timer was re-armed or
                // disarmed in the meantime, and the outdated event is dropped.
                if (::read(fd, &abgelaufen, sizeof abgelaufen) != sizeof abgelaufen) continue;
            }
            // Runs with tabelle_ released, because WeckeUm takes it while the dispatcher's lock is
            // held; holding it here could deadlock.
            ziel->WeckePruefung();
        }
    }
}

}  // namespace orvane::ui
