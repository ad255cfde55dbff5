/*
 * Numbers the transform types and their three classes; mixed names put the vertical kernel first,
 * while V_ and H_ types transform one direction only.
 */
#pragma once

#include <cstdint>

namespace orvane::bilder::av1 {

enum class Av1TransformType : std::uint8_t {
    DCT_DCT, ADST_DCT, DCT_ADST, ADST_ADST, FLIPADST_DCT, DCT_FLIPADST, FLIPADST_FLIPADST, ADST_FLIPADST,
    FLIPADST_ADST, IDTX, V_DCT, H_DCT, V_ADST, H_ADST, V_FLIPADST, H_FLIPADST,
};

enum class Av1TransformClass : std::uint8_t { TX_CLASS_2D = 0, TX_CLASS_HORIZ = 1, TX_CLASS_VERT = 2 };

}  // namespace orvane::bilder::av1
