#pragma once

#include <cstdint>
#include <span>

namespace orvane::ui {

// Indic_Syllabic_Category and Indic_Positional_Category of every code point, Unicode 17.0, as one
// 16-bit value: category in bits 0-5, position from bit 6 on (category + 64 x position). Other and
// NA are 0; Reordering_Killer, which has no number here, counts as Other.
class IndicCategory {
public:
    static std::uint16_t Raw(std::int32_t codepoint);
    static std::uint32_t ReadVarint(std::span<const std::uint8_t> data, std::size_t& position);
};

}  // namespace orvane::ui
