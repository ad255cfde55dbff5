#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// What checking an offer's sources found for one platform.
struct Werkzeugfund {
    std::string Plattform{};
    // The newest version found.
    std::optional<std::string> Fassung{};
    std::optional<std::string> Download{};
    // Hexadecimal digest of the download: 64 digits (SHA-256) or 128 (SHA-512). Carried as it
    // came; the archive installer refuses other lengths.
    std::optional<std::string> Pruefsumme{};
    plattform::DatumZeit Zeit{};
    // Error text of the last check; null when it succeeded.
    std::optional<std::string> Fehler{};

    ORVANE_DATENSATZ(Werkzeugfund, Plattform, Fassung, Download, Pruefsumme, Zeit, Fehler)
};

}  // namespace orvane::modell
