#pragma once

#include <cstdint>

namespace orvane::ui {

// Something that wants a call on every frame (animations, inertia).
class ITaktTeilnehmer {
public:
    virtual ~ITaktTeilnehmer() = default;
    // `zeit`: frame time in milliseconds; answers whether it wants further ticks.
    virtual bool Takt(std::int64_t zeit) = 0;
};

}  // namespace orvane::ui
