#pragma once

#include <cstdint>

namespace orvane::ui {

enum class Eingabeaktion : std::uint8_t { Standard, Fertig, Weiter, Los, Suchen, Senden };

}  // namespace orvane::ui
