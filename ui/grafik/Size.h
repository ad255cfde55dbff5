/*
 * Groups a width and a height, both zero by default.
 */
#pragma once

#include "plattform/Datensatz.h"

namespace orvane::ui {

struct Size {
    double Width = 0;
    double Height = 0;
    ORVANE_DATENSATZ(Size, Width, Height)
};

}  // namespace orvane::ui
