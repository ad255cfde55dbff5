/*
 * Reads, checks and writes release manifests. Lies parses the text and hands the result to Pruefe,
 * which walks platforms and files and stops at the first fault; a manifest comes back only when
 * there is none. DateienFuer and ZuJson check nothing themselves, so a manifest built in memory
 * needs its own call of Pruefe.
 */
#include "modell/ressourcen/Fassungsmanifest.h"

#include <algorithm>
#include <set>

#include "modell/ModellJson.h"
#include "modell/ressourcen/Fassungsnummer.h"
#include "modell/ressourcen/Rid.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

namespace {

using plattform::Text;

bool IstProduktZeichen(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The first character may not be a dash: "werk-2" passes, "-werk" and "Werk" do not.
bool ProduktGueltig(std::string_view produkt) {
    if (produkt.empty() || produkt.size() > 64 || !IstProduktZeichen(produkt[0])) return false;
    return std::all_of(produkt.begin() + 1, produkt.end(), [](char c) { return IstProduktZeichen(c) || c == '-'; });
}

// Upper-case hexadecimal digits are refused, which leaves one spelling per digest.
bool ShaGueltig(std::string_view sha) {
    return sha.size() == 64 &&
           std::all_of(sha.begin(), sha.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string Zitat(std::string_view x) { return "„" + std::string(x) + "“"; }

}  // namespace

bool Fassungsmanifest::PfadSicher(std::optional<std::string_view> pfad) {
    if (!pfad || pfad->empty() || Text::Laenge(*pfad) > 240) return false;
    std::size_t pos = 0;
    while (pos < pfad->size()) {
        char32_t z = Text::NaechstesZeichen(*pfad, pos);
        // On Windows a backslash separates folders and a colon marks a drive or stream; the split
        // at "/" below would not see either.
        if (z == '\\' || z == ':' || z <= 0x1F || (z >= 0x7F && z <= 0x9F)) return false;
    }
    for (auto teil : Text::Teile(*pfad, '/')) {
        // An empty part stands for a leading, trailing or doubled slash; ".." would climb out of
        // the folder.
        if (teil.empty() || teil == "." || teil == "..") return false;
        // Windows drops a blank or dot at the end of a name, so "a.dll." and "a.dll" would be one
        // file there. back() relies on the check for empty parts above.
        if (teil.back() == ' ' || teil.back() == '.') return false;
    }
    return true;
}

std::optional<std::string> Fassungsmanifest::Pruefe(const Fassungsmanifest& m) {
    if (!ProduktGueltig(m.Produkt)) return "Ungültiger Produktname " + Zitat(m.Produkt) + ".";
    if (!Fassungsnummer::Gueltig(m.Fassung)) return "Ungültige Fassung " + Zitat(m.Fassung) + ".";
    if (m.MindestStarter && !Fassungsnummer::Gueltig(*m.MindestStarter))
        return "Ungültige Starter-Fassung " + Zitat(*m.MindestStarter) + ".";
    if (!m.Rids || m.Rids->empty()) return "Manifest nennt keine RID.";
    for (const auto& [rid, inhalt] : *m.Rids) {
        if (!Rid::Bekannt(rid)) return "Unbekannte RID " + Zitat(rid) + ".";
        if (!inhalt.Dateien || inhalt.Dateien->empty()) return rid + ": keine Dateien.";
        if (inhalt.Dateien->size() > HoechsteDateien) return rid + ": mehr als 20000 Dateien.";
        // A new set per platform: two platforms may list the same path, but within one "Bin/a.dll"
        // and "bin/A.dll" collide.
        std::set<std::string> gesehen;
        for (const auto& d : *inhalt.Dateien) {
            if (!PfadSicher(d.Pfad)) return rid + ": unsicherer Pfad " + Zitat(d.Pfad) + ".";
            // Release folders may live on a file system that ignores letter case.
            if (!gesehen.insert(Text::Klein(d.Pfad)).second) return rid + ": Pfad " + Zitat(d.Pfad) + " doppelt.";
            if (!ShaGueltig(d.Sha256)) return rid + ": " + Zitat(d.Pfad) + " hat keine gültige SHA-256.";
            if (d.Groesse < 0) return rid + ": " + Zitat(d.Pfad) + " hat eine negative Grösse.";
        }
    }
    return std::nullopt;
}

std::optional<Fassungsmanifest> Fassungsmanifest::Lies(std::optional<std::string_view> text, std::string& fehler) {
    // Cleared at once so that a reason left from an earlier call does not accompany a valid
    // manifest.
    fehler.clear();
    if (!text || Text::IstLeer(*text)) {
        fehler = "Manifest ist leer.";
        return std::nullopt;
    }
    Fassungsmanifest manifest;
    try {
        auto wert = plattform::Json::Lies(*text);
        // The JSON literal null parses without an error, so it is caught before the members are
        // read.
        if (wert.is_null()) {
            fehler = "Manifest ist leer.";
            return std::nullopt;
        }
        manifest = ModellJson::LiesWert<Fassungsmanifest>(wert);
    } catch (const plattform::JsonFehler& f) {
        fehler = std::string("Manifest ist kein gültiges JSON: ") + f.what();
        return std::nullopt;
    }
    if (auto fault = Pruefe(manifest)) {
        fehler = *fault;
        return std::nullopt;
    }
    return manifest;
}

// Null has three causes: no platforms, a platform not listed, or an entry without a list. Directly
// after Lies only the second is possible, since Pruefe refuses the others.
Liste<ManifestDatei> Fassungsmanifest::DateienFuer(std::string_view rid) const {
    if (!Rids) return nullptr;
    auto it = Rids->find(std::string(rid));
    if (it == Rids->end()) return nullptr;
    return it->second.Dateien;
}

std::string Fassungsmanifest::ZuJson() const {
    auto kopie = *this;
    if (Rids) {
        // std::map already orders the platforms by ordinal comparison.
        std::map<std::string, RidInhalt> rids;
        for (const auto& [rid, inhalt] : *Rids) {
            auto dateien = inhalt.Dateien ? *inhalt.Dateien : std::vector<ManifestDatei>{};
            // Stable, so that equal paths, possible in an unchecked manifest, keep their order.
            std::stable_sort(dateien.begin(), dateien.end(),
                             [](const ManifestDatei& a, const ManifestDatei& b) { return a.Pfad < b.Pfad; });
            // A missing list stays null instead of turning into an empty one.
            rids.emplace(rid, RidInhalt{.Dateien = inhalt.Dateien ? ListeVon(std::move(dateien)) : nullptr});
        }
        kopie.Rids = TabelleVon(std::move(rids));
    }
    return ModellJson::SchreibeEingerueckt(kopie);
}

}  // namespace orvane::modell
