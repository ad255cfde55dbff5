#pragma once

// The contextual form of each character of a cursive run from the Unicode joining types (the
// Unicode Standard, chapter 9, Arabic: cursive joining). Transparent characters (T) take no form
// and are looked through; join-causing ones (C) take no form and join both ways.

#include <cstdint>
#include <span>
#include <vector>

namespace orvane::ui {

enum class JoiningForm : std::uint8_t { None = 0, Isolated = 1, Initial = 2, Medial = 3, Final = 4 };

class ArabicJoiner {
public:
    static std::vector<JoiningForm> Join(std::span<const std::int32_t> codepoints);
};

}  // namespace orvane::ui
