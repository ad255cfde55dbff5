#pragma once

// A round knob that turns through a range of values; its look comes from the theme.

#include "ui/controls/RangeBase.h"

namespace orvane::ui {

class Drehknopf : public RangeBase {
    ORVANE_UI_TYP(Drehknopf, RangeBase)

public:
    Drehknopf() = default;
};

}  // namespace orvane::ui
