/*
 * One-byte choice of how overlong text is shortened, zero meaning untouched.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class TextTrimming : std::uint8_t { None = 0, CharacterEllipsis = 1, PathEllipsis = 2 };

}  // namespace orvane::ui
