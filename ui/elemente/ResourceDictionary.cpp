#include "ui/elemente/ResourceDictionary.h"

#include <typeinfo>

#include "ui/elemente/ImpliziteRessourcen.h"
#include "ui/elemente/Style.h"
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

bool ResourceDictionary::GleichBisAufPinsel(const ResourceDictionary& a, const ResourceDictionary& b) {
    // Brushes only paint. A style reaches an element only as its Style property, whose values
    // then invalidate what they affect, so a theme's own copy of an equal style is no difference
    // either. Every other key must be in both with an equal value.
    auto deckt = [](const ResourceDictionary& von, const ResourceDictionary& in) {
        for (const auto& [schluessel, eintrag] : von.eintraege_) {
            if (eintrag.Pinsel || eintrag.Wert.type() == typeid(std::shared_ptr<Style>)) continue;
            auto it = in.eintraege_.find(schluessel);
            if (it == in.eintraege_.end() || !eintrag.Gleich(eintrag.Wert, it->second.Wert)) return false;
        }
        return true;
    };
    return &a == &b || (deckt(a, b) && deckt(b, a));
}

bool ResourceDictionary::GleichFuer(const ResourceDictionary& a, const ResourceDictionary& b,
                                    const RessourcenSchluesselBasis* schluessel) {
    if (&a == &b) return true;
    const auto x = a.eintraege_.find(schluessel), y = b.eintraege_.find(schluessel);
    if (x == a.eintraege_.end() || y == b.eintraege_.end()) return (x == a.eintraege_.end()) == (y == b.eintraege_.end());
    return x->second.Gleich(x->second.Wert, y->second.Wert);
}

void ResourceDictionary::merkeImplizit(const RessourcenSchluesselBasis* schluessel) {
    ImpliziteRessourcen::Merke(schluessel);
}

}  // namespace orvane::ui
