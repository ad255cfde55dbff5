/*
 * Names the two rules that decide what a path encloses.
 */
#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

enum class FillRule : std::int32_t { EvenOdd = 0, Nonzero = 1 };

std::string WertName(FillRule regel);

}  // namespace orvane::ui
