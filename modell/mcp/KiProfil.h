#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// What the system knows of one AI agent: its rank (lower is preferred), whether it takes work
// orders, and the model name patterns it prefers for heavy and for light orders.
struct KiProfil {
    std::string Ki{};
    std::int32_t Rang = 0;
    bool Arbeit = false;
    Liste<std::string> ModelleSchwer{};
    Liste<std::string> ModelleLeicht{};
    std::string Staerke{};

    ORVANE_DATENSATZ(KiProfil, Ki, Rang, Arbeit, ModelleSchwer, ModelleLeicht, Staerke)
};

}  // namespace orvane::modell
