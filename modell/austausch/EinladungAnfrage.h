#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The setup program's question what an invitation offers (POST <dienst>/einladung/info).
struct EinladungAnfrage {
    std::string Code{};
    // Null in every request that the setup program sends.
    std::optional<std::string> Rid{};

    ORVANE_DATENSATZ(EinladungAnfrage, Code, Rid)
    ORVANE_VERDECKT(Code)
};

}  // namespace orvane::modell
