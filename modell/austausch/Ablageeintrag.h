#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One stored file on one computer, as the central service lists it.
struct Ablageeintrag {
    std::string Projekt{};
    std::string Schluessel{};
    // The file's path below the key, "/" as separator (rule Ablageregeln::GueltigeDatei).
    std::string Datei{};
    // The computer whose store holds this copy.
    std::string Rechner{};
    std::int64_t Groesse = 0;
    std::string Sha256{};
    plattform::DatumZeit Zeit{};
    std::optional<plattform::DatumZeit> Bis{};
    std::optional<std::string> Fassung{};
    std::optional<std::string> Produkt{};
    // Expired or removed: the holding helper deletes its copy, then the entry for good.
    bool Abgelaufen = false;

    ORVANE_DATENSATZ(Ablageeintrag, Projekt, Schluessel, Datei, Rechner, Groesse, Sha256, Zeit, Bis, Fassung,
                     Produkt, Abgelaufen)
};

}  // namespace orvane::modell
