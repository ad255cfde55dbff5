/*
 * Provides the bit set in which BarriereKnoten::Unterschiede collects its result, and the
 * operators to join, remove and test groups.
 */
#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

// Flags: which property groups of a node changed.
enum class BarriereEigenschaft : std::uint16_t {
    Keine = 0, Rolle = 1, Name = 2, Hilfetext = 4, Zustand = 8, Wert = 16, Umschalten = 32, Klappen = 64,
    Bereich = 128, Bildlauf = 256, Text = 512, Rechteck = 1024, Satz = 2048, Auswahl = 4096
};

std::string WertName(BarriereEigenschaft bits);

constexpr BarriereEigenschaft operator|(BarriereEigenschaft a, BarriereEigenschaft b) {
    return static_cast<BarriereEigenschaft>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
// Keeps the bits of menge that are not in weg: Name and Wert together are 18, and without Wert 2
// remains.
constexpr BarriereEigenschaft Ohne(BarriereEigenschaft menge, BarriereEigenschaft weg) {
    return static_cast<BarriereEigenschaft>(static_cast<std::uint16_t>(menge) & ~static_cast<std::uint16_t>(weg));
}
// One shared bit is enough, so a combined second argument asks for any of its groups; Keine always
// gives false.
constexpr bool Hat(BarriereEigenschaft menge, BarriereEigenschaft e) {
    return (static_cast<std::uint16_t>(menge) & static_cast<std::uint16_t>(e)) != 0;
}

}  // namespace orvane::ui
