#pragma once

// Finds a program by name in the folders of the search path; the bare name when there is none.
//
// On Windows the folders come from three PATH sources in this order: the process's own
// environment, then the machine's and the user's PATH from the registry (so programs installed
// after the helper started are found too); each is split at ";" with %NAME% references expanded,
// and the extensions of PATHEXT are tried. On Linux and macOS only the process's PATH counts,
// split at ":" without empty or relative pieces (never the current folder), no extension is
// added, and only regular files the user may execute match.
//
// The system is injectable (`Suchsystem`), so both forms run here.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/windows/Pfadregister.h"

namespace orvane::helfer {

struct Suchsystem {
    bool Windows = false;
    // An environment variable, none when not set.
    std::function<std::optional<std::string>(std::string_view)> Umgebung{};
    // Windows only; none: no registry values.
    const plattform::windows::Pfadregister* Register = nullptr;
    std::function<bool(const std::string&)> Existiert{};

    // This process on this machine.
    static Suchsystem Dieses();
};

class Programmsuche {
public:
    using Existenztest = std::function<bool(const std::string&)>;

    static std::string Finde(std::string_view name);
    static std::string Finde(std::string_view name, const Suchsystem& system);
    // The search itself: the first folder (trimmed, empty ones and repeats dropped) and extension
    // whose joined path the test accepts. A name that is empty or holds "/" or "\" is a path and
    // comes back unchanged.
    static std::string Finde(std::string_view name, const std::vector<std::string>& ordner,
                             const std::vector<std::string>& endungen, const Existenztest& existiert,
                             bool windows = false);

    static std::vector<std::string> Ordner();
    static std::vector<std::string> Ordner(const Suchsystem& system);
    static std::vector<std::string> Endungen(std::string_view name, const Suchsystem& system);
};

}  // namespace orvane::helfer
