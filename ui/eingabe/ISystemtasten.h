#pragma once

namespace orvane::ui {

// The host window's system-key capture (the Windows key, Alt+Tab and their kin), which the window
// binding installs in the window's input manager.
class ISystemtasten {
public:
    virtual ~ISystemtasten() = default;
    // Captures the system keys while true.
    virtual void SetzeAbfangen(bool an) = 0;
};

}  // namespace orvane::ui
