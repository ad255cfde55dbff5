#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::modell {

// The identifier forms of the work items that the system enters itself: a fixed prefix followed
// by a decimal number ("SW.12"), and for tasks the area (and stage) they stand in. Roadmap tasks
// carry the dotted identifiers of their roadmap rows instead.
struct Aufgabenkennungen {
    // Operator orders.
    static constexpr std::string_view Auftrag = "A.";
    // Tasks from approved error reports of external reporters.
    static constexpr std::string_view Fehlermeldung = "FM.";
    // Wishes; "SW.0" is the entry naming the chat that receives them.
    static constexpr std::string_view Wunsch = "SW.";
    static constexpr std::string_view WunschBereich = "Wunsch";
    // Code faults that an agent reports.
    static constexpr std::string_view BugFix = "BF.";
    static constexpr std::string_view BugFixBereich = "BugFix";
    // Tasks that resolve a wait.
    static constexpr std::string_view Aufloesung = "AU.";
    static constexpr std::string_view AufloesungBereich = "Aufloesung";

    // Prefix followed by the number in decimal digits: Kennung(Wunsch, 12) is "SW.12".
    static std::string Kennung(std::string_view praefix, std::int64_t nummer) {
        return std::string(praefix) + std::to_string(nummer);
    }
};

}  // namespace orvane::modell
