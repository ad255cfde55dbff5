/*
 * Offers the base peer's range pattern only while the bar has a known value, and turns every
 * attempt to set one into an error.
 */
#include "ui/barriere/ProgressBarAutomationPeer.h"

#include "ui/controls/ProgressBar.h"

namespace orvane::ui {

ProgressBarAutomationPeer::ProgressBarAutomationPeer(ProgressBar* owner) : RangeBaseAutomationPeer(owner) {}

void* ProgressBarAutomationPeer::GetPattern(PatternInterface id) {
    // The cast holds because the constructor accepts only a ProgressBar.
    if (id == PatternInterface::RangeValue && static_cast<ProgressBar&>(Bereich()).IsIndeterminate()) return nullptr;
    return RangeBaseAutomationPeer::GetPattern(id);
}

void ProgressBarAutomationPeer::SetValue(double) {
    throw plattform::UngueltigeOperation("Ein Fortschrittsbalken lässt sich nicht setzen.");
}

}  // namespace orvane::ui
