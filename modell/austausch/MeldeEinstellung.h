#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The three reporting settings of one reporter key.
struct MeldeEinstellung {
    std::optional<std::string> Prioritaet{};
    bool AutoFreigabe = false;
    std::optional<std::string> Bereich{};

    ORVANE_DATENSATZ(MeldeEinstellung, Prioritaet, AutoFreigabe, Bereich)
};

}  // namespace orvane::modell
