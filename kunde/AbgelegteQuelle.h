#pragma once

#include <cstdint>
#include <string>

#include "plattform/Datensatz.h"

namespace orvane::kunde {

// A sealed foreign-build source in this computer's store, as `Fremdquelle::AblegenAsync` left it.
struct AbgelegteQuelle {
    // "fremdbau-" and 16 lower-case hexadecimal digits.
    std::string Schluessel{};
    // Of the sealed file.
    std::string Sha256{};
    std::int64_t Groesse = 0;
    // Files packed from the source folder and their summed length before compression.
    std::int32_t Dateien = 0;
    std::int64_t Klartext = 0;

    ORVANE_DATENSATZ(AbgelegteQuelle, Schluessel, Sha256, Groesse, Dateien, Klartext)
};

// A sealed signing key in the store.
struct AbgelegterSchluessel {
    std::string Schluessel{};
    std::string Sha256{};
    std::int64_t Groesse = 0;

    ORVANE_DATENSATZ(AbgelegterSchluessel, Schluessel, Sha256, Groesse)
};

}  // namespace orvane::kunde
