#pragma once

// A texture of no backend: what every backend's Zeichne must refuse.

#include "ui/gpu/IGpuTextur.h"

namespace orvane::ui::gpu {

struct FremdeTextur : IGpuTextur {
    int Breite() const override { return 1; }
    int Hoehe() const override { return 1; }
    GpuFormat Format() const override { return GpuFormat::Bgra; }
    void Schreibe(int, int, int, int, std::span<const std::uint8_t>, int) override {}
    void Dispose() override {}
};

}  // namespace orvane::ui::gpu
