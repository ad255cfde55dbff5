#pragma once

#include <cstdint>
#include <span>

#include "ui/text/satz/GraphemeBreak.h"

namespace orvane::ui {

// The three properties of UAX #29 grapheme clusters, Unicode 17.0, in one byte per code point:
// Grapheme_Cluster_Break in bits 0-3, Indic_Conjunct_Break in bits 4-5, Extended_Pictographic in
// bit 6.
class GraphemeBreakTable {
public:
    static std::uint8_t Raw(std::int32_t codepoint);
    static GraphemeBreak Of(std::int32_t codepoint) { return static_cast<GraphemeBreak>(Raw(codepoint) & 0x0F); }
    static ConjunctBreak Conjunct(std::int32_t codepoint) {
        return static_cast<ConjunctBreak>((Raw(codepoint) >> 4) & 0x03);
    }
    static bool IsExtendedPictographic(std::int32_t codepoint) { return (Raw(codepoint) & 0x40) != 0; }
    static std::uint32_t ReadVarint(std::span<const std::uint8_t> data, std::size_t& position);
};

}  // namespace orvane::ui
