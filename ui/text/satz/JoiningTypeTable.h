#pragma once

#include <cstdint>
#include <span>

#include "ui/text/satz/JoiningType.h"

namespace orvane::ui {

// JoiningType of every code point, Unicode 17.0; below 0 or above U+10FFFF the value 0.
class JoiningTypeTable {
public:
    static JoiningType Of(std::int32_t codepoint);
    static std::uint32_t ReadVarint(std::span<const std::uint8_t> data, std::size_t& position);
};

}  // namespace orvane::ui
