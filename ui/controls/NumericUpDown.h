#pragma once

// A number field: a range value shown as text with an up and a down button beside it. The look
// (text part and arrow buttons) comes from its template; the class itself adds nothing to the
// range base yet.

#include "ui/controls/RangeBase.h"

namespace orvane::ui {

class NumericUpDown : public RangeBase {
    ORVANE_UI_TYP(NumericUpDown, RangeBase)

public:
    NumericUpDown();
};

}  // namespace orvane::ui
