#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plattform/Datensatz.h"

namespace orvane::ui {

// A terminal colour: the top byte of `Wert` is its kind (0 the default colour, 1 a palette
// index in the lowest byte, 2 an RGB value in the low 24 bits).
struct TerminalFarbe {
    std::uint32_t Wert = 0;

    bool IstVorgabe() const { return (Wert >> 24) == 0; }
    bool IstPalette() const { return (Wert >> 24) == 1; }
    bool IstRgb() const { return (Wert >> 24) == 2; }
    std::int32_t Index() const { return static_cast<std::int32_t>(Wert & 0xFF); }
    std::int32_t Rgb() const { return static_cast<std::int32_t>(Wert & 0xFFFFFF); }

    ORVANE_DATENSATZ(TerminalFarbe, Wert)
    ORVANE_BERECHNET(IstVorgabe(), IstPalette(), IstRgb(), Index(), Rgb())
};

}  // namespace orvane::ui

// A colour hashes as its packed value.
template <>
struct std::hash<orvane::ui::TerminalFarbe> {
    std::size_t operator()(const orvane::ui::TerminalFarbe& f) const noexcept { return f.Wert; }
};
