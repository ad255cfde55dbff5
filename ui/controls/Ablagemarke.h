#pragma once

// The drop-position line of a list box, drawn in the overlay layer of the owner's window. Not
// hit-testable, so it never takes the drag events from the list below it.

#include <memory>

#include "ui/controls/Border.h"
#include "ui/elemente/OverlayEintrag.h"

namespace orvane::ui {

class Ablagemarke {
public:
    void Zeige(UIElement* besitzer, double x, double y, double breite, double hoehe);
    void Verberge();
    bool Offen() const;
    Border* Strich() const { return strich_.get(); }
    OverlayEintrag* Eintrag() const { return eintrag_.get(); }

private:
    std::shared_ptr<Border> strich_;
    std::shared_ptr<OverlayEintrag> eintrag_;
};

}  // namespace orvane::ui
