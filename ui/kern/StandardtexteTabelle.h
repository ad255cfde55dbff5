#pragma once

#include <array>
#include <string_view>

namespace orvane::ui {

extern const std::array<std::array<std::string_view, 246>, 4> StandardtexteTabelle;

}  // namespace orvane::ui
