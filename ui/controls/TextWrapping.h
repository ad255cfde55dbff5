/*
 * One-byte choice between unbroken and wrapped lines, zero meaning unbroken.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class TextWrapping : std::uint8_t { NoWrap = 0, Wrap = 1 };

}  // namespace orvane::ui
