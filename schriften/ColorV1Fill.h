#pragma once

#include <memory>
#include <vector>

#include "plattform/Datensatz.h"
#include "schriften/ColorV1Extend.h"
#include "schriften/ColorV1FillKind.h"
#include "schriften/ColorV1Stop.h"

namespace orvane::schriften {

// The paint of one COLR version 1 layer, its points in the glyph's design space. Linear: p0, p1,
// p2. Radial: centres (X0, Y0) and (X1, Y1) with radii R0, R1. Sweep: centre (X0, Y0), start
// and end angle in degrees in X1 and Y1. Gradients carry the colour 0, 0, 0, 1.
struct ColorV1Fill {
    ColorV1FillKind Kind = ColorV1FillKind::Solid;
    double R = 0;
    double G = 0;
    double B = 0;
    double A = 1;
    double X0 = 0;
    double Y0 = 0;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    double R0 = 0;
    double R1 = 0;
    // Compares by identity, like every list in a record; null or empty for a solid fill.
    std::shared_ptr<const std::vector<ColorV1Stop>> Stops{};
    ColorV1Extend Extend = ColorV1Extend::Pad;
    ORVANE_DATENSATZ(ColorV1Fill, Kind, R, G, B, A, X0, Y0, X1, Y1, X2, Y2, R0, R1, Stops, Extend)

    static ColorV1Fill Solid(double r, double g, double b, double a) {
        ColorV1Fill f;
        f.R = r, f.G = g, f.B = b, f.A = a;
        return f;
    }
    static ColorV1Fill Sweep(std::vector<ColorV1Stop> stops, ColorV1Extend extend, double cx, double cy,
                             double startGrad, double endGrad) {
        ColorV1Fill f;
        f.Kind = ColorV1FillKind::SweepGradient;
        f.X0 = cx, f.Y0 = cy, f.X1 = startGrad, f.Y1 = endGrad;
        f.Stops = std::make_shared<const std::vector<ColorV1Stop>>(std::move(stops));
        f.Extend = extend;
        return f;
    }
};

}  // namespace orvane::schriften
