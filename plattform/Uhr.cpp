#include "plattform/Uhr.h"

#include <condition_variable>
#include <ctime>
#include <mutex>

namespace orvane::plattform {

namespace {

class SystemUhr final : public Uhr {
public:
    DatumZeit Jetzt() const override { return DatumZeit::AusZeitpunkt(std::chrono::system_clock::now()).Lokal(); }

    std::chrono::steady_clock::time_point Monoton() const override { return std::chrono::steady_clock::now(); }

    // The steady clock counts from the system's start on CLOCK_MONOTONIC, so both readings share
    // their origin.
    std::chrono::steady_clock::time_point Durchgehend() const override {
        timespec zeit{};
#if defined(__APPLE__)
        // There the steady clock is the uptime, and CLOCK_MONOTONIC the continuous time that
        // counts through a sleep.
        ::clock_gettime(CLOCK_MONOTONIC, &zeit);
#else
        ::clock_gettime(CLOCK_BOOTTIME, &zeit);
#endif
        return std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::seconds(zeit.tv_sec) + std::chrono::nanoseconds(zeit.tv_nsec)));
    }

    bool Warte(std::chrono::steady_clock::duration spanne, std::stop_token halt) override {
        std::mutex m;
        std::condition_variable_any cv;
        std::unique_lock sperre(m);
        return !cv.wait_for(sperre, halt, spanne, [] { return false; }) && !halt.stop_requested();
    }
};

}  // namespace

Uhr& Uhr::System() {
    static SystemUhr uhr;
    return uhr;
}

}  // namespace orvane::plattform
