#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// An image uploaded with a new order or a change; its bytes travel as Base64.
struct AuftragsbildEingang {
    std::string Name{};
    // Media type, when the uploader knows it.
    std::optional<std::string> Typ{};
    Bytes Daten{};

    ORVANE_DATENSATZ(AuftragsbildEingang, Name, Typ, Daten)
};

}  // namespace orvane::modell
