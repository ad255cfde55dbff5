#pragma once

// One of the two thumbs of a range slider: it knows its slider and whether it is the lower one.

#include "ui/controls/Thumb.h"

namespace orvane::ui {

class RangeSlider;

class BereichsGriff : public Thumb {
    ORVANE_UI_TYP(BereichsGriff, Thumb)

public:
    BereichsGriff(RangeSlider* regler, bool unten);
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;
    RangeSlider* Regler() const { return regler_; }
    bool Unten() const { return unten_; }

private:
    RangeSlider* regler_;  // the slider's template owns the thumb
    bool unten_;
};

}  // namespace orvane::ui
