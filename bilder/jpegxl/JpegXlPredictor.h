/*
 * Numbers the prediction rules for modular samples; JpegXlPredictors::PredictOne switches on these
 * values, so each enumerator needs a matching case there.
 */
#pragma once

#include <cstdint>

namespace orvane::bilder {

// The fourteen modular predictors of ISO/IEC 18181-1.
enum class JpegXlPredictor : std::int32_t {
    Zero = 0,
    West = 1,
    North = 2,
    AverageWestNorth = 3,
    Select = 4,
    Gradient = 5,
    Weighted = 6,
    NorthEast = 7,
    NorthWest = 8,
    WestWest = 9,
    AverageWestNorthWest = 10,
    AverageNorthNorthWest = 11,
    AverageNorthNorthEast = 12,
    AverageAll = 13,
};

}  // namespace orvane::bilder
