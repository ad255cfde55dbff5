#pragma once

// The overlay layer of a window root: its visual children are the open entries in opening order
// (the last on top). At most 256 are open at once.

#include "ui/elemente/FrameworkElement.h"

namespace orvane::ui {

class OverlayEintrag;

class OverlayEbene : public FrameworkElement {
    ORVANE_UI_TYP(OverlayEbene, FrameworkElement)

public:
    static constexpr int Hoechstzahl = 256;

    static OverlayEbene* Von(const Visual* element);

    void Oeffne(const std::shared_ptr<OverlayEintrag>& eintrag);
    void Schliesse(OverlayEintrag* eintrag);
    bool SchliesseOberstes();
    void SchliesseAlle();
    void TeilbaumEntfernt(Visual* element);
    using FrameworkElement::SichtbarkeitGeaendert;
    // `element`'s visibility changed: entries that follow visibility are placed again, and while
    // it is not visible the other entries whose owners lie inside it lose their owners.
    void SichtbarkeitGeaendert(Visual* element);
    // Whether the element and every visual ancestor of it are visible.
    static bool Gezeigt(const Visual* element);
    void PlatziereAlle();
    bool WirdGeleert() const { return leeren_; }
    int Anzahl() const { return VisualChildrenCount(); }
    OverlayEintrag* Eintrag(int index) const;

    bool HitTestCore(double, double) override { return false; }
    // A closed entry also leaves its owner's inheritance children.
    void KindEntfernt(Visual* kind) override;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    void verliereBesitzer(bool (*betroffen)(OverlayEintrag&, Visual*), Visual* teilbaum);
    void platziereKind(OverlayEintrag& eintrag);

    bool leeren_ = false;
};

}  // namespace orvane::ui
