#pragma once

#include <cstdint>

#include "plattform/Datensatz.h"

namespace orvane::bilder::av1 {

// One tile of a tile group; the offset counts from the start of the tile group data.
struct Av1TileData {
    std::int32_t Index = 0;
    std::int32_t Row = 0;
    std::int32_t Column = 0;
    std::int64_t Offset = 0;
    std::int64_t Length = 0;
    ORVANE_DATENSATZ(Av1TileData, Index, Row, Column, Offset, Length)
};

}  // namespace orvane::bilder::av1
