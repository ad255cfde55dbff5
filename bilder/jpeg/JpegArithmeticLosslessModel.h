#pragma once

// Statistics of arithmetic-coded differences of lossless scans (T.81 H.1.4.3): 25 Da/Db contexts
// of four bins, then two sets of 30 magnitude bins.

#include <array>
#include <cstdint>

#include "bilder/jpeg/JpegArithmeticDecoder.h"

namespace orvane::bilder::jpeg {

class JpegArithmeticLosslessModel {
public:
    JpegArithmeticLosslessModel(std::int32_t l = 0, std::int32_t u = 1) noexcept : l_(l), u_(u) {}

    std::int32_t DecodeDiff(JpegArithmeticDecoder& decoder, std::int32_t da, std::int32_t db);
    int Classify(std::int32_t difference) const noexcept;
    std::size_t MagnitudeSetStart(std::int32_t db) const noexcept { return Classify(db) < 3 ? 100 : 130; }
    void Clear() noexcept { statistics_.fill(0); }

private:
    std::array<std::uint8_t, 160> statistics_{};
    std::int32_t l_;
    std::int32_t u_;
};

}  // namespace orvane::bilder::jpeg
