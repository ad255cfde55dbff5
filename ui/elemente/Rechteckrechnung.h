#pragma once

// Rect::Union and Matrix::TransformiereBox with the same arithmetic, step for step, but inline:
// the area reports and extent walks of the element tree call them for every visual they pass.

#include <cmath>

#include "ui/grafik/Matrix.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui::rechteck {

inline double KleinerNaN(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : (a < b ? a : b); }
inline double GroesserNaN(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : (a > b ? a : b); }

inline Rect Vereinige(const Rect& a, const Rect& b) {
    if (a.IsEmpty()) return b;
    if (!(b.Width > 0 && b.Height > 0)) return a;
    const double links = KleinerNaN(a.X, b.X), oben = KleinerNaN(a.Y, b.Y);
    const double rechts = GroesserNaN(a.X + a.Width, b.X + b.Width);
    const double unten = GroesserNaN(a.Y + a.Height, b.Y + b.Height);
    return Rect{links, oben, rechts - links, unten - oben};
}

inline Rect Kasten(const Matrix& m, const Rect& r) {
    const Point p[4] = {m.Transform(r.X, r.Y), m.Transform(r.X + r.Width, r.Y),
                        m.Transform(r.X + r.Width, r.Y + r.Height), m.Transform(r.X, r.Y + r.Height)};
    double minX = p[0].X, maxX = p[0].X, minY = p[0].Y, maxY = p[0].Y;
    for (int i = 1; i < 4; ++i) {
        minX = KleinerNaN(minX, p[i].X);
        maxX = GroesserNaN(maxX, p[i].X);
        minY = KleinerNaN(minY, p[i].Y);
        maxY = GroesserNaN(maxY, p[i].Y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

// Visual::Transformiere: the identity keeps the rectangle as it is.
inline Rect Transformiere(const Matrix& m, const Rect& r) { return m.IsIdentity() ? r : Kasten(m, r); }

// Transformiere with the translation matrix (1, 0, 0, 1, tx, ty): the corners as Transform
// computes them (x·1 is x; the products with 0 stay, they decide the signs of zeros and NaN).
//
// With finite corners and offsets the products with 0 are zeros, and a zero added to a non-zero
// value leaves it as it is: each corner is then its coordinate plus the offset, as long as no
// corner coordinate is a zero that meets a zero offset (only there could the sign of a zero
// differ). The sums that cancel give +0 and a non-zero offset makes no other zero, so equal
// corners are equal bit for bit and the order of the minima and maxima does not matter.
inline Rect Verschiebe(const Rect& r, double tx, double ty) {
    if (tx == 0 && ty == 0) return r;
    const double x0 = r.X, x1 = r.X + r.Width, y0 = r.Y, y1 = r.Y + r.Height;
    if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1) && std::isfinite(tx) &&
        std::isfinite(ty) && (tx != 0 || (x0 != 0 && x1 != 0)) && (ty != 0 || (y0 != 0 && y1 != 0))) {
        const double a = x0 + tx, b = x1 + tx, c = y0 + ty, d = y1 + ty;
        const double minX = a < b ? a : b, maxX = a > b ? a : b;
        const double minY = c < d ? c : d, maxY = c > d ? c : d;
        return Rect{minX, minY, maxX - minX, maxY - minY};
    }
    const double nx0 = x0 * 0.0, nx1 = x1 * 0.0, ny0 = y0 * 0.0, ny1 = y1 * 0.0;
    const double px[4] = {(x0 + ny0) + tx, (x1 + ny0) + tx, (x1 + ny1) + tx, (x0 + ny1) + tx};
    const double py[4] = {(nx0 + y0) + ty, (nx1 + y0) + ty, (nx1 + y1) + ty, (nx0 + y1) + ty};
    double minX = px[0], maxX = px[0], minY = py[0], maxY = py[0];
    for (int i = 1; i < 4; ++i) {
        minX = KleinerNaN(minX, px[i]);
        maxX = GroesserNaN(maxX, px[i]);
        minY = KleinerNaN(minY, py[i]);
        maxY = GroesserNaN(maxY, py[i]);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

}  // namespace orvane::ui::rechteck
