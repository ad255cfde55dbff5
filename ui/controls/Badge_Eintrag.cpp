/*
 * Works out the marker's place from its owner and, in the same step, shows or hides the entry
 * according to the owner's chain of visual ancestors.
 */
#include "ui/controls/Badge_Eintrag.h"

namespace orvane::ui {

Badge_Eintrag::Badge_Eintrag(UIElement* besitzer) : OverlayEintrag(besitzer) {
    // A marker never catches presses meant for the window.
    Abweisbar = false;
}

bool Badge_Eintrag::Sichtbar(const UIElement& besitzer) {
    const Visual* v = &besitzer;
    // Looks at no more than Tiefengrenze + 1 visuals, the owner included; ancestors beyond that do
    // not count.
    for (int n = 0; v != nullptr && n <= Tiefengrenze; ++n, v = v->VisualParent())
        if (v->Visibility() != ui::Visibility::Visible) return false;
    return true;
}

Point Badge_Eintrag::Platziere(double, double, double kindBreite, double kindHoehe) {
    UIElement& besitzer = *Besitzer();
    const auto sichtbarkeit = Sichtbar(besitzer) ? ui::Visibility::Visible : ui::Visibility::Hidden;
    // Written only on a difference, so an unchanged placement sets no property.
    if (Visibility() != sichtbarkeit) SetValue(VisibilityProperty(), sichtbarkeit);
    const Point ecke = besitzer.LokalZuWurzel().Transform(besitzer.RenderSize().Width, 0);
    // With the corner at (120, 30) and a child of 16 by 10, the result is (112, 25).
    return Point{ecke.X - kindBreite * 0.5, ecke.Y - kindHoehe * 0.5};
}

}  // namespace orvane::ui
