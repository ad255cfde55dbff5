#pragma once

// One component of a DCT-based JPEG frame: what the frame header says of it, the state of the
// running scan, and its coefficient store and sample plane.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bilder/NullSpeicher.h"

namespace orvane::bilder::jpeg {

struct JpegComponent {
    std::int32_t Id = 0;
    std::int32_t H = 1;
    std::int32_t V = 1;
    std::int32_t Tq = 0;

    std::int32_t DcTable = 0;
    std::int32_t AcTable = 0;
    std::int32_t DcPredictor = 0;
    std::int32_t DcContext = 0;

    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t BlocksPerLine = 0;
    std::int32_t BlockRows = 0;
    std::int32_t PaddedBlocksPerLine = 0;
    std::int32_t PaddedBlockRows = 0;
    std::int32_t Stride = 0;
    std::int32_t ScanCount = 0;
    // Lines the 8-bit sample plane holds when a streamed frame converts its rows as they come: a
    // ring of three MCU rows, where line l sits at l % Ringzeilen. 0: the whole padded plane.
    std::int32_t Ringzeilen = 0;

    // Offset of line l (0 <= l) in the sample plane.
    std::size_t Zeilenanfang(std::int32_t l) const noexcept {
        return static_cast<std::size_t>(Ringzeilen != 0 ? l % Ringzeilen : l) * static_cast<std::size_t>(Stride);
    }

    // 64 per block in raster order of the padded grid, each block in zig-zag order.
    // Zero when allocated, without a clearing pass.
    template <typename T>
    using Speicher = std::vector<T, NullSpeicher<T>>;
    Speicher<std::int32_t> Coefficients;
    Speicher<std::uint8_t> Samples8;
    Speicher<std::uint16_t> Samples16;
};

}  // namespace orvane::bilder::jpeg
