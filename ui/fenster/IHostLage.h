#pragma once

// Moves the window so that its client area's top-left lies at a screen position.

namespace orvane::ui {

class IHostLage {
public:
    virtual ~IHostLage() = default;
    // Finite values only, in device-independent screen units.
    virtual void SetzeLage(double x, double y) = 0;
};

}  // namespace orvane::ui
