#pragma once

// A selector of pages behind a row of tab headers; its look comes from the theme.

#include "ui/controls/Selector.h"

namespace orvane::ui {

class TabControl : public Selector {
    ORVANE_UI_TYP(TabControl, Selector)

public:
    TabControl() = default;
};

}  // namespace orvane::ui
