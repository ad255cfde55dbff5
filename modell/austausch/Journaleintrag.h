#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One entry of the journal of changes to the ticket distributor's settings.
struct Journaleintrag {
    // Named as "#" and the number.
    std::int64_t Nr = 0;
    plattform::DatumZeit Zeit{};
    // The analyst's entries begin with "Analyst".
    std::string Wer{};
    // The setting changed: "ausfaelle", "mindestaufwand.<Bereich>", "sperre.<Bereich>.<ki>",
    // "platz.<id>.anzahl" or "platz.<id>.aufwand".
    std::string Schluessel{};
    std::optional<std::string> Vorher{};
    std::optional<std::string> Nachher{};
    std::string Begruendung{};
    std::string Kennzahlen{};
    // The reject rate before the change.
    std::optional<double> AusschussVorher{};
    // For a take-back: the entry it takes back.
    std::optional<std::int64_t> Ruecknahme{};
    // For a change taken back: the entry that took it back.
    std::optional<std::int64_t> ZurueckgenommenDurch{};
    bool Bewaehrt = false;

    ORVANE_DATENSATZ(Journaleintrag, Nr, Zeit, Wer, Schluessel, Vorher, Nachher, Begruendung, Kennzahlen,
                     AusschussVorher, Ruecknahme, ZurueckgenommenDurch, Bewaehrt)
    ORVANE_BERECHNET(VomAnalysten())

    // `Wer` begins with "Analyst", code unit by code unit.
    bool VomAnalysten() const { return Wer.size() >= 7 && Wer.compare(0, 7, "Analyst") == 0; }
};

}  // namespace orvane::modell
