#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/WeitergabeZustand.h"

namespace orvane::modell {

// The fetching helper's report on a hand-over: Abgeholt once stored and checked, Fehler when it gave up.
struct WeitergabeMeldung {
    WeitergabeZustand Zustand{};
    std::optional<std::string> Grund{};

    ORVANE_DATENSATZ(WeitergabeMeldung, Zustand, Grund)
};

}  // namespace orvane::modell
