#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

// Text attributes of a terminal cell, a flag set.
enum class TerminalMerkmal : std::uint16_t {
    Keine = 0, Fett = 1, Blass = 2, Kursiv = 4, Unterstrichen = 8, Blinkend = 16, Umgekehrt = 32, Verborgen = 64,
    Durchgestrichen = 128
};

constexpr TerminalMerkmal operator|(TerminalMerkmal a, TerminalMerkmal b) {
    return static_cast<TerminalMerkmal>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}

// The set flags joined by ", " in bit order ("Fett, Kursiv"); "Keine" for none.
std::string WertName(TerminalMerkmal m);

}  // namespace orvane::ui
