#pragma once

// The thin line between groups of menu items: a one-unit bar in its background, or in the
// inherited text colour without one. Given a width it stands upright: a line of that width
// between items side by side.

#include "ui/controls/Control.h"

namespace orvane::ui {

class Separator : public Control {
    ORVANE_UI_TYP(Separator, Control)

public:
    Separator();
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
};

}  // namespace orvane::ui
