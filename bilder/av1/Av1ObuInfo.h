#pragma once

#include <cstdint>

#include "bilder/av1/Av1ObuType.h"
#include "plattform/Datensatz.h"

namespace orvane::bilder::av1 {

// One OBU found by the scan; the payload offset counts from the start of the scanned range.
struct Av1ObuInfo {
    Av1ObuType Type = Av1ObuType::Reserved0;
    std::int32_t TemporalId = 0;
    std::int32_t SpatialId = 0;
    std::int64_t PayloadOffset = 0;
    std::int64_t PayloadLength = 0;
    ORVANE_DATENSATZ(Av1ObuInfo, Type, TemporalId, SpatialId, PayloadOffset, PayloadLength)
};

}  // namespace orvane::bilder::av1
