#pragma once

// Splits tile group data into its tiles. Broken framing stops the walk; the tiles found before the
// stop are returned and the caller decides whether they are enough.

#include <cstdint>
#include <vector>

#include "bilder/av1/Av1TileData.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::av1 {

class Av1FrameHeader;

class Av1TileGroup {
public:
    static std::vector<Av1TileData> Split(plattform::ByteSicht data, int tileCols, int tileRows, int tileBits,
                                          int tileSizeBytes);
    static std::vector<Av1TileData> Split(plattform::ByteSicht data, const Av1FrameHeader* header);
};

}  // namespace orvane::bilder::av1
