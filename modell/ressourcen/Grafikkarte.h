#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One graphics adapter of a computer.
struct Grafikkarte {
    std::string Name{};
    // Its own video memory; null when unknown.
    std::optional<std::int64_t> SpeicherBytes{};

    ORVANE_DATENSATZ(Grafikkarte, Name, SpeicherBytes)
};

}  // namespace orvane::modell
