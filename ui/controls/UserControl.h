#pragma once

#include "ui/controls/ContentControl.h"

namespace orvane::ui {

// A content control that does not take focus.
class UserControl : public ContentControl {
    ORVANE_UI_TYP(UserControl, ContentControl)

public:
    UserControl();
    bool BegrenztNamen() const override { return true; }
};

}  // namespace orvane::ui
