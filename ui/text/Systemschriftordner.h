#pragma once

// Where the installed fonts of a system lie: per system kind, from environment variables and
// the user's home folder. Kinds: 1 Windows, 2 Linux and other XDG systems, 3 macOS, 4 iOS,
// 5 Android; any other kind has no folders.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::ui {

class Systemschriftordner {
public:
    using Umgebung = std::function<std::optional<std::string>(const std::string&)>;
    using Lister = std::function<std::vector<std::string>(const std::string&)>;

    static std::int32_t Aktuelle();
    // The existing font folders of the running system, in search order.
    static std::vector<std::string> Ermittle();
    // Candidate folders, existing or not. `heim` empty drops the home-based folders; a missing
    // `umgebung` or `heim` fails naming it.
    static std::vector<std::string> Fuer(std::int32_t art, const Umgebung& umgebung, const std::optional<std::string>& heim,
                                         const Lister& lister);
    // Full paths of the sub-folders; empty when the folder is missing or cannot be listed.
    static std::vector<std::string> Unterordner(const std::string& ordner);
};

}  // namespace orvane::ui
