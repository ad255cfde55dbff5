#pragma once

#include "plattform/Datensatz.h"
#include "ui/grafik/Point.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

// A 2-D affine transform in row-vector convention: (x, y) maps to
// (x·M11 + y·M21 + OffsetX, x·M12 + y·M22 + OffsetY). The default value (all zero) is not the
// identity.
struct Matrix {
    double M11 = 0;
    double M12 = 0;
    double M21 = 0;
    double M22 = 0;
    double OffsetX = 0;
    double OffsetY = 0;

    static Matrix Identity() { return Matrix{1, 0, 0, 1, 0, 0}; }
    static Matrix CreateTranslation(double x, double y) { return Matrix{1, 0, 0, 1, x, y}; }
    static Matrix CreateScale(double sx, double sy) { return Matrix{sx, 0, 0, sy, 0, 0}; }

    double Determinant() const { return M11 * M22 - M12 * M21; }
    bool IsIdentity() const { return *this == Identity(); }
    Point Transform(double x, double y) const {
        return Point{x * M11 + y * M21 + OffsetX, x * M12 + y * M22 + OffsetY};
    }
    // Any non-zero finite determinant is inverted; otherwise the identity and false.
    bool TryInvert(Matrix& inverse) const;
    // The axis-aligned box of the four transformed corners of `r`.
    Rect TransformiereBox(const Rect& r) const;

    ORVANE_DATENSATZ(Matrix, M11, M12, M21, M22, OffsetX, OffsetY)
    ORVANE_BERECHNET(IsIdentity(), Determinant())
};

// `a` applied first, then `b`.
Matrix operator*(const Matrix& a, const Matrix& b);

}  // namespace orvane::ui
