#pragma once

// The peer of a date and time field: a group whose focus rests on its active segment.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class Segmentfeld;

class SegmentfeldPeer : public UIElementAutomationPeer {
public:
    explicit SegmentfeldPeer(Segmentfeld* owner);
    // The active segment's cell while the field has the focus.
    AutomationPeer* GetFokusNachfahre() const override;
};

}  // namespace orvane::ui
