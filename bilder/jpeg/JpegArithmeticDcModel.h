#pragma once

// Statistics of arithmetic-coded DC differences of one conditioning table (T.81 F.1.4.4.1).

#include <array>
#include <cstdint>

#include "bilder/jpeg/JpegArithmeticDecoder.h"

namespace orvane::bilder::jpeg {

class JpegArithmeticDcModel {
public:
    JpegArithmeticDcModel(std::int32_t l = 0, std::int32_t u = 1) noexcept : l_(l), u_(u) {}

    // The context is the component's conditioning value (0, 4, 8, 12 or 16); it is replaced.
    std::int32_t DecodeDiff(JpegArithmeticDecoder& decoder, std::int32_t& context);
    void Clear() noexcept { statistics_.fill(0); }

private:
    std::array<std::uint8_t, 64> statistics_{};
    std::int32_t l_;
    std::int32_t u_;
};

// Shared by the DC and lossless difference models: the magnitude bits below the top bit of m,
// decoded from one bin, and the signed result.
std::int32_t JpegArithmetikBetrag(JpegArithmeticDecoder& decoder, std::uint8_t* statistics, std::size_t bin,
                                  std::int32_t m, int sign);

}  // namespace orvane::bilder::jpeg
