#pragma once

// One entry of a status bar: a content control whose look comes from the theme.

#include "ui/controls/ContentControl.h"

namespace orvane::ui {

class StatusBarItem : public ContentControl {
    ORVANE_UI_TYP(StatusBarItem, ContentControl)

public:
    StatusBarItem() = default;
};

}  // namespace orvane::ui
