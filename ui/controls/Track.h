#pragma once

// The layout element of a range control: it places a thumb and the two page areas before and
// after it along one axis by the range, and turns a drag distance into a value distance. The
// track takes whatever length its parent gives it; its visual children are the occupied slots,
// the thumb always last so that it is drawn and hit on top.

#include <memory>

#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/Orientation.h"

namespace orvane::ui {

class Track : public FrameworkElement {
    ORVANE_UI_TYP(Track, FrameworkElement)

public:
    static constexpr double KleinsterGriff = 8;

    enum class Platz { Griff, SeiteZurueck, SeiteVor };
    struct Laengen {
        double Spur = 0;    // along the axis
        double Griff = 0;   // the thumb's length
        double Bereich = 0; // Maximum − Minimum, 0 when not usable
    };

    Track();

    static const OrvanePropertyVon<ui::Orientation>* OrientationProperty();
    static const OrvanePropertyVon<double>* MinimumProperty();
    static const OrvanePropertyVon<double>* MaximumProperty();
    static const OrvanePropertyVon<double>* ValueProperty();
    static const OrvanePropertyVon<double>* ViewportSizeProperty();
    static const OrvanePropertyVon<bool>* IsDirectionReversedProperty();

    ui::Orientation Orientation() const { return GetValue(OrientationProperty()); }
    bool Senkrecht() const { return Orientation() == ui::Orientation::Vertical; }

    UIElement* Element(Platz platz) const;
    void Tausche(Platz platz, std::shared_ptr<UIElement> element);
    Laengen Masse(double width, double height) const;
    double WertFuerVerschiebung(double dx, double dy) const;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    std::shared_ptr<UIElement> griff_, zurueck_, vor_;
};

}  // namespace orvane::ui
