#pragma once

#include <cstdint>

namespace orvane::bilder {

// One bucket of an ANS alias table: offsets below Cutoff belong to the bucket's own symbol, the
// rest to RightValue, whose frequency is Freq0 ^ Freq1XorFreq0.
struct JpegXlAliasEntry {
    std::uint16_t Cutoff = 0;
    std::uint16_t RightValue = 0;
    std::uint16_t Freq0 = 0;
    std::uint16_t Offsets1 = 0;
    std::uint16_t Freq1XorFreq0 = 0;
};

}  // namespace orvane::bilder
