/*
 * Shows a marker on an element through two attached properties. Storing content runs Gewechselt,
 * which retires the old overlay entry, builds a new one and keeps it on the element. Angeordnet
 * opens that entry once the element has an overlay layer; it is reached directly from a content
 * change and, through the hook installed by InhaltProperty, from later arranges.
 */
#include "ui/controls/Badge.h"

#include "ui/controls/Badge_Eintrag.h"
#include "ui/elemente/OverlayEbene.h"

namespace orvane::ui {

const Typ& Badge::Klasse() {
    static const Typ typ{"Badge", "orvane::ui::Badge", nullptr};
    return typ;
}

const OrvanePropertyVon<std::shared_ptr<UIElement>>* Badge::InhaltProperty() {
    // The hook is set in the same one-time initialiser as the property, so it is in place before
    // content can be stored through it.
    static const auto* p = [] {
        // Every arrange of a badged element ends here; the element layer knows no badges.
        UIElement::BadgeAngeordnet() = [](UIElement& element) { Angeordnet(element); };
        return OrvanePropertyVon<std::shared_ptr<UIElement>>::RegisterAttached<Badge>(
            "Inhalt", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<UIElement>&,
                                       const std::shared_ptr<UIElement>& neu) {
                if (auto* e = dynamic_cast<UIElement*>(&o)) Gewechselt(*e, neu);
            }});
    }();
    return p;
}

const OrvanePropertyVon<std::shared_ptr<OverlayEintrag>>* Badge::BadgeEintragProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<OverlayEintrag>>::RegisterAttached<Badge>("BadgeEintrag");
    return p;
}

std::shared_ptr<UIElement> Badge::GetInhalt(const UIElement* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    return element->GetValue(InhaltProperty());
}

void Badge::SetInhalt(UIElement* element, std::shared_ptr<UIElement> inhalt) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    element->SetValue(InhaltProperty(), std::move(inhalt));
}

void Badge::Gewechselt(UIElement& element, const std::shared_ptr<UIElement>& inhalt) {
    // The old entry is closed and emptied before a new one is made; otherwise two markers could
    // show, or one content element could sit in two entries.
    if (auto alt = element.GetValue(BadgeEintragProperty())) {
        if (auto* ebene = alt->Ebene()) ebene->Schliesse(alt.get());
        alt->SetChild(nullptr);
        element.ClearValue(BadgeEintragProperty(), Vorrang::Lokal);
    }
    // Set before the early return, so that removing the content clears the flag as well.
    element.HatBadge = inhalt != nullptr;
    if (!inhalt) return;
    auto eintrag = std::make_shared<Badge_Eintrag>(&element);
    eintrag->SetChild(inhalt);
    element.SetValue(BadgeEintragProperty(), std::shared_ptr<OverlayEintrag>(eintrag));
    // Opens at once if a layer exists; the arrange requested next gives another chance if not.
    Angeordnet(element);
    element.InvalidateArrange();
}

void Badge::Angeordnet(UIElement& element) {
    auto eintrag = element.GetValue(BadgeEintragProperty());
    // An entry that already has a layer is left alone, so repeated arranges do not open it twice.
    if (!eintrag || eintrag->Ebene() != nullptr) return;
    if (auto* ebene = OverlayEbene::Von(&element)) ebene->Oeffne(eintrag);
}

}  // namespace orvane::ui
