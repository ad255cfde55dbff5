#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plattform/Datensatz.h"

namespace orvane::ui {

struct CodeSuchOptionen {
    bool GrossKlein = false;
    bool GanzesWort = false;
    bool Regex = false;
    ORVANE_DATENSATZ(CodeSuchOptionen, GrossKlein, GanzesWort, Regex)
};

}  // namespace orvane::ui
