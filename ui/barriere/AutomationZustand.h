#pragma once

#include <cstdint>

namespace orvane::ui {

// Flags. Readers ignore the three lowest bits of stored data: the peer computes them.
enum class AutomationZustand : std::uint16_t {
    Keiner = 0, Aktiv = 1, Fokussierbar = 2, Fokussiert = 4, Ausgewaehlt = 8, Angekreuzt = 16, Unbestimmt = 32,
    Aufgeklappt = 64, Schreibgeschuetzt = 128, Mehrzeilig = 256, Mehrfachauswahl = 512, HatPopup = 1024,
    Editierbar = 2048
};

constexpr AutomationZustand operator|(AutomationZustand a, AutomationZustand b) {
    return static_cast<AutomationZustand>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr bool Hat(AutomationZustand menge, AutomationZustand z) {
    return (static_cast<std::uint16_t>(menge) & static_cast<std::uint16_t>(z)) != 0;
}

}  // namespace orvane::ui
