#pragma once

#include "ui/eingabe/NativerMenueeintrag.h"

namespace orvane::ui {

// The host window's native menu bar.
class IMenueleiste {
public:
    virtual ~IMenueleiste() = default;
    virtual void SetzeMenue(const NativerMenueeintrag::Liste& menue) = 0;
};

}  // namespace orvane::ui
