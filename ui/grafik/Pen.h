/*
 * Bundles brush, width, join, cap and dash pattern in const fields, so a pen can be copied but not
 * assigned to.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/grafik/Brush.h"
#include "ui/grafik/PenLineCap.h"
#include "ui/grafik/PenLineJoin.h"

namespace orvane::ui {

// How an outline is stroked; immutable after construction.
class Pen {
public:
    Pen(std::shared_ptr<ui::Brush> brush, double thickness, PenLineJoin lineJoin = PenLineJoin::Miter,
        PenLineCap lineCap = PenLineCap::Flat, const std::vector<double>* dashArray = nullptr,
        double miterLimit = 10, double dashOffset = 0);

    // Own copy, so the caller's array need only live through the constructor call; empty when a
    // null pointer was passed.
    const std::vector<double> DashArray;
    const std::shared_ptr<ui::Brush> Brush;
    const double Thickness;
    const double MiterLimit;
    const double DashOffset;
    const PenLineJoin LineJoin;
    const PenLineCap LineCap;
};

inline std::string WertName(const Pen&) { return "Pen"; }

}  // namespace orvane::ui
