#pragma once

// The single-thumb range control: a rail with a draggable thumb and optional tick bars. Arrow
// keys step by `SmallChange`, page keys and clicks on the rail by `LargeChange`, Home and End go
// to the ends, and a drag moves the value by the track's conversion of the drag distance; with
// `IsSnapToTickEnabled` every new value lands on a tick.

#include <functional>
#include <memory>

#include "ui/controls/RangeBase.h"
#include "ui/controls/TickPlacement.h"
#include "ui/elemente/Orientation.h"

namespace orvane::ui {

class KeyEventArgs;
class RepeatButton;
class TickBar;
class Track;
class VorlagenKontext;
class ZiehArgs;

class Slider : public RangeBase {
    ORVANE_UI_TYP(Slider, RangeBase)

public:
    static constexpr double Griffgroesse = 12;

    Slider();

    static const OrvanePropertyVon<ui::Orientation>* OrientationProperty();
    static const OrvanePropertyVon<bool>* IsDirectionReversedProperty();
    static const OrvanePropertyVon<double>* TickFrequencyProperty();
    static const OrvanePropertyVon<ui::TickPlacement>* TickPlacementProperty();
    static const OrvanePropertyVon<bool>* IsSnapToTickEnabledProperty();
    static const OrvanePropertyVon<bool>* IsMoveToPointEnabledProperty();

    ui::Orientation Orientation() const { return GetValue(OrientationProperty()); }
    bool Umgekehrt() const;
    // Sets the value clamped into the range and, when asked, snapped to the nearest tick.
    void Setze(double wert);

    using Fuellung = std::function<std::shared_ptr<Brush>(Control&)>;
    // The fills of the rail before and after the thumb, for a look that colours them by state;
    // they follow `IsEnabled`, `Foreground` and `Background`. Without them the rail takes the
    // foreground before and the background (else `Restpinsel`) after the thumb.
    struct Bahnfuellung {
        Fuellung Davor, Danach;
    };

    static const std::shared_ptr<Brush>& Restpinsel();
    static std::shared_ptr<Track> Bahn(VorlagenKontext* k, const Bahnfuellung& fuellung = {});
    static std::shared_ptr<RepeatButton> Schienenknopf();
    // A tick bar filled by `fuellung`, else by the effective foreground.
    static std::shared_ptr<TickBar> Teilstriche(VorlagenKontext* k, ui::TickPlacement seite, Fuellung fuellung = nullptr);

    Track* Spur() const { return track_.get(); }
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnApplyTemplate() override;

private:
    struct Handler;
    void Taste(KeyEventArgs& e);
    void Geklickt(RoutedEventArgs& e);
    void ZiehenBeginnt(ZiehArgs& e);
    void Gezogen(ZiehArgs& e);

    std::shared_ptr<Track> track_;
    double ziehStart_ = 0;
};

}  // namespace orvane::ui
