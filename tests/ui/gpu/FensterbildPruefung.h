#pragma once
// Frames drawn straight into the window: a transparent start under a covering draw goes into the
// window without a copy of the drawing image, further draws of that frame blend there, the
// drawing image gets the frame when it is read afterwards, and a frame of another start, or one
// that replaces an unpresented window frame, is copied as before. Shared by the backends'
// tests; `kopien` counts the copies of the drawing image into the window so far.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VulkanUmgebung.h"
#include "ui/gpu/IGpuGeraet.h"

namespace orvane::ui::gpu::test {

template <class Ziel>
void PruefeFensterbild(IGpuGeraet& geraet, Ziel& ziel, Xvfb& xvfb, std::intptr_t fenster,
                       const std::function<int()>& kopien) {
    constexpr int B = 6;
    constexpr int H = 4;
    const GpuRechteck ganz{0, 0, B, H};
    const auto bgr = [](const std::vector<std::uint8_t>& bgra) {
        std::string bytes;
        for (std::size_t i = 0; i < bgra.size(); i += 4) bytes.append(reinterpret_cast<const char*>(&bgra[i]), 3);
        return bytes;
    };
    auto bild = geraet.NeueTextur(B, H, GpuFormat::Bgra);
    const auto muster = Muster(B, H);
    bild->Schreibe(0, 0, B, H, muster, B * 4);
    // Transparent over (1, 1), opaque over (2, 1).
    auto auflage = geraet.NeueTextur(2, 1, GpuFormat::Bgra);
    const std::vector<std::uint8_t> paar{0, 0, 0, 0, 10, 20, 200, 255};
    auflage->Schreibe(0, 0, 2, 1, paar, 8);
    auto mitAuflage = [&](std::vector<std::uint8_t> unten) {
        std::copy(paar.begin() + 4, paar.end(), unten.begin() + (B + 2) * 4);
        return unten;
    };
    const auto vorher = kopien();

    ziel.Beginne({0, 0, 0, 0});
    ziel.Zeichne(*bild, ganz, ganz, 1);
    ziel.Zeichne(*auflage, {0, 0, 2, 1}, {1, 1, 2, 1}, 1);
    ziel.Zeige();
    const auto erwartet = mitAuflage(muster);
    EXPECT_EQ(xvfb.Pixel(fenster, B, H, bgr(erwartet)), bgr(erwartet));
    EXPECT_EQ(kopien(), vorher);
    EXPECT_EQ(ziel.Lies(), erwartet);

    ziel.Beginne({0, 0, 0, 1});
    ziel.Zeichne(*bild, ganz, ganz, 1);
    ziel.Zeige();
    EXPECT_EQ(xvfb.Pixel(fenster, B, H, bgr(muster)), bgr(muster));
    EXPECT_EQ(kopien(), vorher + 1);

    // A window frame started and left unpresented is replaced by the next frame.
    ziel.Beginne({0, 0, 0, 0});
    ziel.Zeichne(*bild, ganz, ganz, 1);
    ziel.Beginne({0, 0, 0, 1});
    ziel.Zeichne(*auflage, {0, 0, 2, 1}, {1, 1, 2, 1}, 1);
    ziel.Zeige();
    std::vector<std::uint8_t> schwarz(B * H * 4, 0);
    for (std::size_t i = 3; i < schwarz.size(); i += 4) schwarz[i] = 255;
    const auto zweites = mitAuflage(schwarz);
    EXPECT_EQ(xvfb.Pixel(fenster, B, H, bgr(zweites)), bgr(zweites));
    EXPECT_EQ(kopien(), vorher + 2);
    bild->Dispose();
    auflage->Dispose();
}

}  // namespace orvane::ui::gpu::test
