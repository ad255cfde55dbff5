#pragma once

// The header of one data-grid column: a button that shows the column's sort direction, which
// the hosting grid sets. It takes no focus of its own.

#include <optional>

#include "ui/controls/ButtonBase.h"
#include "ui/controls/ListSortDirection.h"

namespace orvane::ui {

class DataGridColumnHeader : public ButtonBase {
    ORVANE_UI_TYP(DataGridColumnHeader, ButtonBase)

public:
    DataGridColumnHeader();

    static const OrvanePropertyVon<std::optional<ListSortDirection>>* SortDirectionProperty() {
        return sortDirectionKey().Property;
    }
    std::optional<ListSortDirection> SortDirection() const { return GetValue(SortDirectionProperty()); }
    // The hosting grid's side of the read-only value.
    void SetzeSortDirection(std::optional<ListSortDirection> richtung) { SetValue(sortDirectionKey(), richtung); }

private:
    static const OrvanePropertyKey<std::optional<ListSortDirection>>& sortDirectionKey();
};

}  // namespace orvane::ui
