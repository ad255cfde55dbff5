#pragma once

// Task identifiers of a project: their normal form, the identifiers a roadmap already uses, and
// the next free identifier of a stage or wish number, so that agents never guess one.
//
// A stage (27, 4, M30, SW) has number children (27.4, SW.31) and, when it ends in a digit, letter
// children (4r). Identifiers compare ordinally and case-sensitively.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::modell {

class Kennungsvergabe {
public:
    // A wish identifier inside free text: SW, a dot and 1 to 6 digits standing on their own.
    static constexpr std::string_view Wunschkennung = R"((?<![\p{L}\p{N}_.])SW\.(\d{1,6})(?!\d))";
    // A counter suffix such as " (2)" at the end of an identifier.
    static constexpr std::string_view Zusatz = R"(\s+\(\d+\)$)";
    static constexpr std::string_view Buchstabenkennung = R"(^\d+[a-z]$)";
    static constexpr std::string_view Nummernkennung = R"(^[^.\s]+\.\d+$)";

    // Trimmed, without counter suffix, and without a leading "<bereich>." when something follows.
    static std::string Kern(std::string_view kennung, std::string_view bereich);
    static bool Gleich(std::string_view a, std::string_view b, std::string_view bereich);
    // Every first-column word of the roadmap's table rows (a superset of the identifiers in use),
    // then the identifiers of the tasks the roadmap reader finds. Duplicates stay.
    static std::vector<std::string> AusRoadmap(std::string_view markdown, const std::string& projekt,
                                               const std::string& bereich);
    // The next free identifier below `etappe`, given all identifiers in use; null when the stage
    // cannot be a base (empty, over 20 characters, white space, "/" or "|") or no free number
    // was found within 1,000 tries.
    static std::optional<std::string> Naechste(const std::vector<std::string>& bekannt, std::string_view bereich,
                                               std::optional<std::string_view> etappe);
    // The highest wish number named in the texts plus one; null texts are skipped.
    static std::int64_t NaechsteWunschnummer(const std::vector<std::optional<std::string>>& texte);
};

}  // namespace orvane::modell
