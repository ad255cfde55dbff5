#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One file of a release as its manifest lists it.
struct ManifestDatei {
    // Relative to the release folder, "/" as separator.
    std::string Pfad{};
    std::string Sha256{};
    std::int64_t Groesse = 0;

    ORVANE_DATENSATZ(ManifestDatei, Pfad, Sha256, Groesse)
};

}  // namespace orvane::modell
