/*
 * Collects path verbs and their points in two lists and turns them into a geometry. MoveTo opens a
 * figure and Close ends it; the calls in between check for an open figure before they append, so a
 * refused call leaves both lists unchanged.
 */
#include "ui/grafik/PathBuilder.h"

#include "plattform/Fehler.h"

namespace orvane::ui {

void PathBuilder::PruefeOffen() const {
    if (!offen_)
        throw plattform::UngueltigeOperation("Vor LineTo, QuadraticTo, CubicTo und Close muss MoveTo stehen.");
}

PathBuilder& PathBuilder::MoveTo(double x, double y) {
    verben_.push_back(PathVerb::MoveTo);
    punkte_.push_back({x, y});
    offen_ = true;
    return *this;
}

PathBuilder& PathBuilder::LineTo(double x, double y) {
    PruefeOffen();
    verben_.push_back(PathVerb::LineTo);
    punkte_.push_back({x, y});
    return *this;
}

PathBuilder& PathBuilder::QuadraticTo(double cx, double cy, double x, double y) {
    PruefeOffen();
    verben_.push_back(PathVerb::QuadraticTo);
    // The control point goes before the end point, the order in which PathGeometry::EngeGrenzen
    // reads them.
    punkte_.insert(punkte_.end(), {Point{cx, cy}, Point{x, y}});
    return *this;
}

PathBuilder& PathBuilder::CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    PruefeOffen();
    verben_.push_back(PathVerb::CubicTo);
    punkte_.insert(punkte_.end(), {Point{c1x, c1y}, Point{c2x, c2y}, Point{x, y}});
    return *this;
}

PathBuilder& PathBuilder::Close() {
    PruefeOffen();
    verben_.push_back(PathVerb::Close);
    offen_ = false;
    return *this;
}

std::shared_ptr<PathGeometry> PathBuilder::Build(FillRule fillRule) const {
    // The verbs go into a fresh shared array, so IstForm does not recognise the result as a
    // predefined shape.
    return std::make_shared<PathGeometry>(std::make_shared<const std::vector<PathVerb>>(verben_), punkte_, fillRule);
}

}  // namespace orvane::ui
