#pragma once

#include <optional>
#include <string>

namespace orvane::ui {

class Dateiauswahlhilfe {
public:
    static constexpr std::size_t Hoechstlaenge = 4096;

    // The folder a picker may open in: an absolute POSIX path of at most 4096 UTF-16 units,
    // normalised lexically ("." and ".." resolved, repeated separators joined). None for null,
    // blank, relative, overlong or malformed paths (invalid UTF-8, a NUL character); never throws.
    static std::optional<std::string> Startpfad(const std::optional<std::string>& pfad);
};

}  // namespace orvane::ui
