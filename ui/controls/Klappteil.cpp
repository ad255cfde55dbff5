/*
 * Records on a flyout which button owns it, through an attached property, and refuses a second
 * owner. `PruefeBesitz` only checks; it does not set the owner.
 */
#include "ui/controls/Klappteil.h"

#include "ui/controls/FlyoutBase.h"

namespace orvane::ui {

const Typ& Klappteil::Klasse() {
    static const Typ typ{"Klappteil", "orvane::ui::Klappteil", nullptr};
    return typ;
}

const OrvanePropertyVon<OrvaneObject*>* Klappteil::KlappknopfBesitzerProperty() {
    static const auto* p = OrvanePropertyVon<OrvaneObject*>::RegisterAttached<Klappteil>("KlappknopfBesitzer");
    return p;
}

OrvaneObject* Klappteil::GetKlappknopfBesitzer(const FlyoutBase* flyout) {
    if (flyout == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "flyout");
    return flyout->GetValue(KlappknopfBesitzerProperty());
}

std::shared_ptr<FlyoutBase> Klappteil::PruefeBesitz(const OrvaneObject* knopf, std::shared_ptr<FlyoutBase> flyout) {
    // Null passes through, so a button can be left without a flyout.
    if (!flyout) return flyout;
    const OrvaneObject* besitzer = flyout->GetValue(KlappknopfBesitzerProperty());
    // A flyout without an owner, or one already owned by this same button, is accepted.
    if (besitzer != nullptr && besitzer != knopf)
        throw plattform::UngueltigeOperation("Das Flyout hängt schon an einem anderen Knopf; erst dort entfernen.");
    return flyout;
}

}  // namespace orvane::ui
