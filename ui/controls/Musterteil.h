#pragma once

#include <cstddef>

namespace orvane::ui {

// One token of a date or time pattern: a field (letter and run length) or a literal whose output
// is the sub-range `TextAnfang` to `TextEnde` of the pattern (without quotes, possibly empty).
// `Anfang` and `Ende` span the whole token in the pattern.
struct Musterteil {
    bool IstFeld = false;
    char Buchstabe = 0;
    int Anzahl = 0;
    std::size_t Anfang = 0;
    std::size_t Ende = 0;
    std::size_t TextAnfang = 0;
    std::size_t TextEnde = 0;
};

}  // namespace orvane::ui
