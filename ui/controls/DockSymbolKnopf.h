#pragma once

// A small symbol button in the title of a docked pane; it draws itself, without the button look.

#include "ui/controls/ButtonBase.h"

namespace orvane::ui {

class DockSymbolKnopf : public ButtonBase {
    ORVANE_UI_TYP(DockSymbolKnopf, ButtonBase)

public:
    DockSymbolKnopf() = default;
};

}  // namespace orvane::ui
