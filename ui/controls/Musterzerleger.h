#pragma once

// The tokenizer of the date and time pattern language. Field letters d, M, y, H, h, m, s and t
// form runs up to their longest field (a longer run splits); an apostrophe or double quote quotes
// up to the same quote again (or the end); a backslash makes the next character literal; a
// percent sign before a field letter makes a one-letter field and vanishes otherwise; every
// other character stands for itself.

#include <optional>
#include <string_view>

#include "ui/controls/Musterteil.h"

namespace orvane::ui {

class Musterzerleger {
public:
    // The piece that starts at `pos`, advancing `pos` past it; nothing at or past the end. In
    // long-year mode a run of y has no limit.
    static std::optional<Musterteil> Naechster(std::string_view muster, std::size_t& pos, bool langeJahre = false);

    static bool IstFeld(char32_t zeichen);
    // 4 for d and M, 5 for y, 2 for the other field letters.
    static int MaxLauf(char32_t zeichen);
};

}  // namespace orvane::ui
