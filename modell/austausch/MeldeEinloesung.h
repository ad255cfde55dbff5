#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// What the reporter program sends to redeem a reporter invitation.
struct MeldeEinloesung {
    // The invitation code in clear: a secret.
    std::string Code{};
    // The redeeming computer.
    std::string Rechner{};

    ORVANE_DATENSATZ(MeldeEinloesung, Code, Rechner)
    ORVANE_VERDECKT(Code)
};

}  // namespace orvane::modell
