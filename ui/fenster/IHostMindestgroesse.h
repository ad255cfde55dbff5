#pragma once

// The minimum client size; a smaller current size grows to it.

namespace orvane::ui {

class IHostMindestgroesse {
public:
    virtual ~IHostMindestgroesse() = default;
    virtual void SetzeMindestgroesse(double breite, double hoehe) = 0;
};

}  // namespace orvane::ui
