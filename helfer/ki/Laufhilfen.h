#pragma once

// Small pieces that the review, release, roadmap and branch runs share.

#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "helfer/auftraege/ProzessStarter.h"

namespace orvane::helfer::laufhilfen {

// git -C <ordner> <argumente> in the folder; exit code and standard output and error, since the
// runs quote git's complaints in their messages.
inline Prozessausgabe Git(const std::filesystem::path& ordner, std::vector<std::string> argumente,
                          std::stop_token stop) {
    argumente.insert(argumente.begin(), {"-C", ordner.string()});
    return ProzessStarter::LaufeMitFehlernAsync("git", argumente, ordner, std::move(stop));
}

inline std::string Verbunden(const std::vector<std::string>& teile, std::string_view trenner) {
    std::string text;
    for (const auto& teil : teile) {
        if (!text.empty()) text += trenner;
        text += teil;
    }
    return text;
}

// A hash as the texts show it.
inline std::string KurzerCommit(const std::string& hash) { return hash.substr(0, 10); }

// Removes a folder or file with everything in it; failures are left alone.
inline void Weg(const std::filesystem::path& pfad) {
    std::error_code fehler;
    std::filesystem::remove_all(pfad, fehler);
}

}  // namespace orvane::helfer::laufhilfen
