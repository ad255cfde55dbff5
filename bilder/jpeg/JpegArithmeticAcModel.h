#pragma once

// Statistics of arithmetic-coded AC bands of one conditioning table (T.81 F.1.4.4.2, G.1.3.3):
// three bins per coefficient index 1..63, then 28 magnitude bins each for low and high indices.

#include <array>
#include <cstdint>

#include "bilder/jpeg/JpegArithmeticDecoder.h"

namespace orvane::bilder::jpeg {

class JpegArithmeticAcModel {
public:
    explicit JpegArithmeticAcModel(std::int32_t kx = 5) noexcept : kx_(kx) {}

    // Block holds zig-zag ordered coefficients; decoded values are stored shifted left by al.
    void DecodeBand(JpegArithmeticDecoder& decoder, std::int32_t* block, int first, int last, int al);
    void DecodeBandRefine(JpegArithmeticDecoder& decoder, std::int32_t* block, int first, int last, int al);
    void Clear() noexcept { statistics_.fill(0); }

private:
    std::array<std::uint8_t, 245> statistics_{};
    std::int32_t kx_;
};

}  // namespace orvane::bilder::jpeg
