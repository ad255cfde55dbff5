/*
 * Registers the link button's target and visited state, and repaints the button when the visited
 * state changes.
 */
#include "ui/controls/HyperlinkButton.h"

namespace orvane::ui {

HyperlinkButton::HyperlinkButton() {
    // Registration happens on the first call, so calling both here makes the properties exist once
    // a button does.
    NavigateUriProperty();
    IsVisitedProperty();
}

const OrvanePropertyVon<std::optional<std::string>>* HyperlinkButton::NavigateUriProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<std::string>>::Register<HyperlinkButton>("NavigateUri");
    return p;
}

const OrvanePropertyVon<bool>* HyperlinkButton::IsVisitedProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<HyperlinkButton>(
        "IsVisited", {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) {
            static_cast<Visual&>(o).InvalidateVisual();
        }});
    return p;
}

}  // namespace orvane::ui
