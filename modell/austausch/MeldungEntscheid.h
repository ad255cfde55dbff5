#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// A decision on a report, made on the central service's board.
struct MeldungEntscheid {
    std::string Art{};
    std::optional<std::string> Bereich{};
    std::optional<std::string> Etappe{};
    std::optional<std::string> Titel{};
    std::optional<std::string> Kennung{};
    std::optional<std::string> Antwort{};

    ORVANE_DATENSATZ(MeldungEntscheid, Art, Bereich, Etappe, Titel, Kennung, Antwort)
};

}  // namespace orvane::modell
