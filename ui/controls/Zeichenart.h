#pragma once

#include <cstdint>

namespace orvane::ui {

// The class of a grapheme cluster for word moves, decided by its first scalar value.
enum class Zeichenart : std::uint8_t { Leerraum, Wortzeichen, Satzzeichen, Umbruch };

}  // namespace orvane::ui
