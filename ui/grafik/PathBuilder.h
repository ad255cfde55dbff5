#pragma once

#include <memory>
#include <vector>

#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {

class PathBuilder {
public:
    // A figure already open stays open; it is not closed implicitly.
    PathBuilder& MoveTo(double x, double y);
    PathBuilder& LineTo(double x, double y);
    PathBuilder& QuadraticTo(double cx, double cy, double x, double y);
    PathBuilder& CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    PathBuilder& Close();
    // Copies of both lists; the builder keeps its content and may go on.
    std::shared_ptr<PathGeometry> Build(FillRule fillRule) const;

    bool FigurOffen() const { return offen_; }

private:
    void PruefeOffen() const;

    std::vector<PathVerb> verben_;
    std::vector<Point> punkte_;
    bool offen_ = false;
};

}  // namespace orvane::ui
