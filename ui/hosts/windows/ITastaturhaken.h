#pragma once

// A low-level keyboard hook: installed with a callback that sees every key of the desktop and
// says whether it takes it.

#include <cstdint>
#include <functional>

namespace orvane::ui {

class ITastaturhaken {
public:
    // (message, virtual key, scan code, hook flags) → taken.
    using Rueckruf = std::function<bool(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t)>;
    virtual ~ITastaturhaken() = default;
    // True when the hook is installed (also when it already was).
    virtual bool Haken(Rueckruf rueckruf) = 0;
    virtual void Loese() = 0;
};

}  // namespace orvane::ui
