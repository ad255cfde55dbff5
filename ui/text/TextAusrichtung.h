#pragma once

#include <cstdint>

namespace orvane::ui {

// `Anfang` is left in left-to-right paragraphs and right in right-to-left ones; `Ende` the
// opposite; `Blocksatz` justifies the lines that can be.
enum class TextAusrichtung : std::int32_t { Links = 0, Mitte = 1, Rechts = 2, Anfang = 3, Ende = 4, Blocksatz = 5 };

}  // namespace orvane::ui
