#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The security part of an AI job input.
struct SecurityAuftrag {
    // Named in the run's status texts ("Sicherheitsprüfung " followed by it).
    std::string Kennung{};
    // A top-level folder of the repository.
    std::string Bereich{};
    Liste<std::string> Pfade{};
    // The commit since which the changes are examined.
    std::optional<std::string> SeitCommit{};

    ORVANE_DATENSATZ(SecurityAuftrag, Kennung, Bereich, Pfade, SeitCommit)
};

}  // namespace orvane::modell
