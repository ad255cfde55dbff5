#pragma once

// A headered content control that frames its content, with the header above the frame. It takes
// no focus of its own.

#include <memory>

#include "ui/controls/HeaderedContentControl.h"

namespace orvane::ui {

class GroupBox : public HeaderedContentControl {
    ORVANE_UI_TYP(GroupBox, HeaderedContentControl)

public:
    GroupBox();

    // The template body: the header docked at the top, then a frame bound to the control's
    // background, border and corners around the content.
    static std::shared_ptr<FrameworkElement> Aufbau(VorlagenKontext* k);

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
};

}  // namespace orvane::ui
