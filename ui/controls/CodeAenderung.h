#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plattform/Datensatz.h"

namespace orvane::ui {

// One change of code text: where, how much went and came, and what it did to the lines.
struct CodeAenderung {
    std::int32_t Von = 0;
    std::int32_t AltLaenge = 0;
    std::int32_t NeuLaenge = 0;
    std::int32_t ErsteZeile = 0;
    std::int32_t ZeilenDelta = 0;
    ORVANE_DATENSATZ(CodeAenderung, Von, AltLaenge, NeuLaenge, ErsteZeile, ZeilenDelta)
};

}  // namespace orvane::ui
