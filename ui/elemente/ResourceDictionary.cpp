#include "ui/elemente/ResourceDictionary.h"

#include "ui/elemente/ImpliziteRessourcen.h"
#include "ui/kern/Faden.h"

namespace orvane::ui {

void ResourceDictionary::PruefeSchreiben(bool gefroren) {
    if (gefroren && Eingefroren())
        throw plattform::UngueltigeOperation("Das Wörterbuch ist eingefroren und kann nicht geändert werden.");
    const int ich = Faden::Nummer();
    int erwartet = 0;
    // Claimed by compare-and-swap: of two first writers exactly one becomes the owner.
    if (besitzer_.compare_exchange_strong(erwartet, ich, std::memory_order_acq_rel)) return;
    if (erwartet != ich)
        throw plattform::UngueltigeOperation("Ein Wörterbuch darf nur von dem Thread geändert werden, dem es gehört.");
}

void ResourceDictionary::FehltSchluessel() {
    throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "schluessel");
}

int ResourceDictionary::FriereEin() {
    if (!Eingefroren()) {
        PruefeSchreiben(false);
        eingefroren_.store(true, std::memory_order_release);
    }
    return 1;
}

void ResourceDictionary::merkeImplizit(const RessourcenSchluesselBasis* schluessel) {
    ImpliziteRessourcen::Merke(schluessel);
}

}  // namespace orvane::ui
