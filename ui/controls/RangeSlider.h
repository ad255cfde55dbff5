#pragma once

// Selects a sub-range [LowerValue, UpperValue] of [Minimum, Maximum] with two thumbs on one
// rail. The values are kept in range, in order and at least `MinSeparation` apart: the thumbs
// never cross, a thumb pushed against the other stops there. Dragging a thumb moves its value by
// the drag distance over the track's usable length; arrow keys step the active thumb (the one
// touched last) by `SmallChange`, page keys and presses on the rail by `LargeChange`; with
// `IsSnapToTickEnabled` new values land on ticks.

#include <memory>

#include "ui/controls/Control.h"
#include "ui/controls/TickPlacement.h"
#include "ui/elemente/Orientation.h"

namespace orvane::ui {

class BereichsGriff;
class Doppelbahn;
class KeyEventArgs;
class PointerEventArgs;
class TickBar;
class VorlagenKontext;
class ZiehArgs;

class RangeSlider : public Control {
    ORVANE_UI_TYP(RangeSlider, Control)

public:
    RangeSlider();

    static const OrvanePropertyVon<double>* MinimumProperty();
    static const OrvanePropertyVon<double>* MaximumProperty();
    static const OrvanePropertyVon<double>* LowerValueProperty();
    static const OrvanePropertyVon<double>* UpperValueProperty();
    static const OrvanePropertyVon<double>* MinSeparationProperty();
    static const OrvanePropertyVon<double>* SmallChangeProperty();
    static const OrvanePropertyVon<double>* LargeChangeProperty();
    static const OrvanePropertyVon<double>* TickFrequencyProperty();
    static const OrvanePropertyVon<ui::TickPlacement>* TickPlacementProperty();
    static const OrvanePropertyVon<bool>* IsSnapToTickEnabledProperty();
    static const OrvanePropertyVon<ui::Orientation>* OrientationProperty();
    static const OrvanePropertyVon<bool>* IsDirectionReversedProperty();

    double Minimum() const { return GetValue(MinimumProperty()); }
    double Maximum() const { return GetValue(MaximumProperty()); }
    double LowerValue() const { return GetValue(LowerValueProperty()); }
    double UpperValue() const { return GetValue(UpperValueProperty()); }
    double MinSeparation() const { return GetValue(MinSeparationProperty()); }
    ui::Orientation Orientation() const { return GetValue(OrientationProperty()); }
    bool Umgekehrt() const;

    // Moves one thumb's value as far towards `wert` as range, order and separation allow.
    void SetzeUnten(double wert);
    void SetzeOben(double wert);

    static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* k, std::shared_ptr<const ControlTemplate> griffvorlage = nullptr);
    static std::shared_ptr<TickBar> Teilstriche(VorlagenKontext* k, ui::TickPlacement seite);

    Doppelbahn* Spur() const { return spur_.get(); }
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnApplyTemplate() override;

private:
    struct Handler;
    double Gerastet(double wert) const;
    void ZiehenBeginnt(ZiehArgs& e);
    void Gezogen(ZiehArgs& e);
    void Taste(KeyEventArgs& e);
    void Gedrueckt(PointerEventArgs& e);

    std::shared_ptr<Doppelbahn> spur_;
    bool aktivUnten_ = true;
    double ziehStart_ = 0;
};

}  // namespace orvane::ui
