#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/AufnahmeStand.h"

namespace orvane::modell {

// The outcome of an admission request as the setup program fetches it. The key is present only in
// the one answer that hands it out; a later pick-up in Abgeholt carries none.
struct AufnahmeAbholung {
    AufnahmeStand Stand{};
    std::optional<std::string> Schluessel{};
    // Why the request was rejected or expired.
    std::optional<std::string> Grund{};
    // The projects the key may use.
    Liste<std::string> Projekte{};

    ORVANE_DATENSATZ(AufnahmeAbholung, Stand, Schluessel, Grund, Projekte)
    ORVANE_VERDECKT(Schluessel)
};

}  // namespace orvane::modell
