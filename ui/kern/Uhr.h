#pragma once

// The clock of the dispatchers: a monotonic millisecond count and a one-shot system timer per
// dispatcher whose expiry runs the dispatcher's wake-up check on a worker thread. Injectable, so
// timers are tested without sleeping.

#include <cstdint>
#include <limits>

namespace orvane::ui {

class Dispatcher;

class Uhr {
public:
    static constexpr std::int64_t NichtsGestellt = std::numeric_limits<std::int64_t>::max();

    virtual ~Uhr() = default;
    virtual std::int64_t Jetzt() = 0;
    // Arms the dispatcher's one-shot timer for `faellig` (clock milliseconds) or disarms it for
    // NichtsGestellt. Called under the dispatcher's lock.
    virtual void WeckeUm(std::int64_t faellig, Dispatcher& dispatcher) = 0;
    // Releases the dispatcher's timer; when it returns no wake-up check of that dispatcher runs
    // or will run. Never called under the dispatcher's lock.
    virtual void Loese(Dispatcher& dispatcher) = 0;
};

}  // namespace orvane::ui
