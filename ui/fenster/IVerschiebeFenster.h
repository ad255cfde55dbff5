#pragma once

// A window that moves already presented pixels itself, so that a scroll needs only the uncovered
// part and the changes drawn.

#include <cstdint>

#include "ui/grafik/PixelRechteck.h"

namespace orvane::ui {

class IVerschiebeFenster {
public:
    virtual ~IVerschiebeFenster() = default;
    // Whether the window can move its presented pixels itself.
    virtual bool KannVerschieben() const = 0;
    // Called before the frame is presented: move `bereich` by (dx, dy).
    virtual void MeldeVerschiebung(const PixelRechteck& bereich, std::int32_t dx, std::int32_t dy) = 0;
};

}  // namespace orvane::ui
