#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plattform/Datensatz.h"
#include "ui/controls/CodeArt.h"

namespace orvane::ui {

struct CodeAbschnitt {
    std::int32_t Anfang = 0;
    std::int32_t Laenge = 0;
    CodeArt Art = CodeArt::Text;
    ORVANE_DATENSATZ(CodeAbschnitt, Anfang, Laenge, Art)
};

}  // namespace orvane::ui
