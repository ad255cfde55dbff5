#pragma once

// A roadmap file of a worktree read and rewritten in place: UTF-8, with its byte-order mark kept
// exactly when it had one. The worktree may hold what an agent or a branch put there, so the file
// is reached through the worktree's folder handle without following a link (a link is no roadmap
// of the tree) and rewritten by replacing it, never written through. Read and write failures
// pass to the caller.

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "plattform/Schreibordner.h"

namespace orvane::helfer {

class Roadmapdatei {
public:
    // Returns the new text, or none to leave the file as it is.
    using Aenderung = std::function<std::optional<std::string>(const std::string& text)>;

    // The whole file `datei` of `ordner` without a leading byte-order mark; none when no regular
    // file stands there.
    static std::optional<std::string> LiesAsync(const plattform::Schreibordner& ordner,
                                                const std::filesystem::path& datei, std::stop_token stop = {});
    // Writes the change back when it differs from the text; true when it did, false also when no
    // regular file stands there.
    static bool NachtragenAsync(const plattform::Schreibordner& ordner, const std::filesystem::path& datei,
                                const Aenderung& aenderung, std::stop_token stop = {});
};

}  // namespace orvane::helfer
