#pragma once

// Advice for a starting chat from the git state of its folder: a chat in the main checkout is
// told to make its own worktree first, and a branch with old commits that exist only here is
// pointed out before they get lost. Holds no state.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/Zeit.h"

namespace orvane::helfer {

class Startrat {
public:
    using GitAbfrage = std::function<std::optional<std::string>(const std::string& ordner,
                                                                const std::vector<std::string>& argumente)>;
    static constexpr std::int64_t AltSekunden = 86'400;

    // Empty `git`: `GitInfo::GitAsync`.
    static std::optional<std::string> RatAsync(const std::string& ordner, const std::string& sitzung,
                                               const plattform::DatumZeit& jetzt, const GitAbfrage& git = {});
    // Same folder: "\" read as "/", trailing "/" dropped, letter case ignored.
    static bool Gleich(std::string_view a, std::string_view b);
};

}  // namespace orvane::helfer
