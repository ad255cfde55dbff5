#pragma once

// One axis of a variable font's fvar table, its values in user units.

#include <string>

#include "plattform/Datensatz.h"

namespace orvane::schriften {

struct VariationAxis {
    std::string Tag{};
    double Min = 0;
    double Default = 0;
    double Max = 0;

    ORVANE_DATENSATZ(VariationAxis, Tag, Min, Default, Max)
};

}  // namespace orvane::schriften
