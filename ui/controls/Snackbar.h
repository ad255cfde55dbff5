#pragma once

// A bar with a message and the text of one action. The message names the bar for accessibility.
// The look comes from the theme.

#include <string>

#include "ui/controls/Control.h"

namespace orvane::ui {

class Snackbar : public Control {
    ORVANE_UI_TYP(Snackbar, Control)

public:
    Snackbar();

    static const OrvanePropertyVon<std::string>* MessageProperty();
    static const OrvanePropertyVon<std::string>* ActionTextProperty();

    std::string Message() const { return GetValue(MessageProperty()); }
    std::string ActionText() const { return GetValue(ActionTextProperty()); }

private:
    struct Handler;
};

}  // namespace orvane::ui
