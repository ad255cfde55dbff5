/*
 * Works out from stored modes and ACLs what an account could do, without taking on its identity.
 * Darf collects the account's groups once, then has erlaubt judge the folders from the root down
 * and at last the entry itself; the first refusal ends the walk. Uid 0 is allowed before anything
 * is read.
 */
#include "plattform/Kontozugriff.h"

#include "plattform/Kontenbuch.h"
#include "plattform/Zugriffsliste.h"

#include <grp.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace orvane::plattform {

namespace {

std::vector<gid_t> gruppenVon(uid_t konto) {
    const auto gefunden = Kontenbuch().KontoMitNummer(konto);
    if (!gefunden) return {};
    int anzahl = 64;
    std::vector<gid_t> gruppen(static_cast<std::size_t>(anzahl));
    // A result below 0 means the list was too short. With 100 groups glibc sets anzahl to 100, the
    // list grows to 200, and the next call succeeds and sets anzahl to 100 again.
    while (::getgrouplist(gefunden->Name.c_str(), gefunden->Gid, gruppen.data(), &anzahl) < 0) {
        if (anzahl > 65536) return {gefunden->Gid};
        gruppen.resize(static_cast<std::size_t>(anzahl) * 2);
        anzahl = static_cast<int>(gruppen.size());
    }
    gruppen.resize(static_cast<std::size_t>(anzahl));
    return gruppen;
}

bool erlaubt(uid_t konto, const std::vector<gid_t>& gruppen, const std::filesystem::path& pfad, unsigned rechte) {
    struct stat info {};
    if (::lstat(pfad.c_str(), &info) != 0) return false;
    const auto bits = [&](int verschiebung) { return (static_cast<unsigned>(info.st_mode) >> verschiebung) & 7u; };
    const auto genuegt = [rechte](unsigned hat) { return (hat & rechte) == rechte; };
    // The first matching class decides: an owner is refused under mode 0077, although others may
    // do everything.
    if (info.st_uid == konto) return genuegt(bits(6));
    const auto drin = [&gruppen](gid_t g) { return std::find(gruppen.begin(), gruppen.end(), g) != gruppen.end(); };
    const auto acl = Zugriffsliste::LiesOhneVerweis(pfad);
    if (acl.Lage == Zugriffsliste::Stand::Unlesbar) return false;
    if (acl.Lage == Zugriffsliste::Stand::Gelesen && !acl.Eintraege.empty()) {
        const auto* maske = acl.Finde(Zugriffsliste::Art::Maske);
        // The mask caps named users and group entries: rights 6 under mask 4 leave 4, so writing
        // (2) is refused.
        const unsigned m = maske ? maske->Rechte : 7u;
        for (const auto& e : acl.Eintraege)
            if (e.Typ == Zugriffsliste::Art::Benutzer && e.Id == konto) return genuegt(e.Rechte & m);
        bool getroffen = false;
        for (const auto& e : acl.Eintraege) {
            const bool passt = (e.Typ == Zugriffsliste::Art::Gruppe && drin(info.st_gid)) ||
                               (e.Typ == Zugriffsliste::Art::BenannteGruppe && drin(static_cast<gid_t>(e.Id)));
            if (!passt) continue;
            getroffen = true;
            if (genuegt(e.Rechte & m)) return true;
        }
        // A group that matched but fell short must not fall through to the rights of others.
        if (getroffen) return false;
        return genuegt(bits(0));
    }
    if (drin(info.st_gid)) return genuegt(bits(3));
    return genuegt(bits(0));
}

}  // namespace

bool Kontozugriff::Darf(uid_t konto, const std::filesystem::path& pfad, unsigned rechte) {
    if (konto == 0) return true;
    const auto gruppen = gruppenVon(konto);
    // For /a/b/c the search right is asked on /, /a and /a/b. A relative path has an empty root,
    // on which lstat fails, so it is denied.
    std::filesystem::path weg = pfad.root_path();
    if (!erlaubt(konto, gruppen, weg, 1)) return false;
    const auto eltern = pfad.parent_path();
    for (const auto& teil : eltern.relative_path()) {
        weg /= teil;
        if (!erlaubt(konto, gruppen, weg, 1)) return false;
    }
    return erlaubt(konto, gruppen, pfad, rechte);
}

}  // namespace orvane::plattform
