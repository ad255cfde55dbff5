#pragma once

// An items control with a header, the base of menu items. A text header becomes the automation
// name.

#include <memory>
#include <string>

#include "ui/controls/ItemsControl.h"

namespace orvane::ui {

class HeaderedItemsControl : public ItemsControl {
    ORVANE_UI_TYP(HeaderedItemsControl, ItemsControl)

public:
    HeaderedItemsControl() = default;

    static const OrvanePropertyVon<Inhalt>* HeaderProperty();
    static const OrvanePropertyVon<std::shared_ptr<const DataTemplate>>* HeaderTemplateProperty();
    static const OrvanePropertyVon<std::string>* HeaderStringFormatProperty();

    Inhalt Header() const { return GetValue(HeaderProperty()); }
    void SetzeHeader(Inhalt kopf) { SetValue(HeaderProperty(), std::move(kopf)); }

    virtual void OnHeaderChanged(const Inhalt& neu);
};

}  // namespace orvane::ui
