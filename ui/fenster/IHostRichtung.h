#pragma once

// Mirrors the window frame for right-to-left layout.

namespace orvane::ui {

class IHostRichtung {
public:
    virtual ~IHostRichtung() = default;
    virtual void SetzeRichtung(bool rechtsNachLinks) = 0;
};

}  // namespace orvane::ui
