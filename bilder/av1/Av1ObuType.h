#pragma once

#include <cstdint>

namespace orvane::bilder::av1 {

// The 4-bit OBU type; values without a name stay plain numbers.
enum class Av1ObuType : std::uint8_t {
    Reserved0 = 0,
    SequenceHeader = 1,
    TemporalDelimiter = 2,
    FrameHeader = 3,
    TileGroup = 4,
    Metadata = 5,
    Frame = 6,
    RedundantFrameHeader = 7,
    TileList = 8,
    Padding = 15,
};

}  // namespace orvane::bilder::av1
