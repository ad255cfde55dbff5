#pragma once

// The peer of a calendar table: a month's day grid (6 × 7) or the grid of months or years
// (3 × 4). With several months shown, each day grid is named by its month's title.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class IKalendertabelle;

class KalendergitterPeer : public UIElementAutomationPeer, public IGridProvider, public ITableProvider {
public:
    KalendergitterPeer(UIElement* owner, const IKalendertabelle* tabelle);
    AutomationRolle GetRolle() const override;
    std::string GetName() const override;
    void* GetPattern(PatternInterface id) override;
    int RowCount() const override;
    int ColumnCount() const override;

private:
    const IKalendertabelle* tabelle_;
};

}  // namespace orvane::ui
