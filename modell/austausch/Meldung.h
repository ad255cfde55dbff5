#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/MeldeAnhang.h"
#include "modell/austausch/MeldungStand.h"

namespace orvane::modell {

// One external error report as the central service keeps it.
struct Meldung {
    std::int64_t Nr = 0;
    std::string Projekt{};
    // Id of the reporter key that filed it.
    std::string SchluesselId{};
    std::string Melder{};
    std::string Rechner{};
    std::string Produkt{};
    std::string Fassung{};
    std::string Text{};
    plattform::DatumZeit Eingang{};
    MeldungStand Stand{};
    std::optional<std::string> AnhangName{};
    std::optional<std::string> AnhangArt{};
    std::int64_t AnhangBytes = 0;
    // "FM." followed by a number.
    std::optional<std::string> Aufgabe{};
    std::optional<std::string> Bereich{};
    // The released answer to the reporter.
    std::optional<std::string> Antwort{};
    std::optional<std::string> BehobenIn{};
    std::optional<std::string> Entschieden{};
    std::optional<plattform::DatumZeit> Geaendert{};
    std::optional<std::string> Inhalt{};
    // Numbers of the attachments marked as examples.
    Liste<std::int32_t> Beispiele{};
    // An answer written but not yet released, and who wrote it.
    std::optional<std::string> AntwortEntwurf{};
    std::optional<std::string> AntwortVon{};
    // Never in JSON: the attachments reach the agent through MeldungFuerKi.
    Liste<MeldeAnhang> Anhaenge{};

    ORVANE_DATENSATZ(Meldung, Nr, Projekt, SchluesselId, Melder, Rechner, Produkt, Fassung, Text, Eingang, Stand,
                     AnhangName, AnhangArt, AnhangBytes, Aufgabe, Bereich, Antwort, BehobenIn, Entschieden,
                     Geaendert, Inhalt, Beispiele, AntwortEntwurf, AntwortVon, Anhaenge)
    ORVANE_NICHT_IN_JSON(Anhaenge)
};

}  // namespace orvane::modell
