#pragma once

#include <cstdint>

namespace orvane::ui {

// Pattern bits of a snapshot node: which provider interfaces its peer offers.
namespace BarriereMuster {
constexpr std::uint16_t Invoke = 0x0001, Toggle = 0x0002, ExpandCollapse = 0x0004, Selection = 0x0008,
                        SelectionItem = 0x0010, Value = 0x0020, RangeValue = 0x0040, Text = 0x0080, Scroll = 0x0100,
                        Grid = 0x0200, GridItem = 0x0400, ScrollItem = 0x0800, Table = 0x1000, TableItem = 0x2000,
                        Transform = 0x4000;
}

}  // namespace orvane::ui
