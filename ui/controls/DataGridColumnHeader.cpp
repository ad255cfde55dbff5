/*
 * Sets up a column header that takes no focus and no tab stop, reports itself to accessibility as
 * a column header and redraws when its sort direction changes.
 */
#include "ui/controls/DataGridColumnHeader.h"

#include "ui/barriere/AutomationDaten.h"

namespace orvane::ui {

DataGridColumnHeader::DataGridColumnHeader() {
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&DataGridColumnHeader::Klasse(), false);
        IsTabStopProperty()->OverrideMetadata(&DataGridColumnHeader::Klasse(), false);
        // Calling the key function registers the property with the first header, even if nobody
        // has read the sort direction yet.
        sortDirectionKey();
        return true;
    }();
    (void)einmal;
    AutomationDaten().SetzeRolle(AutomationRolle::Spaltenkopf);
}

const OrvanePropertyKey<std::optional<ListSortDirection>>& DataGridColumnHeader::sortDirectionKey() {
    static const auto k = OrvanePropertyVon<std::optional<ListSortDirection>>::RegisterReadOnly<DataGridColumnHeader>(
        "SortDirection",
        {.Geaendert = [](OrvaneObject& o, const std::optional<ListSortDirection>&,
                         const std::optional<ListSortDirection>&) { static_cast<DataGridColumnHeader&>(o).InvalidateVisual(); }});
    return k;
}

}  // namespace orvane::ui
