/*
 * Parses release numbers strictly and compares them. Teile is the one parser behind both public
 * methods, so whatever Gueltig accepts, Vergleiche can compare.
 */
#include "modell/ressourcen/Fassungsnummer.h"

#include <string>

#include "plattform/Fehler.h"

namespace orvane::modell {

std::optional<std::array<std::uint32_t, 4>> Fassungsnummer::Teile(std::string_view text) {
    std::array<std::uint32_t, 4> teile{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != '.') return std::nullopt;
            ++pos;
        }
        std::size_t anfang = pos;
        std::uint64_t wert = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            wert = wert * 10 + static_cast<std::uint64_t>(text[pos] - '0');
            ++pos;
            // Stopping at the tenth digit keeps wert from overflowing; it also refuses 0000000001,
            // whose value would fit.
            if (pos - anfang > 9) return std::nullopt;
        }
        if (pos == anfang || wert > 2147483647u) return std::nullopt;
        teile[i] = static_cast<std::uint32_t>(wert);
    }
    // Refuses a rest such as a fifth group or "-beta".
    if (pos != text.size()) return std::nullopt;
    return teile;
}

bool Fassungsnummer::Gueltig(std::optional<std::string_view> text) { return text && Teile(*text).has_value(); }

int Fassungsnummer::Vergleiche(std::string_view a, std::string_view b) {
    auto x = Teile(a);
    auto y = Teile(b);
    if (!x) throw plattform::FormatFehler("Keine Fassungsnummer: " + std::string(a));
    if (!y) throw plattform::FormatFehler("Keine Fassungsnummer: " + std::string(b));
    for (std::size_t i = 0; i < 4; ++i)
        if ((*x)[i] != (*y)[i]) return (*x)[i] < (*y)[i] ? -1 : 1;
    return 0;
}

}  // namespace orvane::modell
