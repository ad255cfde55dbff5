#pragma once

// The floating hint of an element: a content control that takes neither focus nor hits, drawn
// as a frame around its content. `ToolTipService` shows it in the window's overlay layer.

#include "ui/controls/ContentControl.h"

namespace orvane::ui {

class ToolTip : public ContentControl {
    ORVANE_UI_TYP(ToolTip, ContentControl)

public:
    ToolTip();
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
};

}  // namespace orvane::ui
