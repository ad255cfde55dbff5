#pragma once

#include <cstdint>

namespace orvane::ui {

// Where a menu item sits: in a menu bar or in a submenu (context menus included), with or
// without subitems of its own.
enum class MenuItemRole : std::uint8_t { BarItem = 0, BarHeader = 1, SubItem = 2, SubHeader = 3 };

}  // namespace orvane::ui
