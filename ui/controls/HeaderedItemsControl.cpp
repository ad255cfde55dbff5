/*
 * Registers the header properties of an items control and passes each header change to the virtual
 * OnHeaderChanged, which sets the automation name.
 */
#include "ui/controls/HeaderedItemsControl.h"

#include "ui/barriere/AutomationDaten.h"

namespace orvane::ui {

const OrvanePropertyVon<Inhalt>* HeaderedItemsControl::HeaderProperty() {
    static const auto* p = OrvanePropertyVon<Inhalt>::Register<HeaderedItemsControl>(
        "Header", {.Geaendert = [](OrvaneObject& o, const Inhalt&, const Inhalt& neu) {
            // The call is virtual, so an override that does not call the base version loses the
            // name update.
            static_cast<HeaderedItemsControl&>(o).OnHeaderChanged(neu);
        }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const DataTemplate>>* HeaderedItemsControl::HeaderTemplateProperty() {
    static const auto* p =
        OrvanePropertyVon<std::shared_ptr<const DataTemplate>>::Register<HeaderedItemsControl>("HeaderTemplate");
    return p;
}

const OrvanePropertyVon<std::string>* HeaderedItemsControl::HeaderStringFormatProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<HeaderedItemsControl>("HeaderStringFormat");
    return p;
}

// A header without text leaves the previous automation name in place, and a text header overwrites
// whatever name was set.
void HeaderedItemsControl::OnHeaderChanged(const Inhalt& neu) {
    if (const std::string* text = neu.AlsText()) AutomationDaten().SetzeName(*text);
}

}  // namespace orvane::ui
