#pragma once

// The close button of a chip. Its hit zone is centred on it and at least 48 × 48 for touch,
// 24 × 24 for other pointers (or its own size where larger), so a small close button is easy
// to hit, above all by finger.

#include "ui/controls/Button.h"

namespace orvane::ui {

class Schliessknopf : public Button {
    ORVANE_UI_TYP(Schliessknopf, Button)

public:
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;
    static constexpr double Fingerzone = 48, Zeigerzone = 24;

    Schliessknopf();
    bool InZone(ZeigerArt art, double x, double y) const;
    bool ImKlickbereich(ZeigerArt art, double x, double y) const override;
    bool HitTestCore(double x, double y) override;
};

}  // namespace orvane::ui
