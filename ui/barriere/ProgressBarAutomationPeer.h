#pragma once

// The peer of a progress bar: a value to read, never to set, and none while the bar runs without
// a known value.

#include "ui/barriere/RangeBaseAutomationPeer.h"

namespace orvane::ui {

class ProgressBar;

class ProgressBarAutomationPeer : public RangeBaseAutomationPeer {
public:
    explicit ProgressBarAutomationPeer(ProgressBar* owner);
    void* GetPattern(PatternInterface id) override;
    bool IsReadOnly() const override { return true; }
    void SetValue(double wert) override;
};

}  // namespace orvane::ui
