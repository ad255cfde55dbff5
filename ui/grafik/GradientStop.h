/*
 * Holds one gradient colour together with the offset it belongs to.
 */
#pragma once

#include "plattform/Datensatz.h"
#include "ui/grafik/Color.h"

namespace orvane::ui {

struct GradientStop {
    double Offset = 0;
    ui::Color Color{};
    ORVANE_DATENSATZ(GradientStop, Offset, Color)
};

}  // namespace orvane::ui
