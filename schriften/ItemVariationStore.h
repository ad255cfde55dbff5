#pragma once

// An OpenType item variation store (region list, item variation data, delta-set index map) over
// the font's bytes with absolute offsets, and the delta of one variation index at normalised
// axis coordinates. Immutable once parsed.
//
// Hostile stores are bounded by their bytes: a table is sized only after its rows are known to
// lie inside the block, subtables at one offset are read once and shared, and the deltas of all
// subtables together may not outnumber the bytes of the block (distinct real subtables never
// overlap, and every delta takes at least one byte).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "plattform/Datensatz.h"

namespace orvane::schriften {

class ItemVariationStore {
public:
    // One (start, peak, end) triple per axis.
    using Region = std::vector<std::array<double, 3>>;

    struct ItemVariationData {
        // One region index per delta column.
        std::shared_ptr<const std::vector<std::int32_t>> RegionIndexes;
        // The rows one after the other, RegionIndexes->size() values each.
        std::shared_ptr<const std::vector<std::int64_t>> Deltas;
        ORVANE_DATENSATZ(ItemVariationData, RegionIndexes, Deltas)

        std::size_t ItemCount() const;
        std::span<const std::int64_t> Row(std::size_t item) const;
    };

    std::vector<Region> Regions;
    std::vector<ItemVariationData> VariationData;
    std::optional<std::vector<std::pair<std::int32_t, std::int32_t>>> DeltaSetIndexMap;

    // mapOffset 0 or below: no index map. An unknown format raises "ItemVariationStore:
    // unbekanntes Format {n}."; reads outside the bytes raise the reader's out-of-range error.
    static ItemVariationStore Parse(std::span<const std::uint8_t> bytes, std::int64_t storeOffset,
                                    std::int64_t mapOffset);
    static double Delta(const ItemVariationStore& store, std::uint32_t varIndex, std::span<const double> coordinates);
    static ItemVariationData ReadItemVariationData(std::span<const std::uint8_t> bytes, std::int64_t offset);
    static std::vector<std::pair<std::int32_t, std::int32_t>> ReadDeltaSetIndexMap(std::span<const std::uint8_t> bytes,
                                                                                   std::int64_t offset);
    static double SupportScalar(const Region& region, std::span<const double> coordinates);
};

}  // namespace orvane::schriften
