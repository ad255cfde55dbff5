#pragma once

#include <cstdint>

namespace orvane::ui {

// The Default_Ignorable_Code_Point property, Unicode 17.0: code points that are shown invisibly
// when a font has no glyph for them (joiners, variation selectors, tags, the soft hyphen).
class DefaultIgnorableTable {
public:
    static bool Contains(std::int32_t codepoint);
};

}  // namespace orvane::ui
