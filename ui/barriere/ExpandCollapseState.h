#pragma once

#include <cstdint>

namespace orvane::ui {

enum class ExpandCollapseState : std::uint8_t { Collapsed, Expanded, PartiallyExpanded, LeafNode };

}  // namespace orvane::ui
