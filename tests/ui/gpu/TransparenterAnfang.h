#pragma once
// A frame started transparent black and a first draw that covers the whole target: the start may
// be skipped for that draw only. Shared by the backends' tests; the target is 2 x 1.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "ui/gpu/IGpuGeraet.h"

namespace orvane::ui::gpu::test {

template <class Ziel>
void PruefeTransparentenAnfang(IGpuGeraet& geraet, Ziel& ziel) {
    const GpuRechteck ganz{0, 0, 2, 1};
    auto voll = geraet.NeueTextur(2, 1, GpuFormat::Bgra);
    const std::vector<std::uint8_t> pixel{10, 20, 200, 255, 30, 40, 50, 255};
    voll->Schreibe(0, 0, 2, 1, pixel, 8);
    auto leer = geraet.NeueTextur(2, 1, GpuFormat::Bgra);
    const std::vector<std::uint8_t> null(8, 0);
    // The second draw blends over the first.
    ziel.Beginne({0, 0, 0, 0});
    ziel.Zeichne(*voll, ganz, ganz, 1);
    ziel.Zeichne(*leer, ganz, ganz, 1);
    EXPECT_EQ(ziel.Lies(), pixel);
    // A draw of nothing leaves the start to be made.
    ziel.Beginne({0, 0, 0, 0});
    ziel.Zeichne(*voll, {}, ganz, 1);
    EXPECT_EQ(ziel.Lies(), null);
    // A start colour other than transparent black stays under the draw.
    ziel.Beginne({0, 0, 1, 1});
    ziel.Zeichne(*leer, ganz, ganz, 1);
    EXPECT_EQ(ziel.Lies(), (std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 255}));
    voll->Dispose();
    leer->Dispose();
}

}  // namespace orvane::ui::gpu::test
