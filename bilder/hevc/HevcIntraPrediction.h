#pragma once

#include <cstdint>
#include <vector>

namespace orvane::bilder::hevc {

// Intra sample prediction of H.265 8.4.4.2.4 to 8.4.4.2.6: planar, DC and 33 angular modes, with
// the DC and edge boundary filters for luma blocks below 32x32.
class HevcIntraPrediction {
public:
    static std::vector<std::int32_t> Predict(int modus, int n, const std::vector<std::int32_t>* top,
                                             const std::vector<std::int32_t>* left, std::int32_t corner, bool chroma,
                                             int bitDepth);
    // The same into a caller buffer of n x n samples; mode and size are the caller's to check.
    static void PredictInto(std::int32_t* pred, int modus, int n, const std::int32_t* top, const std::int32_t* left,
                            std::int32_t corner, bool chroma, int bitDepth);
    static void Planar(std::int32_t* pred, int n, const std::int32_t* top, const std::int32_t* left);
    static void Dc(std::int32_t* pred, int n, const std::int32_t* top, const std::int32_t* left, bool filtern);
    static void Angular(std::int32_t* pred, int n, int modus, const std::int32_t* top, const std::int32_t* left,
                        std::int32_t corner, bool filtern, int bitDepth);
};

}  // namespace orvane::bilder::hevc
