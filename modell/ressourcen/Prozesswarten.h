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

    // Whether at least one living process of the normalised name runs on this computer (the
    // name compared as the process list compares it, ASCII letters without regard to case). A
    // process list that cannot be read counts as running: a program whose state cannot be seen
    // is treated as alive.
    static bool Laeuft(std::string_view name);

    // "prozess:<name>@<rechner> · <hinweis>", the reference of a process wait (ProzesswartenVerweis.cpp).
    static std::string Verweis(std::string_view name, std::string_view rechner, std::string_view hinweis);
};

}  // namespace orvane::modell
