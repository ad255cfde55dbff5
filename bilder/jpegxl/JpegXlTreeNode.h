#pragma once

#include <cstdint>

#include "bilder/jpegxl/JpegXlPredictor.h"
#include "plattform/Datensatz.h"

namespace orvane::bilder {

// One node of a meta-adaptive context tree. A split node (Property >= 0) goes to LeftChild when
// the property is greater than SplitValue; a leaf (Property -1) holds its context number in
// LeftChild and the predictor, offset and multiplier of its samples.
struct JpegXlTreeNode {
    std::int32_t Property = -1;
    std::int32_t SplitValue = 0;
    std::int32_t LeftChild = 0;
    std::int32_t RightChild = 0;
    JpegXlPredictor Predictor = JpegXlPredictor::Zero;
    std::int64_t Offset = 0;
    std::int32_t Multiplier = 1;

    ORVANE_DATENSATZ(JpegXlTreeNode, Property, SplitValue, LeftChild, RightChild, Predictor, Offset, Multiplier)
};

}  // namespace orvane::bilder
