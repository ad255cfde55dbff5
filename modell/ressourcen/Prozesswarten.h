#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::modell {

// The rules behind ProzessStand: which texts are acceptable process names, and whether a process
// of a name runs on this computer.
class Prozesswarten {
public:
    static constexpr std::size_t NameHoechstens = 100;

    // Trimmed, a trailing ".exe" in any letter case removed; null unless 1 to 100 characters of
    // ASCII letters, digits, "-", "." and "_" remain.
    static std::optional<std::string> Name(const std::optional<std::string>& text);
};

}  // namespace orvane::modell
