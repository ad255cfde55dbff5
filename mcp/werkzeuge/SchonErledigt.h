#pragma once

// Whether a task was done on the main branch already: the roadmap on origin/main marks it done
// (certain), or a recent commit on origin/main names its identifier (a hint only).
//
// Before looking, origin main is fetched, at most once a minute per repository folder (folders
// compared ignoring letter case). The memo of started fetches lives for the process; its clock can
// be replaced for tests. Any git failure counts as no information.

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "modell/arbeit/Aufgabe.h"

namespace orvane::mcp {

struct Erledigtbefund {
    bool Erledigt = false;
    std::optional<std::string> Beleg{};
    // Only roadmap evidence is certain.
    bool Sicher = false;
};

class SchonErledigt {
public:
    static constexpr std::chrono::seconds Holfrist{20};
    static constexpr std::chrono::seconds Holabstand{60};
    static constexpr std::chrono::seconds Lesefrist{5};

    using Uhrfunktion = std::function<std::chrono::steady_clock::time_point()>;

    static Erledigtbefund PruefeAsync(const std::optional<std::string>& wurzel, const modell::Aufgabe* aufgabe,
                                      std::string_view kennung, std::stop_token stop = {});
    // Fetches origin main unless a fetch for the folder started less than a minute ago.
    static void HoleAsync(const std::string& wurzel);
    static bool InRoadmap(std::string_view text, const modell::Aufgabe& aufgabe);
    // The first "<hash> <subject>" line whose subject names the identifier as a whole word.
    static std::optional<std::string> AusCommits(std::optional<std::string_view> log, std::string_view kennung);

    // For tests: the clock of the memo (none: the steady clock) and a fresh memo.
    static void SetzeUhr(Uhrfunktion uhr);
    static void VergissAbrufe();
};

}  // namespace orvane::mcp
