#pragma once

// The range control that scrolls content: its value is a scroll offset and `ViewportSize` sizes
// the thumb. A line button at each end steps by `SmallChange`; the page areas before and after
// the thumb page by `LargeChange`; dragging the thumb moves the value by the track's conversion
// of the drag distance. A vertical bar has its minimum at the top. The line and page buttons are
// named for assistive technology by the built-in texts of their direction ("Zeile nach oben",
// "Seite nach oben", …; "Spalte nach links", "Seite nach links", … for a horizontal bar).
//
// `TrageEin` plugs scroll bars into the scroll viewers of the UI core, which ask its factory for
// their bars.

#include <memory>

#include "ui/controls/RangeBase.h"
#include "ui/elemente/IBildlaufleiste.h"
#include "ui/elemente/Orientation.h"

namespace orvane::ui {

class RepeatButton;
class Track;
class VorlagenKontext;
class ZiehArgs;

class ScrollBar : public RangeBase {
    ORVANE_UI_TYP(ScrollBar, RangeBase)

public:
    static constexpr double Breite = 16;

    ScrollBar();

    static const OrvanePropertyVon<ui::Orientation>* OrientationProperty();
    static const OrvanePropertyVon<double>* ViewportSizeProperty();
    ui::Orientation Orientation() const { return GetValue(OrientationProperty()); }
    double ViewportSize() const { return GetValue(ViewportSizeProperty()); }

    static const std::shared_ptr<Brush>& Seitenpinsel();
    static const std::shared_ptr<Brush>& Griffpinsel();

    static std::shared_ptr<Track> Bahn(VorlagenKontext* k);
    static std::shared_ptr<RepeatButton> Schaltflaeche();

    Track* Spur() const { return track_.get(); }
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnApplyTemplate() override;

    // The scroll viewers' bar factory: a scroll bar per bar.
    static IBildlaufleiste::Fabrik Leistenfabrik();
    static void TrageEin();

private:
    struct Handler;
    void Geklickt(RoutedEventArgs& e);
    void ZiehenBeginnt(ZiehArgs& e);
    void Gezogen(ZiehArgs& e);
    void benenneKnoepfe();

    std::shared_ptr<Track> track_;
    std::shared_ptr<RepeatButton> zurueck_, vor_;
    double ziehStart_ = 0;
};

}  // namespace orvane::ui
