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
    // A monotonic reading for measuring spans.
    virtual std::chrono::steady_clock::time_point Monoton() const = 0;
    // Waits for the span or until a stop is requested; false when stopped.
    virtual bool Warte(std::chrono::steady_clock::duration spanne, std::stop_token halt) = 0;

    // The real clock of the machine.
    static Uhr& System();
};

}  // namespace orvane::plattform
