#pragma once

// Interpolation of untouched points: the deltas of points a glyph variation tuple does not list,
// taken from the touched neighbours on their contour.

#include <vector>

#include "schriften/MutableGlyph.h"

namespace orvane::schriften {

struct Iup {
    // Contour end points beyond the glyph's points throw `UngueltigeDaten` with `meldung`.
    static void Interpolate(const MutableGlyph& glyph, std::vector<double>& dx, std::vector<double>& dy,
                            const std::vector<bool>& touched, const char* meldung);
    static void InterpolateContour(const std::vector<std::int32_t>& x, const std::vector<std::int32_t>& y,
                                   std::vector<double>& dx, std::vector<double>& dy, const std::vector<bool>& touched,
                                   std::size_t first, std::size_t last);
    static double Segment(double p, double c1, double c2, double d1, double d2);
};

}  // namespace orvane::schriften
