#pragma once

#include <cstdint>

namespace orvane::ui {

// Flags: the actions an element offers through its action handler.
enum class AutomationAktionen : std::uint8_t {
    Keine = 0, Ausloesen = 1, Umschalten = 2, AufZuklappen = 4, Auswaehlen = 8, WertSetzen = 16, Blaettern = 32
};

constexpr AutomationAktionen operator|(AutomationAktionen a, AutomationAktionen b) {
    return static_cast<AutomationAktionen>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Hat(AutomationAktionen menge, AutomationAktionen a) {
    return (static_cast<std::uint8_t>(menge) & static_cast<std::uint8_t>(a)) != 0;
}

}  // namespace orvane::ui
