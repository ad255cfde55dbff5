#pragma once

// One sample plane of a decoded AV1 frame, row-major, at the frame's bit depth. Reads outside
// the plane return the nearest edge sample and writes outside it are dropped, so blocks that
// overhang the frame edge need no checks of their own.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bilder/NullSpeicher.h"

namespace orvane::bilder::av1 {

// The element type of a plane: 16 bits hold the 8, 10 and 12 bits a sequence can signal, at half
// the memory (and the fresh pages) that 32 would take; the kernels compute in wider types.
using Av1Probe = std::uint16_t;

class Av1FramePlane {
public:
    Av1FramePlane() : Av1FramePlane(1, 1) {}
    // Zeroed unless the caller writes every sample before it reads one (unwritten).
    Av1FramePlane(std::int32_t width, std::int32_t height, bool unwritten = false)
        : Width(std::max(width, 1)),
          Height(std::max(height, 1)),
          Samples(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height),
                  NullSpeicher<Av1Probe>(!unwritten)) {}

    Av1Probe At(std::int32_t x, std::int32_t y) const {
        x = std::clamp(x, 0, Width - 1);
        y = std::clamp(y, 0, Height - 1);
        return Samples[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
    }
    void Set(std::int32_t x, std::int32_t y, Av1Probe value) {
        if (x < 0 || y < 0 || x >= Width || y >= Height) return;
        Samples[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)] = value;
    }
    Av1Probe* Row(std::int32_t y) { return Samples.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width); }
    const Av1Probe* Row(std::int32_t y) const {
        return Samples.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width);
    }

    std::int32_t Width;
    std::int32_t Height;
    // Zeroed by calloc's fresh pages, not by a pass over every sample, or not at all (see above).
    std::vector<Av1Probe, NullSpeicher<Av1Probe>> Samples;
};

}  // namespace orvane::bilder::av1
