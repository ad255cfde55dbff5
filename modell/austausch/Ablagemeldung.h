#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The registration of one stored file, sent for a project.
struct Ablagemeldung {
    std::string Schluessel{};
    std::string Datei{};
    // The sender's own name.
    std::string Rechner{};
    std::int64_t Groesse = 0;
    // Computed while copying the file into the store.
    std::string Sha256{};
    // Days to keep the file; the tools show 30 when there is none.
    std::optional<std::int32_t> Tage{};
    std::optional<std::string> Fassung{};
    std::optional<std::string> Produkt{};

    ORVANE_DATENSATZ(Ablagemeldung, Schluessel, Datei, Rechner, Groesse, Sha256, Tage, Fassung, Produkt)
};

}  // namespace orvane::modell
