#pragma once

// One row of a data grid. The grid that hosts it sets whether it is selected and its index in
// the alternation of row looks; the row takes no focus of its own.

#include <cstdint>

#include "ui/controls/Control.h"

namespace orvane::ui {

class DataGridRow : public Control {
    ORVANE_UI_TYP(DataGridRow, Control)

public:
    DataGridRow();

    static const OrvanePropertyVon<bool>* IsSelectedProperty() { return isSelectedKey().Property; }
    static const OrvanePropertyVon<std::int32_t>* AlternationIndexProperty() { return alternationIndexKey().Property; }

    bool IsSelected() const { return GetValue(IsSelectedProperty()); }
    std::int32_t AlternationIndex() const { return GetValue(AlternationIndexProperty()); }

    // The hosting grid's side of the two read-only values.
    void SetzeIsSelected(bool ausgewaehlt) { SetValue(isSelectedKey(), ausgewaehlt); }
    void SetzeAlternationIndex(std::int32_t index) { SetValue(alternationIndexKey(), index); }

    // After `IsSelected` changed; the row states its selection to accessibility.
    virtual void OnIsSelectedChanged(bool ausgewaehlt);

private:
    static const OrvanePropertyKey<bool>& isSelectedKey();
    static const OrvanePropertyKey<std::int32_t>& alternationIndexKey();
};

}  // namespace orvane::ui
