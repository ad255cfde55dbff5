#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "ui/text/satz/Script.h"

namespace orvane::ui {

// The Script property of every code point, Unicode 17.0; unassigned and out-of-range code points
// are Unknown.
class ScriptTable {
public:
    static Script Of(std::int32_t codepoint);
    static std::uint32_t ReadVarint(std::span<const std::uint8_t> data, std::size_t& position);
    // The long name ("Latin"); a value outside the enumeration gives "Unknown".
    static std::string_view Name(Script script);
};

}  // namespace orvane::ui
