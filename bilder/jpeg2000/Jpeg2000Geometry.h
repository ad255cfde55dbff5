#pragma once

// The subband rectangles of a tile in the Mallat arrangement, the extent of a resolution and
// the precinct positions of the position-driven progression orders.

#include <cstdint>
#include <utility>
#include <vector>

#include "plattform/Datensatz.h"

namespace orvane::bilder::jpeg2000 {

enum class Jpeg2000Subband : std::int32_t { LL = 0, HL = 1, LH = 2, HH = 3 };

inline std::string WertName(Jpeg2000Subband s) {
    static const char* namen[] = {"LL", "HL", "LH", "HH"};
    return namen[static_cast<int>(s) & 3];
}

struct Jpeg2000Band {
    std::int32_t Resolution = 0;
    Jpeg2000Subband Orientation = Jpeg2000Subband::LL;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    ORVANE_DATENSATZ(Jpeg2000Band, Resolution, Orientation, OffsetX, OffsetY, Width, Height)
};

class Jpeg2000Geometry {
public:
    static std::int32_t ResolutionSize(std::int32_t size, std::int32_t levels, std::int32_t r);
    // LL, then HL, LH, HH for every resolution 1..levels: the order of the QCD entries.
    static std::vector<Jpeg2000Band> Subbands(std::int32_t width, std::int32_t height, std::int32_t levels);
    // The largest right and bottom edge over the bands of resolution r.
    static std::pair<std::int32_t, std::int32_t> ResolutionExtent(const std::vector<Jpeg2000Band>& bands,
                                                                  std::int32_t r);
};

}  // namespace orvane::bilder::jpeg2000
