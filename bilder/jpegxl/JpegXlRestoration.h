#pragma once

// Restoration filters of ISO/IEC 18181-1 run on reconstructed float planes: the Gaborish
// smoothing and the three steps of the edge-preserving filter (EPF), with the per-block inverse
// sigma the EPF weighs by. Every step writes new planes and never filters in place; reads outside
// the frame reflect with the edge sample repeated.

#include <array>
#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlLoopFilter.h"

namespace orvane::bilder {

class JpegXlRestoration {
public:
    using Ebenen = std::vector<std::vector<float>>;

    static void Gaborish(Ebenen& planes, std::int64_t width, std::int64_t height, std::int64_t stride,
                         const std::array<float, 6>& weights);
    static std::vector<float> Sigma(const JpegXlLoopFilter& filter, std::int64_t blocksPerRow, std::int64_t blockRows,
                                    const std::vector<std::int32_t>& quantField, const std::vector<std::int32_t>& owner,
                                    const std::vector<std::uint8_t>& sharpness, std::int32_t globalScale);
    static void Epf(Ebenen& planes, std::int64_t width, std::int64_t height, std::int64_t stride,
                    const std::vector<float>& inverseSigma, std::int64_t blocksPerRow, const JpegXlLoopFilter& filter,
                    std::int32_t step);
    static std::int64_t Spiegel(std::int64_t i, std::int64_t n) noexcept;

    static constexpr float AusSchwelle = -3.90625f;
};

}  // namespace orvane::bilder
