#pragma once

#include <cstdint>
#include <vector>

namespace orvane::bilder::hevc {

// Neighbouring samples of an intra block (H.265 8.4.4.2.2 and 8.4.4.2.3): 2N on top, 2N on the
// left (from y0 downwards) and the corner.
struct HevcReferenceSamples {
    std::vector<std::int32_t> Top;
    std::vector<std::int32_t> Left;
    std::int32_t Corner = 0;

    // `rekonstruiert` has one byte per plane sample; a sample is available when inside the plane
    // and marked. `stark` permits the bilinear smoothing of 32x32 luma blocks.
    static HevcReferenceSamples Build(const std::int32_t* plane, int breite, int hoehe, int x0, int y0, int n,
                                      const std::uint8_t* rekonstruiert, bool filterFlag, bool stark, int bitDepth);
    // The same into caller buffers of 2N samples each, without allocating (the decoder's form).
    // `rekonstruiert` has one byte per square of 2^markenLog2 samples, row by row.
    static void BuildInto(const std::int32_t* plane, int breite, int hoehe, int x0, int y0, int n,
                          const std::uint8_t* rekonstruiert, int markenLog2, bool filterFlag, bool stark, int bitDepth,
                          std::int32_t* top, std::int32_t* left, std::int32_t& corner);

    // The line of 4N + 1 samples (left bottom-up, corner, top left to right) and its steps.
    static void Substitute(std::vector<std::int32_t>& linie, const std::vector<std::uint8_t>& verfuegbar, int bitDepth);
    static void Smooth(std::vector<std::int32_t>& linie);
    // Strong smoothing of a 32x32 line when both sides are flat enough; false when not applied.
    static bool SmoothStrong(std::vector<std::int32_t>& linie, int bitDepth);
};

}  // namespace orvane::bilder::hevc
