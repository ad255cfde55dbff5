#pragma once

// The injectable clock: code that counts ticks, waits or measures time-outs takes an Uhr, so that
// tests drive time by hand instead of sleeping.

#include <chrono>
#include <stop_token>

#include "plattform/Zeit.h"

namespace orvane::plattform {

class Uhr {
public:
    virtual ~Uhr() = default;
    // The current instant at the local offset.
    virtual DatumZeit Jetzt() const = 0;
    // A monotonic reading for measuring spans. It stands still while the computer sleeps.
    virtual std::chrono::steady_clock::time_point Monoton() const = 0;
    // A reading that nobody can set and that keeps counting while the computer sleeps: spans on
    // it are real time, whatever the wall clock does. It runs ahead of `Monoton` by the time the
    // computer has slept. Linux: CLOCK_BOOTTIME; macOS: mach_continuous_time; Windows: the
    // interrupt time (QueryInterruptTime). A clock that knows no sleep gives `Monoton`.
    virtual std::chrono::steady_clock::time_point Durchgehend() const { return Monoton(); }
    // Waits for the span or until a stop is requested; false when stopped.
    virtual bool Warte(std::chrono::steady_clock::duration spanne, std::stop_token halt) = 0;

    // The real clock of the machine.
    static Uhr& System();
};

}  // namespace orvane::plattform
