#pragma once

// Probes for the look tests: a Fluent theme with changed keys, colours blended as the rasteriser
// blends them, and pixels read at a point of an element.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "tests/ui/theme/Galerie.h"
#include "tests/ui/theme/Themehilfen.h"
#include "ui/elemente/Theme.h"
#include "ui/grafik/Color.h"

namespace orvane::ui::test {

// A fresh Fluent theme whose dictionary `setze` changed before it froze.
inline std::shared_ptr<Theme> Mit(std::function<void(ResourceDictionary&)> setze) {
    return Abgewandelt([setze](Theme& t) { setze(t.Ressourcen()); });
}

// A colour laid over an opaque one.
inline Color Ueber(Color oben, Color unten) {
    auto kanal = [&](std::uint8_t o, std::uint8_t u) {
        return static_cast<std::uint8_t>((o * oben.A + u * (255 - oben.A) + 127) / 255);
    };
    return Color{255, kanal(oben.R, unten.R), kanal(oben.G, unten.G), kanal(oben.B, unten.B)};
}

// Equal up to rounding in the blend.
inline void Nahe(Color ist, Color soll, const char* wo) {
    EXPECT_EQ(ist.A, soll.A) << wo;
    EXPECT_LE(std::abs(ist.R - soll.R), 1) << wo;
    EXPECT_LE(std::abs(ist.G - soll.G), 1) << wo;
    EXPECT_LE(std::abs(ist.B - soll.B), 1) << wo;
}

// The pixel at (x, y) of the element.
inline Color Bei(Galerie& g, const UIElement& e, double x, double y) {
    const Point p = e.LokalZuWurzel().Transform(x, y);
    return g.Pixel(static_cast<int>(p.X), static_cast<int>(p.Y));
}

}  // namespace orvane::ui::test
