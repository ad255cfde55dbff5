#pragma once
// A grid over the triangles of a mesh gradient, so that a lookup tests only the triangles listed
// for one cell (at most 64 × 64 cells). Where triangles overlap, the higher number wins.
#include <cstdint>
#include <vector>
#include "ui/grafik/Color.h"
#include "ui/grafik/MeshTriangle.h"

namespace orvane::ui {

class MeshGradientBrush;

class Gitterindex {
public:
    explicit Gitterindex(const std::vector<MeshTriangle>& dreiecke);
    static const Gitterindex& Fuer(const MeshGradientBrush& pinsel);
    // The straight colour at a brush-space point, or false outside all triangles.
    bool Farbe(double x, double y, Color& farbe) const;

private:
    std::vector<MeshTriangle> dreiecke_;
    std::vector<double> determinanten_;
    double minX_ = 0, minY_ = 0, zw_ = 1, zh_ = 1;
    std::int32_t n_ = 0;
    bool leer_ = true;
    std::vector<std::vector<std::int32_t>> zellen_;
};

}  // namespace orvane::ui
