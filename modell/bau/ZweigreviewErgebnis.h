#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The result the helper reports for a branch-review order.
struct ZweigreviewErgebnis {
    // "gut" or "mängel".
    std::string Urteil{};
    // Empty for "gut".
    Liste<std::string> Befunde{};
    std::optional<std::string> MergeCommit{};
    // The merge commit's subject, or a short reason such as "schon in main".
    std::optional<std::string> Betreff{};
    // The files changed by the merge.
    Liste<std::string> Dateien{};

    ORVANE_DATENSATZ(ZweigreviewErgebnis, Urteil, Befunde, MergeCommit, Betreff, Dateien)
};

}  // namespace orvane::modell
