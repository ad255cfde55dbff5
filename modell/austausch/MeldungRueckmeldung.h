/*
 * Carries the current standing of one report back to its reporter, as plain data without methods
 * of its own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/MeldungStand.h"

namespace orvane::modell {

// Feedback on a report filed earlier, for the reporter.
struct MeldungRueckmeldung {
    std::int64_t Nr = 0;
    std::string Produkt{};
    std::string Fassung{};
    // Value-initialised to 0, which is Wartet.
    MeldungStand Stand{};
    std::string Satz{};
    // No value means no answer, which stays distinct from an empty one.
    std::optional<std::string> Antwort{};
    std::optional<std::string> BehobenIn{};
    plattform::DatumZeit Eingang{};
    std::optional<plattform::DatumZeit> Geaendert{};

    ORVANE_DATENSATZ(MeldungRueckmeldung, Nr, Produkt, Fassung, Stand, Satz, Antwort, BehobenIn, Eingang, Geaendert)
};

}  // namespace orvane::modell
