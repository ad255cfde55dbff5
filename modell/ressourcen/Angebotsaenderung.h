#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Werkzeugangebot.h"
#include "modell/ressourcen/Werkzeugquelle.h"

namespace orvane::modell {

// A client's change of an offer: either a whole offer (added or replacing the one of that name)
// or one source (added, corrected for its platform, or removed).
struct Angebotsaenderung {
    std::string Name{};
    std::optional<Werkzeugangebot> Angebot{};
    std::optional<Werkzeugquelle> Quelle{};
    // Removes the offer's source for the platform of `Quelle`; its other fields carry no meaning.
    bool QuelleEntfernen = false;

    ORVANE_DATENSATZ(Angebotsaenderung, Name, Angebot, Quelle, QuelleEntfernen)
};

}  // namespace orvane::modell
