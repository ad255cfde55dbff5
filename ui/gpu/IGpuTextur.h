#pragma once
#include <cstdint>
#include <span>

#include "ui/gpu/GpuFormat.h"

namespace orvane::ui::gpu {

// A texture of a device. Its size and format are fixed at creation.
class IGpuTextur {
public:
    virtual ~IGpuTextur() = default;
    virtual int Breite() const = 0;
    virtual int Hoehe() const = 0;
    virtual GpuFormat Format() const = 0;
    // Uploads a rectangle whose top-left corner lands at (x, y); `daten` holds its rows
    // `zeilenlaenge` bytes apart (for Nv12 the chroma rows follow the luma rows). The rectangle is
    // clipped to the texture; pixels outside it keep their content.
    virtual void Schreibe(int x, int y, int breite, int hoehe, std::span<const std::uint8_t> daten,
                          int zeilenlaenge) = 0;
    virtual void Dispose() = 0;
};

}  // namespace orvane::ui::gpu
