#pragma once

// Sample adaptive offset of H.265 8.7.3: band offset adds one of four offsets to samples in four
// consecutive bands of 32; edge offset compares each sample with its two neighbours along one of
// four directions and adds the offset of the local shape (valley, corner, peak). The source is
// always the deblocked picture, never a sample SAO already changed.

#include <cstdint>
#include <vector>

namespace orvane::bilder::hevc {

class HevcSao {
public:
    // A filtered copy of a whole width x height plane.
    static std::vector<std::int32_t> ApplyBandOffset(const std::vector<std::int32_t>* samples, int width, int height,
                                                     int bandPosition, const std::vector<std::int32_t>* offsets,
                                                     int bitDepth);
    // `offsets` is the five-entry table indexed by edgeIdx = 2 + sign(s - a) + sign(s - b).
    static std::vector<std::int32_t> ApplyEdgeOffset(const std::vector<std::int32_t>* samples, int width, int height,
                                                     int eoClass, const std::vector<std::int32_t>* offsets,
                                                     int bitDepth);

    // The same for the area (x0, y0, w, h) of a width x height plane only: reads `quelle`, writes
    // the area of `ziel`, which holds the same samples as `quelle` there beforehand (unchanged
    // samples are not written). The area must lie inside the plane.
    static void BandOffsetArea(const std::int32_t* quelle, std::int32_t* ziel, int width, int x0, int y0, int w, int h,
                               int bandPosition, const std::int32_t* offsets, int bitDepth);
    static void EdgeOffsetArea(const std::int32_t* quelle, std::int32_t* ziel, int width, int height, int x0, int y0,
                               int w, int h, int eoClass, const std::int32_t* offsets, int bitDepth);
};

}  // namespace orvane::bilder::hevc
