/*
 * Sets up a grid row that takes no focus and passes its selection, which the host sets through a
 * private key, on to its accessibility state.
 */
#include "ui/controls/DataGridRow.h"

#include "ui/barriere/AutomationDaten.h"

namespace orvane::ui {

DataGridRow::DataGridRow() {
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&DataGridRow::Klasse(), false);
        IsTabStopProperty()->OverrideMetadata(&DataGridRow::Klasse(), false);
        isSelectedKey();
        alternationIndexKey();
        return true;
    }();
    (void)einmal;
    AutomationDaten().SetzeRolle(AutomationRolle::Tabellenzeile);
}

const OrvanePropertyKey<bool>& DataGridRow::isSelectedKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<DataGridRow>(
        "IsSelected", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) {
            static_cast<DataGridRow&>(o).OnIsSelectedChanged(neu);
        }});
    return k;
}

const OrvanePropertyKey<std::int32_t>& DataGridRow::alternationIndexKey() {
    static const auto k = OrvanePropertyVon<std::int32_t>::RegisterReadOnly<DataGridRow>("AlternationIndex");
    return k;
}

// Runs from the property's change callback. An override that does not call this version leaves the
// accessibility state unchanged.
void DataGridRow::OnIsSelectedChanged(bool ausgewaehlt) {
    auto& a = AutomationDaten();
    const auto z = static_cast<std::uint16_t>(a.Zustand());
    const auto bit = static_cast<std::uint16_t>(AutomationZustand::Ausgewaehlt);
    // Changes the selection bit alone. If that bit were 2, a state of 5 would become 7 when
    // selected and 5 again when deselected.
    a.SetzeZustand(static_cast<AutomationZustand>(ausgewaehlt ? (z | bit) : (z & ~bit)));
}

}  // namespace orvane::ui
