#pragma once

// "installiert.txt" in the system-wide tools folder: the tool versions the installer put there,
// one "<tool> <version>" line each. The installer keeps it; the helper reads it to tell the
// system's own system-wide installs from others.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::werkzeugwege {

struct Installiertliste {
    static constexpr std::string_view Datei = "installiert.txt";

    // The valid, distinct (tool, version) lines in `ordner`, in file order; a missing or
    // unreadable file gives none.
    static std::vector<std::pair<std::string, std::string>> Lies(const std::filesystem::path& ordner);
    // The file's new content with `werkzeug` `fassung` added at the end (`installiert`) or
    // removed; the caller writes it.
    static std::string Vermerkt(const std::filesystem::path& ordner, std::string_view werkzeug,
                                std::string_view fassung, bool installiert);
};

}  // namespace orvane::werkzeugwege
