#pragma once

// One run of the Claude Code command line as tool care uses it: the program found by the finder
// (or "claude"), the user's profile folder as working folder, standard output and exit code, and
// a time limit of its own on top of the caller's token. A limit that runs out raises
// AbbruchFehler with `Zeitueberschreitung` set; the caller's own cancellation passes unchanged.

#include <chrono>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "helfer/auftraege/ProzessStarter.h"

namespace orvane::helfer {

using ProgrammFinder = std::function<std::string(std::string_view programm)>;

class Claudeaufruf {
public:
    static Prozessausgabe Laufe(const ProzessLaeufer& starter, const ProgrammFinder& finder,
                                const std::vector<std::string>& argumente, std::chrono::seconds limit,
                                std::stop_token stop);
    // The user's profile folder, or the account's own temporary folder when there is none (never
    // the shared one): where outside programs of tool care run.
    static std::filesystem::path Arbeitsordner();
    // "claude " and the arguments joined by blanks, as messages name a call.
    static std::string Befehl(const std::vector<std::string>& argumente);
};

}  // namespace orvane::helfer
