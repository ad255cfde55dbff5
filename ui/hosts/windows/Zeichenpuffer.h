#pragma once

// Pairs the UTF-16 units that WM_CHAR delivers one at a time into code points. A high surrogate
// waits for its low half; anything else after it makes it U+FFFD.

#include <cstdint>
#include <optional>

namespace orvane::ui {

class Zeichenpuffer {
public:
    struct Ergebnis {
        int Anzahl = 0;
        char32_t Erstes = 0;
        char32_t Zweites = 0;
    };

    // Control characters (below 0x20 and 0x7F) give nothing.
    Ergebnis Nimm(char16_t einheit);

private:
    std::optional<char16_t> hoch_;
};

}  // namespace orvane::ui
