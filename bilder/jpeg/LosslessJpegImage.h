#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "plattform/Datensatz.h"

namespace orvane::bilder::jpeg {

// Samples of a lossless JPEG: Height rows of Width x Components values, components interleaved,
// each in 0 .. 2^Precision - 1.
struct LosslessJpegImage {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Components = 0;
    std::int32_t Precision = 0;
    std::shared_ptr<const std::vector<std::uint16_t>> Samples;
    ORVANE_DATENSATZ(LosslessJpegImage, Width, Height, Components, Precision, Samples)
};

}  // namespace orvane::bilder::jpeg
