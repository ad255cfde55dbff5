#pragma once

// The 27 VarDCT transform types (AC strategies) of ISO/IEC 18181-1: the 8×8 blocks they cover,
// where their coefficient orders lie in the frame's order store, and their natural order.

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlTabellen.h"

namespace orvane::bilder {

class JpegXlAcStrategy {
public:
    static constexpr std::int32_t Anzahl = 27;

    static std::int32_t OrderSize() noexcept;
    // 64 · the standard's offset of (order bucket, channel); range error past the table.
    static std::int32_t OrderOffset(std::int32_t bucket, std::int32_t channel);
    // Positions in the coefficient storage: the LLF positions row by row, then the diagonal scan.
    static const std::vector<std::int32_t>& NaturalOrder(std::int32_t strategy);
    static const jpegxl_tabellen::Transformationsart& Art(std::int32_t strategy);
    static std::vector<std::int32_t> BerechneNatuerlich(std::int32_t strategy);
};

}  // namespace orvane::bilder
