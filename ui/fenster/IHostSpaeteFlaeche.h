#pragma once

// A window that reads the pixels of a presented surface only when someone asks for them, not
// while presenting (the headless window). Its renderer may then leave the rows of a scrolled
// layer turned in the frame surface, so that a scroll by whole rows changes the turn instead of
// moving every pixel of the viewport; the window has the rows put in order before it hands the
// pixels out.

namespace orvane::ui {

class Darstellung;

class IHostSpaeteFlaeche {
public:
    virtual ~IHostSpaeteFlaeche() = default;
    // The renderer whose `Ordne` the window calls before its surface's pixels are read; null
    // detaches.
    virtual void SetzeOrdner(Darstellung* ordner) = 0;
};

}  // namespace orvane::ui
