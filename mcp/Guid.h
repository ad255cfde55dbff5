#pragma once

// GUID texts as agents and the helper write session ids.

#include <string>
#include <string_view>

namespace orvane::mcp {

class Guid {
public:
    // The usual forms: 32 hexadecimal digits, in groups of 8-4-4-4-12 joined by "-", and that
    // grouped form in braces or in parentheses. Letter case does not matter; nothing around it is
    // allowed.
    static bool IstGuid(std::string_view text);
    // A new random GUID (version 4) in the grouped form with lower-case digits.
    static std::string Neu();
};

}  // namespace orvane::mcp
