#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modell/bau/ReviewAuftrag.h"

namespace orvane::modell {

// The review of a task's work: the reviewer's answer, the allowed test command and the commit
// message. Pure functions of their arguments.
class Reviews {
public:
    static constexpr std::array<std::string_view, 3> Urteile{"übernommen", "nachgebessert", "neu gemacht"};
    // The standard test the review runs before the task's own test command.
    static constexpr std::string_view StandardProgramm = "dotnet";
    static constexpr std::array<std::string_view, 2> StandardArgumente{"test", "Build/tests/Orvane.Build.Tests"};

    struct Antwort {
        std::string Urteil;
        std::string Begruendung;
        std::string Betreff;
    };

    // Reads the lines "Urteil:", "Begründung:" and "Betreff:" (a later line of a kind replaces
    // an earlier one). An unknown or missing verdict gives "nachgebessert"; the reason and the
    // subject are cut to 200 characters; without a subject the fallback stays unchanged.
    static Antwort Lies(std::optional<std::string_view> antwort, std::string_view ersatzBetreff);

    // The arguments for "dotnet" of an allowed test command "dotnet test <path>" or
    // "dotnet test <path> --filter <filter>"; nothing for any other text.
    static std::optional<std::vector<std::string>> Pruefbefehl(std::optional<std::string_view> befehl);

    static std::string Commitnachricht(const ReviewAuftrag& auftrag, std::string_view urteil,
                                       std::string_view begruendung, std::string_view betreff, std::int64_t review);

    // Line feeds and carriage returns become blanks, the text is trimmed, leading "-" are
    // dropped and it is trimmed again.
    static std::string Betreffzeile(std::string_view text);
};

}  // namespace orvane::modell
