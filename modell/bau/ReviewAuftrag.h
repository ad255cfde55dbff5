#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The review order inside the input of a review job.
struct ReviewAuftrag {
    // The task's work run whose change set is reviewed.
    std::int64_t Arbeitslauf = 0;
    // The task's identifier; it opens the commit message.
    std::string Kennung{};
    // The commit subject when the reviewer gives none.
    std::string Titel{};
    // The done-when criterion; run by the review when it is an allowed test command.
    std::optional<std::string> Fertig{};
    std::optional<std::string> Roadmap{};
    // A security fix takes the security fixes' commit message.
    bool SecurityFix = false;

    ORVANE_DATENSATZ(ReviewAuftrag, Arbeitslauf, Kennung, Titel, Fertig, Roadmap, SecurityFix)
};

}  // namespace orvane::modell
