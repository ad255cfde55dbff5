#pragma once

// A button drawn as a link. It adds only the link's target and visited state, which the theme's
// template reads; what a click does with the target is left to the application's Click handler.

#include <optional>
#include <string>

#include "ui/controls/ButtonBase.h"

namespace orvane::ui {

class HyperlinkButton : public ButtonBase {
    ORVANE_UI_TYP(HyperlinkButton, ButtonBase)

public:
    HyperlinkButton();

    static const OrvanePropertyVon<std::optional<std::string>>* NavigateUriProperty();
    static const OrvanePropertyVon<bool>* IsVisitedProperty();

    std::optional<std::string> NavigateUri() const { return GetValue(NavigateUriProperty()); }
    bool IsVisited() const { return GetValue(IsVisitedProperty()); }
};

}  // namespace orvane::ui
