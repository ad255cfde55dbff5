#pragma once

// A row of one-unit tick marks at every multiple of `TickFrequency` from `Minimum`, inset by half
// of `ReservedSpace` at both ends so that the ticks line up with a thumb's centre. Never hit; a
// bar that would need more than 1000 ticks draws none.

#include <functional>
#include <memory>

#include "ui/controls/TickPlacement.h"
#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/Orientation.h"
#include "ui/grafik/Brush.h"

namespace orvane::ui {

class Control;
class VorlagenKontext;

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

    // The control properties a range control's tick bar follows in its template.
    struct Quellen {
        const OrvanePropertyVon<double>* Minimum;
        const OrvanePropertyVon<double>* Maximum;
        const OrvanePropertyVon<double>* TickFrequency;
        const OrvanePropertyVon<ui::Orientation>* Orientation;
        const OrvanePropertyVon<bool>* IsDirectionReversed;
        const OrvanePropertyVon<ui::TickPlacement>* TickPlacement;
        std::function<bool(Control&)> Umgekehrt;
        std::function<std::shared_ptr<Brush>(Control&)> Fill;
    };
    // The tick bar of one side (TopLeft or BottomRight): visible for its side or both, 4 thick,
    // docked before or after the track.
    static std::shared_ptr<TickBar> Baue(VorlagenKontext& k, ui::TickPlacement seite, double reserviert, const Quellen& q);

    void OnRender(DrawingContext& dc) override;
    bool HitTestCore(double, double) override { return false; }
};

}  // namespace orvane::ui
