#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "plattform/Datensatz.h"

namespace orvane::bilder::av1 {

// The quantised coefficients of one transform block: min(w, 32) x min(h, 32), row-major.
struct Av1CoefficientBlock {
    std::shared_ptr<const std::vector<std::int32_t>> Quant;
    std::int32_t Eob = 0;
    std::int32_t CulLevel = 0;
    std::int32_t DcCategory = 0;
    ORVANE_DATENSATZ(Av1CoefficientBlock, Quant, Eob, CulLevel, DcCategory)
};

}  // namespace orvane::bilder::av1
