/*
 * Adds an on/off property to the split button and passes its changes on to the listeners in
 * IsCheckedChanged, with the button as sender and empty arguments; handlers read the new state
 * from the button itself.
 */
#include "ui/controls/ToggleSplitButton.h"

#include "ui/barriere/AutomationDaten.h"

namespace orvane::ui {

ToggleSplitButton::ToggleSplitButton() {
    static const bool einmal = (IsCheckedProperty(), true);
    (void)einmal;
    AutomationDaten().SetzeRolle(AutomationRolle::Teilknopf);
}

const OrvanePropertyVon<bool>* ToggleSplitButton::IsCheckedProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ToggleSplitButton>(
        "IsChecked", {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) {
            auto& knopf = static_cast<ToggleSplitButton&>(o);
            knopf.IsCheckedChanged.Rufe(knopf, EventArgs{});
        }});
    return p;
}

}  // namespace orvane::ui
