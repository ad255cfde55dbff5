#pragma once

// A clock the test moves: waits return at once and advance the monotonic reading by the span
// waited, so a loop with any period runs its ticks without sleeping. The wall clock moves only
// when the test sets it. The reading that counts through a suspend moves only as the test says,
// with `Vergehe` and `Schlafe`: waits on time-outs in threads beside the test (a round's deadline)
// would otherwise look like gaps between ticks.

#include <chrono>
#include <mutex>

#include "plattform/Uhr.h"

namespace orvane::helfer {

class TestUhr final : public plattform::Uhr {
public:
    explicit TestUhr(plattform::DatumZeit jetzt = plattform::DatumZeit::Aus(2030, 1, 1, 12)) : jetzt_(jetzt) {}

    plattform::DatumZeit Jetzt() const override {
        std::lock_guard sperre(mutex_);
        return jetzt_;
    }
    std::chrono::steady_clock::time_point Monoton() const override {
        std::lock_guard sperre(mutex_);
        return monoton_;
    }
    std::chrono::steady_clock::time_point Durchgehend() const override {
        std::lock_guard sperre(mutex_);
        return durchgehend_;
    }
    bool Warte(std::chrono::steady_clock::duration spanne, std::stop_token halt) override {
        if (halt.stop_requested()) return false;
        std::lock_guard sperre(mutex_);
        monoton_ += spanne;
        ++wartezeiten_;
        return true;
    }

    void Setze(plattform::DatumZeit jetzt) {
        std::lock_guard sperre(mutex_);
        jetzt_ = jetzt;
    }
    // Lets time pass without a wait, as a slow round would.
    void Vergehe(std::chrono::steady_clock::duration spanne) {
        std::lock_guard sperre(mutex_);
        monoton_ += spanne;
        durchgehend_ += spanne;
    }
    // The computer sleeps for the span: only the reading that counts through a suspend moves.
    void Schlafe(std::chrono::steady_clock::duration spanne) {
        std::lock_guard sperre(mutex_);
        durchgehend_ += spanne;
    }
    int Wartezeiten() const {
        std::lock_guard sperre(mutex_);
        return wartezeiten_;
    }

private:
    mutable std::mutex mutex_;
    plattform::DatumZeit jetzt_;
    std::chrono::steady_clock::time_point monoton_{};
    std::chrono::steady_clock::time_point durchgehend_{};
    int wartezeiten_ = 0;
};

}  // namespace orvane::helfer
