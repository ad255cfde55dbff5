#pragma once

#include <cstdint>

#include "plattform/Datensatz.h"

namespace orvane::bilder {

// How a token expands into an unsigned integer (ISO/IEC 18181-1, hybrid integer coding): tokens
// below SplitToken stand for themselves; above it they carry the top bits and the lowest bits of
// the value, the rest follows as raw bits.
struct JpegXlHybridUintConfig {
    std::int32_t SplitExponent = 0;
    std::int32_t MsbInToken = 0;
    std::int32_t LsbInToken = 0;

    std::int32_t SplitToken() const noexcept { return std::int32_t{1} << SplitExponent; }

    ORVANE_DATENSATZ(JpegXlHybridUintConfig, SplitExponent, MsbInToken, LsbInToken)
    ORVANE_BERECHNET(SplitToken())
};

}  // namespace orvane::bilder
