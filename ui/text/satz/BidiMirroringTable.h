#pragma once

#include <cstdint>

namespace orvane::ui {

// The Bidi_Mirroring_Glyph property, Unicode 17.0: the character whose glyph shows a mirrored
// character at an odd bidi level (UAX #9, rule L4), such as ")" for "(".
class BidiMirroringTable {
public:
    // The mirror of a code point, or the code point itself when it has none.
    static std::int32_t Of(std::int32_t codepoint);
};

}  // namespace orvane::ui
