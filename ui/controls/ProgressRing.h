#pragma once

// A turning ring that shows work in progress; its look comes from the theme.

#include "ui/controls/Control.h"

namespace orvane::ui {

class ProgressRing : public Control {
    ORVANE_UI_TYP(ProgressRing, Control)

public:
    ProgressRing() = default;
};

}  // namespace orvane::ui
