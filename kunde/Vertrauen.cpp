/*
 * Keeps the pinned fingerprints in one JSON file and decides whether a computer's key matches its
 * pin. Pruefe and Bestaetige both change the list through Aendere, which loads it, hands it to a
 * callback and writes it back only on true. Lies and Schreibe take no locks, so that Aendere can
 * call them while it holds both.
 */
#include "kunde/Vertrauen.h"

#include <optional>
#include <system_error>
#include <utility>

#include "kunde/Dateien.h"
#include "modell/ModellJson.h"
#include "modell/austausch/Geheimnisschutz.h"
#include "plattform/Datei.h"
#include "plattform/Dateisperre.h"
#include "plattform/Zugriffsrechte.h"
#include "plattform/Text.h"

namespace orvane::kunde {

Vertrauen::Vertrauen(std::filesystem::path ordner)
    : datei_(ordner / std::string(Dateiname)), sperrdatei_(datei_) {
    // The lock has its own file because the list is replaced by a rename: a lock on the list
    // itself would stay with the old file.
    sperrdatei_ += ".sperre";
}

Vertrauen::Eintraege Vertrauen::AusText(std::string_view text) {
    // A UTF-8 byte order mark is no part of the JSON text and is dropped before parsing.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Reading into an optional lets the literal null through, which then becomes an empty map.
    auto gelesen = modell::ModellJson::Lies<std::optional<Eintraege>>(text);
    return gelesen ? std::move(*gelesen) : Eintraege{};
}

std::string Vertrauen::AlsText(const Eintraege& eintraege) { return modell::ModellJson::Schreibe(eintraege); }

Vertrauen::Eintraege Vertrauen::Lies() const {
    // Pins that another account could rewrite, or remove to have its own key taken on first
    // sight, would vouch for its keys.
    auto text = plattform::Zugriffsrechte::LiesGeheim(datei_);
    if (!text) return {};
    return AusText(*text);
}

void Vertrauen::Schreibe(const Eintraege& eintraege) const { Dateien::SchreibeGeschuetzt(datei_, AlsText(eintraege)); }

Vertrauen::Eintraege Vertrauen::Alle() const {
    std::lock_guard sperre(sperre_);
    plattform::Dateisperre datei(sperrdatei_);
    return Lies();
}

// The callback must not call Alle, Aendere, Pruefe or Bestaetige on the same object, since the
// mutex is not recursive. If reading or the callback throws, nothing is written.
void Vertrauen::Aendere(const std::function<bool(Eintraege&)>& aendern) {
    // The mutex orders the threads sharing this object, the file lock the separate processes. Alle
    // takes them in the same order.
    std::lock_guard sperre(sperre_);
    plattform::Dateisperre datei(sperrdatei_);
    auto eintraege = Lies();
    if (aendern(eintraege)) Schreibe(eintraege);
}

std::optional<std::string> Vertrauen::Bestaetige(const modell::RechnerSchluessel& schluessel,
                                                 std::string_view fingerabdruck) {
    auto aktuell = modell::Geheimnisschutz::Fingerabdruck(schluessel);
    const auto gegeben = plattform::Text::Getrimmt(fingerabdruck);
    if (!plattform::Text::GleichOhneFall(aktuell, gegeben)) {
        return "Der Dienst nennt für " + schluessel.Rechner + " den Fingerabdruck " + aktuell + ", nicht " +
               std::string(gegeben) + " – nicht bestätigt.";
    }
    Aendere([&](Eintraege& eintraege) {
        // Overwrites an existing pin as well, which is how a changed key is accepted. The computed
        // fingerprint is stored, not the spelling the operator typed.
        eintraege.insert_or_assign(schluessel.Rechner, VertrauensEintrag{.Fingerabdruck = aktuell, .Bestaetigt = true});
        return true;
    });
    return std::nullopt;
}

Vertrauenslage Vertrauen::Pruefe(const modell::RechnerSchluessel& schluessel) {
    auto fingerabdruck = modell::Geheimnisschutz::Fingerabdruck(schluessel);
    // Gleich holds for a fresh pin and for a match; only the branch for a changed key clears it.
    Vertrauenslage lage{.Gleich = true, .Fingerabdruck = fingerabdruck};
    Aendere([&](Eintraege& eintraege) {
        auto it = eintraege.find(schluessel.Rechner);
        if (it == eintraege.end()) {
            eintraege.emplace(schluessel.Rechner, VertrauensEintrag{.Fingerabdruck = fingerabdruck});
            return true;
        }
        if (it->second.Fingerabdruck == fingerabdruck) {
            lage.Bestaetigt = it->second.Bestaetigt;
            return false;
        }
        lage.Gleich = false;
        lage.Fehler = "Der Schlüssel von " + schluessel.Rechner + " hat sich geändert (gemerkt " +
                      it->second.Fingerabdruck + ", jetzt " + fingerabdruck +
                      "). Erst nach Prüfung mit geheimnis_vertrauen bestätigen.";
        // The old pin stays, so the warning returns at each check until the new key is confirmed.
        return false;
    });
    return lage;
}

}  // namespace orvane::kunde
