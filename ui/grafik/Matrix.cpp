/*
 * Carries the out-of-line arithmetic of the affine transform: the product, the inverse by
 * determinant and the box around a transformed rectangle.
 */
#include "ui/grafik/Matrix.h"

#include <cmath>

namespace orvane::ui {

Matrix operator*(const Matrix& a, const Matrix& b) {
    // The offset of a passes through b's linear part before b's offset is added: a translation by
    // (3, 0) followed by a scale of 2 gives OffsetX 6.
    return Matrix{a.M11 * b.M11 + a.M12 * b.M21,
                  a.M11 * b.M12 + a.M12 * b.M22,
                  a.M21 * b.M11 + a.M22 * b.M21,
                  a.M21 * b.M12 + a.M22 * b.M22,
                  a.OffsetX * b.M11 + a.OffsetY * b.M21 + b.OffsetX,
                  a.OffsetX * b.M12 + a.OffsetY * b.M22 + b.OffsetY};
}

bool Matrix::TryInvert(Matrix& inverse) const {
    double d = Determinant();
    if (d != 0 && std::isfinite(d)) {
        double i = 1 / d;
        // The new offset is the negated old one run through the inverted linear part: scale 2 with
        // OffsetX 6 becomes scale 0.5 with OffsetX -3.
        inverse = Matrix{M22 * i, -M12 * i, -M21 * i, M11 * i,
                         (M21 * OffsetY - M22 * OffsetX) * i, (M12 * OffsetX - M11 * OffsetY) * i};
        return true;
    }
    inverse = Identity();
    return false;
}

Rect Matrix::TransformiereBox(const Rect& r) const {
    Point p[4] = {Transform(r.X, r.Y), Transform(r.X + r.Width, r.Y), Transform(r.X + r.Width, r.Y + r.Height),
                  Transform(r.X, r.Y + r.Height)};
    double minX = p[0].X, maxX = p[0].X, minY = p[0].Y, maxY = p[0].Y;
    for (int i = 1; i < 4; ++i) {
        minX = MinNaN(minX, p[i].X);
        maxX = MaxNaN(maxX, p[i].X);
        minY = MinNaN(minY, p[i].Y);
        maxY = MaxNaN(maxY, p[i].Y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

}  // namespace orvane::ui
