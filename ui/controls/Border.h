#pragma once

// The framed background of almost every template: one optional child inside a ring of
// individual side thicknesses and an inner padding, with rounded corners. Background and ring
// are two cached geometry buffers refilled in place, so an unchanged repaint builds nothing; the
// hit test follows the painted shape.

#include <memory>

#include "ui/elemente/FrameworkElement.h"
#include "ui/grafik/Brush.h"
#include "ui/grafik/PathGeometry.h"
#include "ui/kern/CornerRadius.h"
#include "ui/kern/Thickness.h"

namespace orvane::ui {

class Border : public FrameworkElement {
    ORVANE_UI_TYP(Border, FrameworkElement)

public:
    Border();

    static const OrvanePropertyVon<std::shared_ptr<Brush>>* BackgroundProperty();
    static const OrvanePropertyVon<std::shared_ptr<Brush>>* BorderBrushProperty();
    static const OrvanePropertyVon<Thickness>* BorderThicknessProperty();
    static const OrvanePropertyVon<ui::CornerRadius>* CornerRadiusProperty();
    static const OrvanePropertyVon<Thickness>* PaddingProperty();

    const std::shared_ptr<UIElement>& Child() const { return child_; }
    void SetzeChild(std::shared_ptr<UIElement> kind);

    void OnRender(DrawingContext& dc) override;
    bool HitTestCore(double x, double y) override;

    // How often a geometry was refilled, for the cache tests.
    int Aufbauten() const { return aufbauten_; }

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    const PathGeometry* Flaeche();
    const PathGeometry* Ring();

    struct Flaechenmass {
        double Breite = 0, Hoehe = 0;
        ui::CornerRadius Radien;
        bool Rund = false;
    };
    struct Ringmass {
        double Breite = 0, Hoehe = 0;
        Thickness Dicke;
        ui::CornerRadius Radien;
        bool Rund = false;
    };

    std::shared_ptr<UIElement> child_;
    std::shared_ptr<PathGeometry> flaeche_, ring_;
    Flaechenmass flaechenmass_;
    Ringmass ringmass_;
    int aufbauten_ = 0;
};

}  // namespace orvane::ui
