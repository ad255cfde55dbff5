#pragma once

// One row of a calendar's day grid: the week-number cell and seven day buttons side by side.

#include "ui/elemente/UniformGrid.h"

namespace orvane::ui {

class Kalenderzeile : public UniformGrid {
    ORVANE_UI_TYP(Kalenderzeile, UniformGrid)

public:
    explicit Kalenderzeile(int reihe = 0);
    int Reihe() const { return reihe_; }
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
    int reihe_;
};

}  // namespace orvane::ui
