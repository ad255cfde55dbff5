#pragma once

// A field for a number with buttons that step it; its look comes from the theme.

#include "ui/controls/RangeBase.h"

namespace orvane::ui {

class Spinner : public RangeBase {
    ORVANE_UI_TYP(Spinner, RangeBase)

public:
    Spinner() = default;
};

}  // namespace orvane::ui
