#pragma once

// Writes a set of tables as a complete sfnt file: the 12-byte offset table, one 16-byte record per
// table (tag, checksum, offset, length) sorted by tag, the table data at 4-byte aligned offsets
// with zero padding, and head.checkSumAdjustment fixed up so that the whole file sums to
// 0xB1B0AFBA (OpenType, "Font file" and 'head' table).

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace orvane::schriften {

class SfntWriter {
public:
    using Tabelle = std::pair<std::string, std::vector<std::uint8_t>>;

    static std::vector<std::uint8_t> Write(std::uint32_t sfntVersion, const std::vector<Tabelle>& tables);

    // Sum of the big-endian 32-bit words over length rounded up to 4, bytes past the end as 0.
    static std::uint32_t Checksum(std::span<const std::uint8_t> buffer, std::size_t start, std::size_t length);

    // searchRange, entrySelector, rangeShift of an offset table with n entries.
    struct Suchfelder {
        std::uint16_t SearchRange;
        std::uint16_t EntrySelector;
        std::uint16_t RangeShift;
    };
    static Suchfelder SearchParams(std::uint32_t n);

    // The 12-byte offset table: version, n and the search fields.
    static void WriteOffsetTable(std::uint8_t* ziel, std::uint32_t sfntVersion, std::uint32_t n);

    // Writes the four tag bytes: low byte of each character, padded with spaces.
    static void WriteTag(std::uint8_t* ziel, const std::string& tag);
};

}  // namespace orvane::schriften
