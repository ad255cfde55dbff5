#pragma once

// The check box: a toggle button that templates, cards and peers tell apart by its type.

#include "ui/controls/ToggleButton.h"

namespace orvane::ui {

class CheckBox : public ToggleButton {
    ORVANE_UI_TYP(CheckBox, ToggleButton)

public:
    CheckBox();
};

}  // namespace orvane::ui
