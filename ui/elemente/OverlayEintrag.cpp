/*
 * Holds an entry's child and the default answers to the layer's questions: a fixed position, the
 * whole area as size limit, and closing through the layer it hangs in. The layer is looked up
 * through the visual parent each time, so closing an entry that is not open does nothing.
 */
#include "ui/elemente/OverlayEintrag.h"

#include <cmath>

#include "ui/elemente/OverlayEbene.h"

namespace orvane::ui {

OverlayEintrag::OverlayEintrag(UIElement* besitzer) : besitzer_(besitzer) {
    if (besitzer == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "besitzer");
    LeiteRouteUm(besitzer);
}

void OverlayEintrag::SetChild(std::shared_ptr<UIElement> kind) {
    PruefeZugriff();
    if (kind == kind_) return;
    // The local keeps the old child alive until it is removed, while kind_ already names the new
    // one.
    auto alt = std::move(kind_);
    kind_ = std::move(kind);
    // The new child comes before the old one goes.
    if (kind_) AddVisualChild(kind_);
    if (alt) RemoveVisualChild(alt.get());
    Markiere(true);
}

void OverlayEintrag::SetzeOrt(Point ort) {
    PruefeZugriff();
    if (ort == ort_) return;
    ort_ = ort;
    Markiere(false);
}

OverlayEbene* OverlayEintrag::Ebene() const { return dynamic_cast<OverlayEbene*>(VisualParent()); }

Point OverlayEintrag::Platziere(double, double, double, double) { return ort_; }

Groesse OverlayEintrag::Hoechstgroesse(double breite, double hoehe) { return Groesse{breite, hoehe}; }

void OverlayEintrag::schliesseWennOffen() {
    if (auto* e = Ebene()) e->Schliesse(this);
}

void OverlayEintrag::OnSchliessenVerlangt() {
    // A handler takes over the decision completely; the entry stays open unless the handler closes
    // it.
    if (SchliessenVerlangt) {
        SchliessenVerlangt(*this);
        return;
    }
    schliesseWennOffen();
}

void OverlayEintrag::OnBesitzerVerloren() { schliesseWennOffen(); }

// True catches the press for this entry. An entry that is not dismissable lets every point
// through.
bool OverlayEintrag::HitTestCore(double x, double y) {
    if (!Abweisbar) return false;
    if (Durchlass != nullptr) {
        // The pass-through element's rectangle in this entry's coordinates (both hang in one root).
        Matrix umgekehrt;
        // Without an inverse the pass-through rectangle cannot be found, and the entry catches the
        // point.
        if (LokalZuWurzel().TryInvert(umgekehrt)) {
            // The product leads from the element's coordinates to the root and from there into
            // this entry.
            const Rect r = Transformiere(Durchlass->LokalZuWurzel() * umgekehrt,
                                         Rect{0, 0, Durchlass->Lage().Width, Durchlass->Lage().Height});
            if (r.Contains(x, y)) return false;
        }
    }
    return true;
}

// The child is measured with the limited size by the placement; the entry itself wants nothing.
Groesse OverlayEintrag::MeasureOverride(double, double) { return Groesse{}; }

Groesse OverlayEintrag::ArrangeOverride(double width, double height) { return Groesse{width, height}; }

}  // namespace orvane::ui
