#pragma once

// A content control of two parts, a main action and a drop-down; its members beyond the type
// are not settled yet.

#include "ui/controls/ContentControl.h"

namespace orvane::ui {

class SplitButton : public ContentControl {
    ORVANE_UI_TYP(SplitButton, ContentControl)

public:
    SplitButton() = default;
};

}  // namespace orvane::ui
