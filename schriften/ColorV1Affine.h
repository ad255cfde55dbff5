#pragma once

#include <cmath>

#include "plattform/Datensatz.h"

namespace orvane::schriften {

// An affine transform of COLR version 1: (x, y) maps to (XX·x + XY·y + Dx, YX·x + YY·y + Dy).
struct ColorV1Affine {
    double XX = 1;
    double YX = 0;
    double XY = 0;
    double YY = 1;
    double Dx = 0;
    double Dy = 0;
    ORVANE_DATENSATZ(ColorV1Affine, XX, YX, XY, YY, Dx, Dy)

    static ColorV1Affine Identity() { return {}; }
    void Apply(double x, double y, double& ax, double& ay) const {
        ax = XX * x + XY * y + Dx;
        ay = YX * x + YY * y + Dy;
    }
    double MeanScale() const { return std::sqrt(std::abs(XX * YY - XY * YX)); }
    // `b` applied first, then `a`.
    static ColorV1Affine Compose(const ColorV1Affine& a, const ColorV1Affine& b) {
        return {a.XX * b.XX + a.XY * b.YX, a.YX * b.XX + a.YY * b.YX,       a.XX * b.XY + a.XY * b.YY,
                a.YX * b.XY + a.YY * b.YY, a.XX * b.Dx + a.XY * b.Dy + a.Dx, a.YX * b.Dx + a.YY * b.Dy + a.Dy};
    }
};

}  // namespace orvane::schriften
