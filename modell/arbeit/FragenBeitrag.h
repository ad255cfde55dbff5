#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// One contribution to a question: by a chat (Von is its name) or by the operator.
struct FragenBeitrag {
    std::string Von{};
    bool VonUlbo = false;
    std::string Text{};
    plattform::DatumZeit Zeit{};

    ORVANE_DATENSATZ(FragenBeitrag, Von, VonUlbo, Text, Zeit)
};

}  // namespace orvane::modell
