#pragma once

// The tab of a docked pane that hides itself at an edge; it draws itself, without the button look.

#include "ui/controls/ButtonBase.h"

namespace orvane::ui {

class DockAutoHideTab : public ButtonBase {
    ORVANE_UI_TYP(DockAutoHideTab, ButtonBase)

public:
    DockAutoHideTab() = default;
};

}  // namespace orvane::ui
