/*
 * Names the kinds of change a collection notice can report.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class NotifyCollectionChangedAction : std::uint8_t { Add = 0, Remove = 1, Replace = 2, Move = 3, Reset = 4 };

}  // namespace orvane::ui
