#pragma once

// The card of a dialog: a control whose width stays between the theme's minimum and maximum
// dialog width, narrowed to the room offered when that is less. `Schwebend` is true while the
// card floats inside a larger message surface; the card's template reads it.

#include "ui/controls/Control.h"

namespace orvane::ui {

class Dialogkarte : public Control {
    ORVANE_UI_TYP(Dialogkarte, Control)

public:
    static constexpr double StandardBreiteMin = 320;
    static constexpr double StandardBreiteMax = 548;

    Dialogkarte();

    static const OrvanePropertyVon<bool>* SchwebendProperty();
    bool Schwebend() const { return GetValue(SchwebendProperty()); }

    // The theme's minimum and maximum dialog width; a missing, non-finite or non-positive value
    // takes the fixed default, and the maximum is raised to the minimum.
    double BreiteMin() const;
    double BreiteMax() const;

protected:
    Groesse MeasureOverride(double width, double height) override;
};

}  // namespace orvane::ui
