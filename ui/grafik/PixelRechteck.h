#pragma once
#include <cstdint>
#include <climits>
#include "plattform/Datensatz.h"

namespace orvane::ui {

// An integer rectangle in device pixels: columns X … Rechts − 1, rows Y … Unten − 1. Sums are
// formed in 64 bits so that extreme fields never overflow; Rechts and Unten saturate to int32.
struct PixelRechteck {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Breite = 0;
    std::int32_t Hoehe = 0;

    std::int32_t Rechts() const { return Saettige(std::int64_t{X} + Breite); }
    std::int32_t Unten() const { return Saettige(std::int64_t{Y} + Hoehe); }
    bool IstLeer() const { return Breite <= 0 || Hoehe <= 0; }
    // The intersection; an empty result is always (0, 0, 0, 0).
    PixelRechteck Schnitt(const PixelRechteck& andere) const;

    static std::int32_t Saettige(std::int64_t v) {
        return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(v));
    }

    ORVANE_DATENSATZ(PixelRechteck, X, Y, Breite, Hoehe)
    ORVANE_BERECHNET(Rechts(), Unten(), IstLeer())
};

}  // namespace orvane::ui
