#pragma once

// A scalable Fluent glyph (check mark, dash, four arrows), designed on a 20 × 20 grid that is
// scaled uniformly to the smaller side and centred. Never hit.

#include <memory>

#include "ui/elemente/FrameworkElement.h"
#include "ui/grafik/Brush.h"
#include "ui/theme/GlyphenForm.h"

namespace orvane::ui {

class FluentGlyphe : public FrameworkElement {
    ORVANE_UI_TYP(FluentGlyphe, FrameworkElement)

public:
    FluentGlyphe();

    static const OrvanePropertyVon<GlyphenForm>* FormProperty();
    static const OrvanePropertyVon<std::shared_ptr<Brush>>* FuellungProperty();

    void OnRender(DrawingContext& dc) override;
    bool HitTestCore(double x, double y) override;
};

}  // namespace orvane::ui
