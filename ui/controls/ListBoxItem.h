#pragma once

// The container of one list-box row. A transparent background by default makes the whole row
// take pointer hits; presses and focus go to its list box.

#include "ui/controls/ContentControl.h"

namespace orvane::ui {

class ListBoxItem : public ContentControl {
    ORVANE_UI_TYP(ListBoxItem, ContentControl)

public:
    ListBoxItem();
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    static std::shared_ptr<FrameworkElement> Zeile(VorlagenKontext* k);

private:
    struct Handler;
};

}  // namespace orvane::ui
