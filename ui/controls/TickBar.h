#pragma once

// A row of one-unit tick marks at every multiple of `TickFrequency` from `Minimum`, inset by half
// of `ReservedSpace` at both ends so that the ticks line up with a thumb's centre. Never hit; a
// bar that would need more than 1000 ticks draws none.

#include <memory>

#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/Orientation.h"
#include "ui/grafik/Brush.h"

namespace orvane::ui {

class TickBar : public FrameworkElement {
    ORVANE_UI_TYP(TickBar, FrameworkElement)

public:
    static constexpr int HoechstStriche = 1000;

    TickBar();
    static const OrvanePropertyVon<double>* MinimumProperty();
    static const OrvanePropertyVon<double>* MaximumProperty();
    static const OrvanePropertyVon<double>* TickFrequencyProperty();
    static const OrvanePropertyVon<double>* ReservedSpaceProperty();
    static const OrvanePropertyVon<ui::Orientation>* OrientationProperty();
    static const OrvanePropertyVon<bool>* IsDirectionReversedProperty();
    static const OrvanePropertyVon<std::shared_ptr<Brush>>* FillProperty();

    void OnRender(DrawingContext& dc) override;
    bool HitTestCore(double, double) override { return false; }
};

}  // namespace orvane::ui
