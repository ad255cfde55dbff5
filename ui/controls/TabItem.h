#pragma once

// The header of one tab: a headered content control whose template shows only the header. Focus,
// drag-and-drop and presses are reported to the items control that holds it (its tab strip);
// no control of this system hosts tab items, so a report ends at finding that owner.

#include "ui/controls/HeaderedContentControl.h"
#include "ui/controls/TabStripPlacement.h"

namespace orvane::ui {

class ItemsControl;

class TabItem : public HeaderedContentControl {
    ORVANE_UI_TYP(TabItem, HeaderedContentControl)

public:
    TabItem();

    static const OrvanePropertyVon<ui::TabStripPlacement>* TabStripPlacementProperty() { return placementKey().Property; }
    ui::TabStripPlacement TabStripPlacement() const { return GetValue(TabStripPlacementProperty()); }
    // The hosting tab strip's side of the read-only value: where its strip runs.
    void SetzeTabStripPlacement(ui::TabStripPlacement lage) { SetValue(placementKey(), lage); }
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;

    // The tab strip the item reports to, or none.
    ItemsControl* Leiste() const;

protected:
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
    struct Handler;
    static const OrvanePropertyKey<ui::TabStripPlacement>& placementKey();
};

}  // namespace orvane::ui
