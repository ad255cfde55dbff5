#pragma once

// The overlay entry of one badge: owned by the badged element, placed centred on the owner's
// top-right corner and shown only while the owner and all its ancestors are visible.

#include "ui/elemente/OverlayEintrag.h"

namespace orvane::ui {

class Badge_Eintrag : public OverlayEintrag {
    ORVANE_UI_TYP(Badge_Eintrag, OverlayEintrag)

public:
    explicit Badge_Eintrag(UIElement* besitzer);

    bool FolgtSichtbarkeit() const override { return true; }
    Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) override;

    // Whether the owner and every visual ancestor are `Visible`.
    static bool Sichtbar(const UIElement& besitzer);
};

}  // namespace orvane::ui
