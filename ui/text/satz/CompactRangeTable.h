#pragma once

// A Unicode property as ranges of code points with one value each, decoded once from the
// compact form the generator writes: the Base64 of
//   varint N; N varint distances of each range's first code point from the previous one (the
//   first is 0, so the first range starts at U+0000); N values of one or two bytes (most
//   significant first).
// A varint carries 7 bits per byte, least significant group first, the high bit set on every byte
// but the last. A lookup is the value of the last range starting at or below the code point; the
// first 2,048 code points (Latin, Greek, Cyrillic, Hebrew, Arabic) are kept expanded, since running
// text mostly lies there. Above them every block of 256 code points notes the range its first code
// point lies in, so that a lookup searches only the few ranges that begin inside its block (most
// blocks lie inside one range and need no search at all). A block in which many ranges begin (the
// Brahmic blocks, dense with distinct categories) is kept expanded as well.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orvane::ui {

class CompactRangeTable {
public:
    // `valueWidth` is 1 or 2 bytes. Damaged data raise UngueltigeDaten.
    CompactRangeTable(std::string_view base64, int valueWidth);

    // The value of a code point; below 0 or above U+10FFFF it is 0.
    std::uint16_t Of(std::int32_t codepoint) const {
        if (codepoint < 0 || codepoint > 0x10FFFF) return 0;
        if (codepoint < static_cast<std::int32_t>(sizeof(direkt_) / sizeof(direkt_[0]))) return direkt_[codepoint];
        return Suche(codepoint);
    }
    std::size_t Ranges() const { return starts_.size(); }

    // Reads one varint at `position` and advances it; past the end raises UngueltigeDaten.
    static std::uint32_t ReadVarint(std::span<const std::uint8_t> data, std::size_t& position);

private:
    std::uint16_t Suche(std::int32_t codepoint) const;

    static constexpr int BlockBits = 8;
    static constexpr std::int32_t Bloecke = (0x10FFFF >> BlockBits) + 1;
    // Ranges beginning inside a block from which on it is expanded.
    static constexpr std::uint32_t DichteGrenze = 8;

    std::vector<std::int32_t> starts_;
    std::vector<std::uint16_t> values_;
    // The range of each block's first code point, and one more entry: the last range.
    std::vector<std::uint32_t> blockRange_;
    // Per block 0, or 1 + its place in `dicht_`, which holds the values of the expanded blocks.
    std::vector<std::uint16_t> dichtAb_;
    std::vector<std::uint16_t> dicht_;
    std::uint16_t direkt_[0x800] = {};
};

}  // namespace orvane::ui
