#pragma once

#include <cstdint>
#include <memory>

#include "plattform/Datensatz.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

// What decoding needs from a PNG chunk stream.
struct PngChunks {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t BitDepth = 0;
    std::int32_t ColorType = 0;
    bool Interlaced = false;
    std::shared_ptr<const plattform::Bytes> Palette;       // first PLTE, or none
    std::shared_ptr<const plattform::Bytes> Transparency;  // first tRNS, or none
    std::shared_ptr<const plattform::Bytes> Idat;          // all IDAT data in file order

    std::int32_t Channels() const noexcept {
        return ColorType == 2 ? 3 : ColorType == 4 ? 2 : ColorType == 6 ? 4 : 1;
    }

    ORVANE_DATENSATZ(PngChunks, Width, Height, BitDepth, ColorType, Interlaced, Palette, Transparency, Idat)
    ORVANE_BERECHNET(Channels())
};

}  // namespace orvane::bilder
