#pragma once

#include "ui/elemente/Orientation.h"
#include "ui/elemente/Panel.h"

namespace orvane::ui {

// Children in a row or column with a gap between neighbouring visible children.
class StackPanel : public Panel {
    ORVANE_UI_TYP(StackPanel, Panel)

public:
    bool TrefferInnen() const override { return IstGenau<StackPanel>(); }
    StackPanel();
    static const OrvanePropertyVon<ui::Orientation>* OrientationProperty();
    static const OrvanePropertyVon<double>* SpacingProperty();
    ui::Orientation Orientation() const { return GetValue(OrientationProperty()); }
    double Spacing() const { return GetValue(SpacingProperty()); }

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;
};

}  // namespace orvane::ui
