#pragma once

// A bar of status items in one row (`StatusBarPanel`): when the row runs short the items from the
// end give up their room first. The class's resource key names the style the theme gives to
// plain separators placed in a status bar without a style of their own.

#include <memory>

#include "ui/controls/ItemsControl.h"
#include "ui/elemente/RessourcenSchluessel.h"

namespace orvane::ui {

class StatusBar : public ItemsControl {
    ORVANE_UI_TYP(StatusBar, ItemsControl)

public:
    StatusBar();

    // "StatusBar.Separator".
    static const std::shared_ptr<const RessourcenSchluessel<std::shared_ptr<ui::Style>>>& Trennerstil();

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    // A plain separator without a style of its own takes the theme's status bar separator.
    void PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) override;
};

}  // namespace orvane::ui
