#pragma once

#include "ui/elemente/Shape.h"

namespace orvane::ui {

// An ellipse filling its slot (status dots, radio marks); stretches to `Fill` by default.
class Ellipse : public Shape {
    ORVANE_UI_TYP(Ellipse, Shape)

public:
    Ellipse();

protected:
    std::shared_ptr<PathGeometry> BaueGerendert(double w, double h, double t) override;
};

}  // namespace orvane::ui
