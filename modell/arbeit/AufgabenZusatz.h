#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <utility>
#include <vector>

#include "modell/Datensatz.h"
#include "modell/arbeit/Aufgabe.h"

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

    // For the coordination tools (AufgabenZusatzTexte.cpp).
    //
    // The identifiers a text names (known ones, titles, identifier-shaped words) and the parts
    // that name nothing, both in order.
    static std::pair<std::vector<std::string>, std::vector<std::string>> KennungenAus(
        std::optional<std::string_view> text, const std::vector<Aufgabe>& aufgaben);
    // Not empty, with a dot but none at either end or twice in a row, only letters, digits, "-",
    // "." and "_".
    static bool SiehtAusWieKennung(std::string_view text);
    // (kept, removed); "alle" removes everything.
    static std::pair<std::vector<std::string>, std::vector<std::string>> OhneEntfernte(
        const std::vector<std::string>& braucht, std::optional<std::string_view> text);
    static std::string Text(const AufgabenZusatz& zusatz);
};

}  // namespace orvane::modell
