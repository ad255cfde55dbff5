#pragma once

// A link shown as plain text in the text colour; its look comes from the theme.

#include "ui/controls/Control.h"

namespace orvane::ui {

class Verweistext : public Control {
    ORVANE_UI_TYP(Verweistext, Control)

public:
    Verweistext() = default;
};

}  // namespace orvane::ui
