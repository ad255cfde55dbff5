#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// A step of a registered release: delivering, or created (or aborted).
struct VersionsSchritt {
    std::string Projekt{};
    std::string Produkt{};
    // The session that registered the release.
    std::string Sitzung{};
    // The state of the created release, tag or hash.
    std::optional<std::string> Commit{};
    // Nothing was tagged.
    bool Abgebrochen = false;
    // Only to record a release that was tagged already; Commit is then given too.
    std::optional<std::string> Nummer{};

    ORVANE_DATENSATZ(VersionsSchritt, Projekt, Produkt, Sitzung, Commit, Abgebrochen, Nummer)
};

}  // namespace orvane::modell
