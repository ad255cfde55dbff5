#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The additions of a task: its done-condition and what it needs first.
struct AufgabenZusatz {
    std::string Projekt{};
    std::string Kennung{};
    std::optional<std::string> Fertig{};
    // Identifiers of the tasks that must be done before this one, in the order given.
    Liste<std::string> Braucht{};

    ORVANE_DATENSATZ(AufgabenZusatz, Projekt, Kennung, Fertig, Braucht)

    // The identifiers named in a prerequisite text: split at ',', ';' and blanks, trimmed, lone
    // dashes ("-", "–") dropped, repeats dropped (letter case counts), first occurrence kept.
    static Liste<std::string> BrauchtAus(const std::optional<std::string>& text);
};

}  // namespace orvane::modell
