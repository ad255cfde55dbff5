#pragma once

#include <array>
#include <cstdint>

namespace orvane::bilder::av1 {

// segmentation_params() of a frame without a primary reference: segment x feature. A plain value
// member of the frame header (fixed tables, which the record pattern does not print).
struct Av1Segmentation {
    bool Enabled = false;
    std::array<std::array<bool, 8>, 8> FeatureEnabled{};
    std::array<std::array<std::int32_t, 8>, 8> FeatureData{};
    bool operator==(const Av1Segmentation&) const = default;
};

}  // namespace orvane::bilder::av1
