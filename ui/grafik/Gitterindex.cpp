/*
 * Finds the colour of a mesh gradient at a point. The constructor copies the triangles, lays a
 * square grid over their finite extent and enters each usable triangle in the cells its bounding
 * box touches. A lookup then picks one cell and tests its triangles by their barycentric weights.
 * The index is built on first use and stays attached to the brush.
 */
#include "ui/grafik/Gitterindex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/grafik/Brush.h"

namespace orvane::ui {

Gitterindex::Gitterindex(const std::vector<MeshTriangle>& dreiecke) : dreiecke_(dreiecke) {
    double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const auto& d : dreiecke_) {
        // Twice the signed area, kept because the lookup divides by it; the list must stay
        // parallel to the triangles.
        determinanten_.push_back((d.A.X - d.C.X) * (d.B.Y - d.C.Y) + (d.A.Y - d.C.Y) * (d.C.X - d.B.X));
        for (const Point& p : {d.A, d.B, d.C}) {
            if (std::isfinite(p.X)) minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
            if (std::isfinite(p.Y)) minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
        }
    }
    if (!std::isfinite(minX) || !std::isfinite(minY)) return;
    leer_ = false;
    // About one cell per triangle: 100 triangles give 10 × 10 cells, 4096 or more give 64 × 64.
    n_ = static_cast<std::int32_t>(std::trunc(std::clamp(std::sqrt(static_cast<double>(dreiecke_.size())), 1.0, 64.0)));
    minX_ = minX;
    minY_ = minY;
    // The floor keeps a mesh without width or height from causing a division by zero.
    zw_ = std::max((maxX - minX) / n_, 1e-9);
    zh_ = std::max((maxY - minY) / n_, 1e-9);
    zellen_.resize(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_));
    auto zelle = [&](double v, double min, double groesse) {
        double c = std::trunc((v - min) / groesse);
        if (!std::isfinite(c)) return 0;
        return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(n_ - 1)));
    };
    for (std::size_t i = 0; i < dreiecke_.size(); ++i) {
        // Written as a negated comparison so that a NaN determinant is skipped along with
        // degenerate triangles.
        if (!(std::fabs(determinanten_[i]) >= 1e-12)) continue;
        const auto& d = dreiecke_[i];
        int x0 = zelle(std::min({d.A.X, d.B.X, d.C.X}), minX_, zw_), x1 = zelle(std::max({d.A.X, d.B.X, d.C.X}), minX_, zw_);
        int y0 = zelle(std::min({d.A.Y, d.B.Y, d.C.Y}), minY_, zh_), y1 = zelle(std::max({d.A.Y, d.B.Y, d.C.Y}), minY_, zh_);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                zellen_[static_cast<std::size_t>(y) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(x)].push_back(
                    static_cast<std::int32_t>(i));
    }
}

const Gitterindex& Gitterindex::Fuer(const MeshGradientBrush& pinsel) {
    return pinsel.Gitter.Hole([&] { return new Gitterindex(pinsel.Triangles); });
}

bool Gitterindex::Farbe(double x, double y, Color& farbe) const {
    if (leer_ || !std::isfinite(x) || !std::isfinite(y)) return false;
    double gx = (x - minX_) / zw_, gy = (y - minY_) / zh_;
    if (gx < -1e-9 || gy < -1e-9 || gx > n_ + 1e-9 || gy > n_ + 1e-9) return false;
    // A point on the far edge gives gx = n_, which the clamp puts into the last cell.
    int zy = std::clamp(static_cast<int>(std::trunc(gy)), 0, n_ - 1);
    int zx = std::clamp(static_cast<int>(std::trunc(gx)), 0, n_ - 1);
    const auto& liste = zellen_[static_cast<std::size_t>(zy) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(zx)];
    // Cells were filled in ascending order, so walking backwards meets the highest number first.
    for (auto it = liste.rbegin(); it != liste.rend(); ++it) {
        const auto& d = dreiecke_[static_cast<std::size_t>(*it)];
        double det = determinanten_[static_cast<std::size_t>(*it)];
        // For A (0, 0), B (1, 0), C (0, 1) the determinant is 1, and the point (0.25, 0.25) gets
        // the weights 0.5, 0.25 and 0.25.
        double l0 = ((y - d.C.Y) * (d.C.X - d.B.X) + (x - d.C.X) * (d.B.Y - d.C.Y)) / det;
        double l1 = ((y - d.C.Y) * (d.A.X - d.C.X) + (x - d.C.X) * (d.C.Y - d.A.Y)) / det;
        double l2 = 1 - l0 - l1;
        // The small tolerance keeps rounding from opening gaps along shared edges.
        if (l0 >= -1e-6 && l1 >= -1e-6 && l2 >= -1e-6) {
            auto k = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c) {
                double v = std::nearbyint(l0 * a + l1 * b + l2 * c);
                return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
            };
            farbe = Color{k(d.ColorA.A, d.ColorB.A, d.ColorC.A), k(d.ColorA.R, d.ColorB.R, d.ColorC.R),
                          k(d.ColorA.G, d.ColorB.G, d.ColorC.G), k(d.ColorA.B, d.ColorB.B, d.ColorC.B)};
            return true;
        }
    }
    return false;
}

}  // namespace orvane::ui
