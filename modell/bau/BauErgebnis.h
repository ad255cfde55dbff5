#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One result file of a build order.
struct BauErgebnis {
    // Relative result name with "/" as separator; it always passes
    // Bauvorschriften::GueltigerErgebnisname.
    std::string Name{};
    std::int64_t Groesse = 0;
    // Lower-case hexadecimal.
    std::string Sha256{};
    // The central service no longer holds the file.
    bool Geloescht = false;

    ORVANE_DATENSATZ(BauErgebnis, Name, Groesse, Sha256, Geloescht)
};

}  // namespace orvane::modell
