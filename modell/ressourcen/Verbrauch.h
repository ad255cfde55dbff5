#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// One usage entry.
struct Verbrauch {
    std::string Ki{};
    std::string Modell{};
    std::string Art{};
    std::int64_t Menge = 0;
    plattform::DatumZeit Zeit{};
    // Number of the AI run it belongs to.
    std::optional<std::int64_t> Lauf{};
    std::string Aufwand{};

    ORVANE_DATENSATZ(Verbrauch, Ki, Modell, Art, Menge, Zeit, Lauf, Aufwand)
};

}  // namespace orvane::modell
