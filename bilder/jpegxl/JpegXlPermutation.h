#pragma once

// Permutations coded as Lehmer codes with entropy-coded entries (ISO/IEC 18181-1): the order of a
// frame's sections and custom coefficient orders.

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlAnsReader.h"
#include "bilder/jpegxl/JpegXlBitReader.h"

namespace orvane::bilder {

class JpegXlPermutation {
public:
    // Contexts 0..7 go through the code's context map.
    static std::vector<std::int32_t> Read(JpegXlAnsReader& ans, JpegXlBitReader& reader, std::int32_t size,
                                          std::int32_t skip);
    static std::int32_t Context(std::int64_t x) noexcept;
    static std::vector<std::int32_t> DecodeLehmer(const std::vector<std::int32_t>& code);
};

}  // namespace orvane::bilder
