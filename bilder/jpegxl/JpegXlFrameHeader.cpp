/*
 * Finds the channel shifts a modular pass carries by replaying the passes from 0 up to it.
 */
#include "bilder/jpegxl/JpegXlFrameHeader.h"

#include <bit>

namespace orvane::bilder {

std::pair<std::int32_t, std::int32_t> JpegXlFrameHeader::DownsamplingBracket(const JpegXlFrameHeader& h, std::int32_t pass) {
    // With two passes, Downsample {4} and LastPass {0}, pass 0 yields (2, 2) and pass 1 yields (1,
    // 0).
    std::int32_t maxShift = 2, minShift = 3;
    for (std::int32_t i = 0;; ++i) {
        for (std::size_t j = 0; j < h.LastPass.size() && j < h.Downsample.size(); ++j)
            if (h.LastPass[j] == i) minShift = std::bit_width(static_cast<std::uint32_t>(h.Downsample[j])) - 1;
        if (i == h.NumPasses - 1) minShift = 0;
        if (i == pass || i > 64) return {maxShift, minShift};
        maxShift = minShift - 1;
    }
}

}  // namespace orvane::bilder
