#pragma once
#include <cstdint>
#include "plattform/Datensatz.h"

namespace orvane::ui {

// An integer rectangle in device pixels: columns X … Rechts − 1, rows Y … Unten − 1. Sums are
// formed in 64 bits so that extreme fields never overflow; Rechts and Unten saturate to int32.
struct PixelRechteck {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Breite = 0;
    std::int32_t Hoehe = 0;

    std::int32_t Rechts() const;
    std::int32_t Unten() const;
    bool IstLeer() const { return Breite <= 0 || Hoehe <= 0; }
    // The intersection; an empty result is always (0, 0, 0, 0).
    PixelRechteck Schnitt(const PixelRechteck& andere) const;

    ORVANE_DATENSATZ(PixelRechteck, X, Y, Breite, Hoehe)
    ORVANE_BERECHNET(Rechts(), Unten(), IstLeer())
};

}  // namespace orvane::ui
