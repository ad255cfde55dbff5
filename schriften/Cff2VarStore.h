#pragma once

// The item variation store of a CFF2 table: its regions and the region indices of each item
// variation data, and the region scalars at normalised coordinates.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace orvane::schriften {

struct Cff2VarStore {
    // One (start, peak, end) per axis.
    using Region = std::vector<std::array<double, 3>>;

    std::vector<Region> Regions{};
    std::vector<std::vector<std::int32_t>> RegionIndices{{}};

    static Cff2VarStore Empty() { return {}; }
    static Cff2VarStore Parse(std::span<const std::uint8_t> tabelle, std::int64_t offset);
    std::vector<std::vector<double>> ComputeScalars(const std::vector<double>& coordinates) const;
    static double SupportScalar(const Region& region, const std::vector<double>& coordinates);
};

}  // namespace orvane::schriften
