#pragma once

// The peer of a weekday column head of a calendar: named by the full weekday name of the
// calendar's format.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class Kalenderkopf;

class KalenderkopfPeer : public UIElementAutomationPeer {
public:
    explicit KalenderkopfPeer(Kalenderkopf* owner);
    AutomationRolle GetRolle() const override;
    std::string GetName() const override;
    int GetPositionInSet() const override;
    int GetSizeOfSet() const override;

private:
    const Kalenderkopf& Kopf() const;
};

}  // namespace orvane::ui
