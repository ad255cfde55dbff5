#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The outcome of a review run.
struct ReviewErgebnis {
    // "übernommen", "nachgebessert" or "neu gemacht".
    std::string Urteil{};
    // At most 200 characters, or "ohne Begründung".
    std::string Begruendung{};
    // The commit pushed to main; null when the review committed nothing.
    std::optional<std::string> Commit{};

    ORVANE_DATENSATZ(ReviewErgebnis, Urteil, Begruendung, Commit)
};

}  // namespace orvane::modell
