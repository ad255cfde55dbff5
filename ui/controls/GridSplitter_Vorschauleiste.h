#pragma once

// The bar a previewing grid splitter drags in the overlay layer instead of resizing at once.

#include "ui/controls/Control.h"

namespace orvane::ui {

class GridSplitter_Vorschauleiste : public Control {
    ORVANE_UI_TYP(GridSplitter_Vorschauleiste, Control)

public:
    GridSplitter_Vorschauleiste();
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
};

}  // namespace orvane::ui
