#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The release the central service wants this computer to run.
struct FassungsAuftrag {
    std::string Fassung{};
    // Lower-case SHA-256 of what `Url` delivers.
    std::string Sha256{};
    // Base64 signature over release number, platform and that digest.
    std::string Signatur{};
    std::string Url{};
    // Taken over file by file through its manifest instead of as one package.
    bool Einzeldateien = false;

    ORVANE_DATENSATZ(FassungsAuftrag, Fassung, Sha256, Signatur, Url, Einzeldateien)
};

}  // namespace orvane::modell
