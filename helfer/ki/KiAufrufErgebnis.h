#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::helfer {

// The outcome of one AI call inside an order. An aborted order comes back without answer and
// description; callers then skip their uploads and final reports.
struct KiAufrufErgebnis {
    bool Abgeschlossen = false;
    std::optional<std::string> Antwort{};
    std::optional<std::string> Beschreibung{};

    ORVANE_DATENSATZ(KiAufrufErgebnis, Abgeschlossen, Antwort, Beschreibung)
};

}  // namespace orvane::helfer
