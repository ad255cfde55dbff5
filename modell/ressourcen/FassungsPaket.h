#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// One uploaded release package of the system's own programs.
struct FassungsPaket {
    // Four-part release number.
    std::string Fassung{};
    // Platform identifier such as "win-x64".
    std::string Rid{};
    std::int64_t Groesse = 0;
    // Lower-case hexadecimal SHA-256 of the package.
    std::string Sha256{};
    std::string Signatur{};
    plattform::DatumZeit Hochgeladen{};

    ORVANE_DATENSATZ(FassungsPaket, Fassung, Rid, Groesse, Sha256, Signatur, Hochgeladen)
};

}  // namespace orvane::modell
