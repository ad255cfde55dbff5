#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The answer to creating an invitation. Part of the JSON form only.
struct EinladungNeu {
    std::string Id{};
    std::string Code{};
    // The invitation link; its fragment is the code.
    std::string Link{};

    ORVANE_DATENSATZ(EinladungNeu, Id, Code, Link)
    ORVANE_VERDECKT(Code, Link)
};

}  // namespace orvane::modell
