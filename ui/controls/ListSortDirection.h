/*
 * Gives a sort direction two values, held in one byte.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class ListSortDirection : std::uint8_t { Ascending = 0, Descending = 1 };

}  // namespace orvane::ui
