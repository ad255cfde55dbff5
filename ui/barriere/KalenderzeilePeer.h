#pragma once

// The peer of one week row of a calendar's day grid.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class Kalenderzeile;

class KalenderzeilePeer : public UIElementAutomationPeer {
public:
    explicit KalenderzeilePeer(Kalenderzeile* owner);
    AutomationRolle GetRolle() const override;
    int GetPositionInSet() const override;
    int GetSizeOfSet() const override;
};

}  // namespace orvane::ui
