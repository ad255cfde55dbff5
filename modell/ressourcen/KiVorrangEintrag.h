#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One line of the ordered AI priority list: the first entry whose model an approved computer
// with free quota offers wins; entries for a theme go before the general ones.
struct KiVorrangEintrag {
    std::string Ki{};
    std::string Modell{};
    // Effort level by its German name.
    std::optional<std::string> Aufwand{};
    // Theme the entry is meant for; null for a general entry.
    std::optional<std::string> Fuer{};

    ORVANE_DATENSATZ(KiVorrangEintrag, Ki, Modell, Aufwand, Fuer)
};

}  // namespace orvane::modell
