/*
 * Checks the values a pen is built from, then stores them. The constructor passes everything
 * except the join and cap through Geprueft, which reports the first unusable value under its
 * parameter name.
 */
#include "ui/grafik/Pen.h"

#include <cmath>

#include "ui/grafik/Argumente.h"

namespace orvane::ui {

namespace {

// Returns the brush unchanged so that the checks can run inside the initializer list, where const
// fields must get their values. The isfinite tests also catch NaN, which a plain comparison would
// let through. Zero is accepted for the thickness and for single dashes.
const std::shared_ptr<ui::Brush>& Geprueft(const std::shared_ptr<ui::Brush>& brush, double thickness,
                                           double miterLimit, double dashOffset, const std::vector<double>* dashes) {
    if (!brush) FehltArgument("brush");
    if (!std::isfinite(thickness) || thickness < 0)
        AusserhalbBereich("thickness", "Die Strichbreite muss endlich und nicht negativ sein.");
    if (!std::isfinite(miterLimit) || miterLimit < 1)
        AusserhalbBereich("miterLimit", "Die Gehrungsgrenze muss endlich und mindestens 1 sein.");
    if (!std::isfinite(dashOffset)) AusserhalbBereich("dashOffset", "Der Musterversatz muss endlich sein.");
    if (dashes)
        for (double d : *dashes)
            if (!std::isfinite(d) || d < 0)
                AusserhalbBereich("dashArray", "Strichlängen müssen endlich und nicht negativ sein.");
    return brush;
}

}  // namespace

Pen::Pen(std::shared_ptr<ui::Brush> brush, double thickness, PenLineJoin lineJoin, PenLineCap lineCap,
         const std::vector<double>* dashArray, double miterLimit, double dashOffset)
    : DashArray(dashArray ? *dashArray : std::vector<double>{}),
      Brush(Geprueft(brush, thickness, miterLimit, dashOffset, dashArray)),
      Thickness(thickness),
      MiterLimit(miterLimit),
      DashOffset(dashOffset),
      LineJoin(lineJoin),
      LineCap(lineCap) {}

}  // namespace orvane::ui
