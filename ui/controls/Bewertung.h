#pragma once

// A row of stars that shows or takes a rating; its look comes from the theme.

#include "ui/controls/Control.h"

namespace orvane::ui {

class Bewertung : public Control {
    ORVANE_UI_TYP(Bewertung, Control)

public:
    Bewertung() = default;
};

}  // namespace orvane::ui
