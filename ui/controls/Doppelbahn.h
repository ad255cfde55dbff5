#pragma once

// The track of a range slider: a background rail, the selection rail between the two thumbs and
// the thumbs themselves, each thumb placed by its own value (so the selection is drawn between
// them in either order). The whole track is hit, so a press anywhere on it reaches the slider.

#include <memory>

#include "ui/elemente/FrameworkElement.h"

namespace orvane::ui {

class RangeSlider;

class Doppelbahn : public FrameworkElement {
    ORVANE_UI_TYP(Doppelbahn, FrameworkElement)

public:
    struct Laengen {
        double Spur = 0;   // along the axis
        double Griff = 0;  // the larger thumb, at most the track
    };

    Doppelbahn(RangeSlider* regler, std::shared_ptr<FrameworkElement> bahn, std::shared_ptr<FrameworkElement> auswahl,
               std::shared_ptr<FrameworkElement> unten, std::shared_ptr<FrameworkElement> oben);

    bool HitTestCore(double x, double y) override;
    Laengen Masse(double width, double height) const;
    // A value's share of the range, mirrored for a reversed slider.
    double Anteil(double wert) const;
    // The usable length: the track less one thumb.
    double Nutzlaenge() const;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    bool senkrecht() const;
    double dicke() const;
    void Lege(FrameworkElement& e, double entlang, double quer, double laenge, double querLaenge) const;
    void LegeGriff(FrameworkElement& griff, double entlang, double quer) const;

    RangeSlider* regler_;
    std::shared_ptr<FrameworkElement> bahn_, auswahl_, unten_, oben_;
};

}  // namespace orvane::ui
