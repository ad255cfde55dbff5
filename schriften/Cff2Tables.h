#pragma once

// What the CFF2 instancer needs of a 'CFF2' table: CharStrings, global and per-Font-DICT local
// subroutines, the Font DICT of each glyph and the item variation store. Lenient: broken DICTs are
// cut short, real numbers count as 0; truncations throw `UngueltigeDaten`.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "schriften/Cff2VarStore.h"

namespace orvane::schriften {

struct Cff2Tables {
    // (offset, length) of each object, into the table bytes.
    using Index = std::vector<std::pair<std::int64_t, std::int64_t>>;

    struct DictEntry {
        // A plain operator 0..27, or 1200 + second byte for escaped ones.
        std::int32_t Op = 0;
        std::vector<double> Operands{};
    };
    using Dict = std::vector<DictEntry>;

    Index CharStrings{};
    Index GlobalSubrs{};
    std::vector<Index> LocalSubrs{};
    std::vector<std::int32_t> FdSelect{};
    Cff2VarStore VarStore{};

    static Cff2Tables Parse(std::span<const std::uint8_t> tabelle);
    static Dict ParseDict(std::span<const std::uint8_t> bytes);
    static std::int32_t DictInt(const Dict& dict, std::int32_t op, std::int32_t vorgabe);
    static std::optional<std::pair<std::int32_t, std::int32_t>> DictPair(const Dict& dict, std::int32_t op);
    static std::pair<Index, std::int64_t> ReadIndex32(std::span<const std::uint8_t> bytes, std::int64_t position);
    static std::vector<std::int32_t> ParseFdSelect(std::span<const std::uint8_t> bytes, std::int64_t position,
                                                   std::int32_t glyphCount);
};

}  // namespace orvane::schriften
