#pragma once

// The length of a grid row or column: fixed, sized to its content, or a share of the rest.

#include <string>

#include "ui/elemente/GridUnitType.h"

namespace orvane::ui {

struct GridLength {
    double Value = 1.0;
    ui::GridUnitType Einheit = ui::GridUnitType::Auto;

    static GridLength Auto() { return {}; }
    static GridLength Pixel(double einheiten);
    static GridLength Star(double gewicht);
    // Finite and at least 0, else an argument error naming the parameter.
    static double Pruefe(double wert, const std::string& parameter);

    // Two NaN values count as equal, so setting the same NaN length changes nothing.
    bool Gleich(const GridLength& o) const;
};

}  // namespace orvane::ui
