/*
 * Declares the text table, indexed by language, then by text number.
 */
#pragma once

#include <array>
#include <string_view>

namespace orvane::ui {

extern const std::array<std::array<std::string_view, 252>, 4> StandardtexteTabelle;

}  // namespace orvane::ui
