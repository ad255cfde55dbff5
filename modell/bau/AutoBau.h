#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// Builds that an external reporter's key starts without the operator; the central service
// evaluates it.
struct AutoBau {
    std::int32_t JeTag = 3;
    Liste<std::string> Ziele{};
    // Size in megabytes.
    std::int32_t MB = 50;

    ORVANE_DATENSATZ(AutoBau, JeTag, Ziele, MB)
};

}  // namespace orvane::modell
