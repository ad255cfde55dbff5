#pragma once

#include <cstdint>
#include <string>

#include "plattform/Datensatz.h"

namespace orvane::ui {

// One misspelt word of a checked text; positions count UTF-16 code units.
struct Rechtschreibfehler {
    std::int32_t Start = 0;
    std::int32_t Laenge = 0;
    std::string Wort;
    ORVANE_DATENSATZ(Rechtschreibfehler, Start, Laenge, Wort)
};

}  // namespace orvane::ui
