#pragma once

// A rounded rail bar of `Dicke` centred across its element, lengthwise along the nearest slider's
// orientation (or the element's longer side without one).

#include <memory>

#include "ui/elemente/FrameworkElement.h"
#include "ui/grafik/Brush.h"

namespace orvane::ui {

class Schiene : public FrameworkElement {
    ORVANE_UI_TYP(Schiene, FrameworkElement)

public:
    Schiene();
    static const OrvanePropertyVon<std::shared_ptr<Brush>>* FuellungProperty();
    static const OrvanePropertyVon<double>* DickeProperty();
    void OnRender(DrawingContext& dc) override;
};

}  // namespace orvane::ui
