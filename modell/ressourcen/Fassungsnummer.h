#pragma once

// Release numbers: four groups of one to nine decimal digits separated by dots (2.3.0.138), each
// group a non-negative 32-bit number, ordered group by group (2.10.0.0 is newer than 2.9.0.0).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvane::modell {

class Fassungsnummer {
public:
    static bool Gueltig(std::optional<std::string_view> text);
    // Negative, zero or positive as `a` is older than, equal to or newer than `b`. Both must be
    // valid; an invalid one raises FormatFehler.
    static int Vergleiche(std::string_view a, std::string_view b);

    // The shared comparer wherever release numbers are sorted.
    struct Kleiner {
        bool operator()(std::string_view a, std::string_view b) const { return Vergleiche(a, b) < 0; }
    };

private:
    static std::optional<std::array<std::uint32_t, 4>> Teile(std::string_view text);
};

}  // namespace orvane::modell
