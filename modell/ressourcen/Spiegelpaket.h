#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One package to load into the package mirror of a foreign build. Only built in memory.
struct Spiegelpaket {
    // The mirror section and registry: "nuget", "npm" or "crates"; also the sub-folder's name.
    std::string Quelle{};
    // Name and version as the lock file spells them; an npm entry without a version has "".
    std::string Name{};
    std::string Fassung{};
    // HTTPS address the package file is loaded from.
    std::string Url{};
    // "sha512" or "sha256"; "" when no digest is known.
    std::string HashArt{};
    // Expected digest in lower-case hexadecimal; "" when none is known.
    std::string Hash{};
    // File name inside the mirror section.
    std::string Datei{};

    ORVANE_DATENSATZ(Spiegelpaket, Quelle, Name, Fassung, Url, HashArt, Hash, Datei)
};

}  // namespace orvane::modell
