#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/WeitergabeZustand.h"

namespace orvane::modell {

// One hand-over of one stored file from the computer that holds it to the one that fetches it.
// A request carries Nr 0, Groesse 0, an empty Sha256, Angefordert and the zero time.
struct Weitergabe {
    std::int64_t Nr = 0;
    std::string Projekt{};
    std::string Schluessel{};
    std::string Datei{};
    // The holding computer, which uploads the file.
    std::string Von{};
    // The fetching computer.
    std::string An{};
    std::int64_t Groesse = 0;
    std::string Sha256{};
    WeitergabeZustand Zustand{};
    plattform::DatumZeit Zeit{};
    std::optional<std::string> Grund{};

    ORVANE_DATENSATZ(Weitergabe, Nr, Projekt, Schluessel, Datei, Von, An, Groesse, Sha256, Zustand, Zeit, Grund)
};

}  // namespace orvane::modell
