#pragma once

// One vector geometry drawn as a monochrome icon: authored in a square design box, scaled
// uniformly to the element, centred and filled with the foreground or the theme's icon colour.
// Directional symbols flip in right-to-left layout unless told otherwise.

#include <memory>
#include <optional>

#include "ui/elemente/FrameworkElement.h"
#include "ui/grafik/Brush.h"
#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {

class PathIcon : public FrameworkElement {
    ORVANE_UI_TYP(PathIcon, FrameworkElement)

public:
    PathIcon();
    ~PathIcon() override;

    static const OrvanePropertyVon<std::shared_ptr<PathGeometry>>* DataProperty();
    static const OrvanePropertyVon<std::optional<bool>>* MirrorInRightToLeftProperty();
    static const OrvanePropertyVon<double>* EntwurfsgroesseProperty();

    std::shared_ptr<Brush> Fuellung() const;
    void OnRender(DrawingContext& dc) override;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override { return {width, height}; }
    bool BleibtUngespiegelt() const override;

private:
    Abmeldung aktiv_;
};

}  // namespace orvane::ui
