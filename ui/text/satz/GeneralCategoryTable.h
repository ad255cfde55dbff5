#pragma once

#include <cstdint>
#include <span>

#include "ui/text/satz/GeneralCategory.h"

namespace orvane::ui {

// GeneralCategory of every code point, Unicode 17.0; below 0 or above U+10FFFF the value 0.
class GeneralCategoryTable {
public:
    static GeneralCategory Of(std::int32_t codepoint);
    static std::uint32_t ReadVarint(std::span<const std::uint8_t> data, std::size_t& position);
};

}  // namespace orvane::ui
