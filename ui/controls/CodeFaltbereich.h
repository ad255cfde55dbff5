#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plattform/Datensatz.h"

namespace orvane::ui {

struct CodeFaltbereich {
    std::int32_t ErsteZeile = 0;
    std::int32_t LetzteZeile = 0;
    ORVANE_DATENSATZ(CodeFaltbereich, ErsteZeile, LetzteZeile)
};

}  // namespace orvane::ui
