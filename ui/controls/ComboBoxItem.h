#pragma once

// One row of a combo box's drop-down. A left press on it picks its item and closes the drop-down.

#include "ui/controls/ListBoxItem.h"

namespace orvane::ui {

class ComboBoxItem : public ListBoxItem {
    ORVANE_UI_TYP(ComboBoxItem, ListBoxItem)

public:
    ComboBoxItem();

    static const OrvanePropertyVon<bool>* IsHighlightedProperty() { return isHighlightedKey().Property; }
    bool IsHighlighted() const { return GetValue(IsHighlightedProperty()); }

private:
    friend class ComboBox;
    struct Handler;
    static const OrvanePropertyKey<bool>& isHighlightedKey();
};

}  // namespace orvane::ui
