#pragma once

#include <cstdint>

namespace orvane::ui {

// `SingleBorderWindow`: a framed window with a title bar; `None`: neither frame nor title bar.
enum class WindowStyle : std::uint8_t { SingleBorderWindow = 0, None = 1 };

}  // namespace orvane::ui
