#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One computer check of the tool catalogue.
struct PruefEintrag {
    std::string Name{};
    std::string Anzeige{};
    // Per system name: the check command, program first; never empty.
    Tabelle<Liste<std::string>> Befehl{};
    // The check runs inside a check-out of the repository.
    bool ImRepo = false;
    // A catalogue tool without which the check is skipped.
    std::optional<std::string> NurMit{};
    // Added to the result text of a failed check.
    std::optional<std::string> Hinweis{};
    // Per system name: the command that fixes a failed check; null when none is given.
    Tabelle<Liste<std::string>> Beheben{};

    ORVANE_DATENSATZ(PruefEintrag, Name, Anzeige, Befehl, ImRepo, NurMit, Hinweis, Beheben)
};

}  // namespace orvane::modell
