#pragma once

// The header of a docked tab; it draws itself, without the button look.

#include "ui/controls/ButtonBase.h"

namespace orvane::ui {

class DockTabHeader : public ButtonBase {
    ORVANE_UI_TYP(DockTabHeader, ButtonBase)

public:
    DockTabHeader() = default;
};

}  // namespace orvane::ui
