#pragma once

#include <cstdint>

namespace orvane::ui {

// Control pattern ids; each belongs to one provider interface (Musteranbieter.h).
enum class PatternInterface : std::uint8_t {
    Invoke, Selection, Value, RangeValue, Scroll, ExpandCollapse, Grid, GridItem, SelectionItem, Text, Toggle,
    ScrollItem, Table, TableItem, Transform
};

}  // namespace orvane::ui
