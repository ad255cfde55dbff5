/*
 * Hands itself to `Zugriffsrechte` as the account book and answers from lists held in memory.
 * Lookups search all of `Konten`, while the listing returns only accounts whose names are also in
 * `Gelistet`, so an account can be found by number or name and yet be missing from the list.
 */
#include "tests/attrappen/Kontenbuchattrappe.h"

#include "plattform/Zugriffsrechte.h"

#include <algorithm>
#include <memory>

namespace orvane::attrappen {

Kontenbuchattrappe::Kontenbuchattrappe() { Neu(); }

// The registered pointer does not own this object, so it is withdrawn before the object goes.
Kontenbuchattrappe::~Kontenbuchattrappe() { plattform::Zugriffsrechte::NimmKontenbuch(nullptr); }

void Kontenbuchattrappe::Neu() {
    // Owned by the test; the rule only borrows it while it lives.
    plattform::Zugriffsrechte::NimmKontenbuch(std::shared_ptr<const IKontenbuch>(this, [](const IKontenbuch*) {}));
}

std::optional<plattform::IKontenbuch::Konto> Kontenbuchattrappe::KontoMitNummer(uid_t uid) const {
    for (const auto& k : Konten)
        if (k.Uid == uid) return k;
    return std::nullopt;
}

std::optional<plattform::IKontenbuch::Konto> Kontenbuchattrappe::KontoMitNamen(const std::string& name) const {
    for (const auto& k : Konten)
        if (k.Name == name) return k;
    return std::nullopt;
}

std::optional<plattform::IKontenbuch::Gruppe> Kontenbuchattrappe::GruppeMitNummer(gid_t gid) const {
    if (auto it = Gruppen.find(gid); it != Gruppen.end()) return it->second;
    return std::nullopt;
}

std::vector<plattform::IKontenbuch::Konto> Kontenbuchattrappe::Alle() const {
    // Counts the listings, not the lookups.
    ++Gaenge;
    std::vector<Konto> alle;
    for (const auto& k : Konten)
        if (std::find(Gelistet.begin(), Gelistet.end(), k.Name) != Gelistet.end()) alle.push_back(k);
    return alle;
}

}  // namespace orvane::attrappen
