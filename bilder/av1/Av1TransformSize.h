/*
 * Numbers the transform sizes, named width by height; lookup tables are indexed by these values,
 * so their order matters.
 */
#pragma once

#include <cstdint>

namespace orvane::bilder::av1 {

enum class Av1TransformSize : std::uint8_t {
    TX_4X4, TX_8X8, TX_16X16, TX_32X32, TX_64X64, TX_4X8, TX_8X4, TX_8X16, TX_16X8, TX_16X32,
    TX_32X16, TX_32X64, TX_64X32, TX_4X16, TX_16X4, TX_8X32, TX_32X8, TX_16X64, TX_64X16,
};

}  // namespace orvane::bilder::av1
