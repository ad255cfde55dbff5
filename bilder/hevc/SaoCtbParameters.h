#pragma once

// The SAO parameters of one CTB (H.265 7.3.8.3, 7.4.9.3). Types: 0 not applied, 1 band offset,
// 2 edge offset. Offsets are absent for a component without SAO or with the other type. Edge
// offset tables are indexed directly by edgeIdx = 2 + sign(s - a) + sign(s - b) and hold
// offset 1, offset 2, 0, -offset 3, -offset 4.

#include <array>
#include <cstdint>
#include <optional>

namespace orvane::bilder::hevc {

struct SaoCtbParameters {
    using BandOffsets = std::array<std::int32_t, 4>;
    using EdgeOffsets = std::array<std::int32_t, 5>;

    std::int32_t LumaType = 0;
    std::int32_t LumaBandPosition = 0;
    std::optional<BandOffsets> LumaBandOffsets;
    std::int32_t LumaEoClass = 0;
    std::optional<EdgeOffsets> LumaEdgeOffsets;
    std::int32_t ChromaType = 0;
    std::int32_t ChromaEoClass = 0;
    std::int32_t CbBandPosition = 0;
    std::optional<BandOffsets> CbBandOffsets;
    std::optional<EdgeOffsets> CbEdgeOffsets;
    std::int32_t CrBandPosition = 0;
    std::optional<BandOffsets> CrBandOffsets;
    std::optional<EdgeOffsets> CrEdgeOffsets;
};

}  // namespace orvane::bilder::hevc
