#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The central service's answer to an admission request.
struct AufnahmeQuittung {
    std::string Id{};
    // The pick-up secret that the setup program presents when it asks for the outcome.
    std::string Abholung{};
    // The short check code that the user reads out and the approver compares ("W4H-9TM").
    std::string Code{};

    ORVANE_DATENSATZ(AufnahmeQuittung, Id, Abholung, Code)
    ORVANE_VERDECKT(Abholung)
};

}  // namespace orvane::modell
