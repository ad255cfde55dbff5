#pragma once

#include <cstdint>

#include "plattform/Datensatz.h"

namespace orvane::bilder {

// How a frame's channels are blended onto the canvas: 0 replace, 1 add, 2 blend,
// 3 alpha-weighted add, 4 multiply.
struct JpegXlBlendInfo {
    std::int32_t Mode = 0;
    std::int32_t AlphaChannel = 0;
    std::int32_t Source = 0;
    bool Clamp = false;

    ORVANE_DATENSATZ(JpegXlBlendInfo, Mode, AlphaChannel, Source, Clamp)
};

}  // namespace orvane::bilder
