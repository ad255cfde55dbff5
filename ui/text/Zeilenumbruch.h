#pragma once

// Line-break classes of the program's own compact rules (not UAX #14): breaks after white space
// and zero-width space, around ideographs and after a hyphen between letters; never before
// closing punctuation, white space, combining marks or a zero-width joiner, never after opening
// punctuation; a line must end after line and paragraph separators and at the end of the text.

#include <cstdint>
#include <span>

#include "ui/text/Umbruch.h"

namespace orvane::ui {

class Zeilenumbruch {
public:
    // One class per code point into `nach`; a target shorter than the text raises ArgumentFehler.
    static void Bestimme(std::span<const std::int32_t> codepoints, std::span<Umbruch> nach);
    // The class after `c` between `vorher` (-1 at the start) and `danach`.
    static Umbruch Regel(std::int32_t vorher, std::int32_t c, std::int32_t danach);

    static bool IstLeerraum(std::int32_t c);
    static bool IstHarterUmbruch(std::int32_t c);
    static bool IstIdeogramm(std::int32_t c);
    static bool IstSchliessend(std::int32_t c);
    static bool IstOeffnend(std::int32_t c);
    // General category Mn, Mc or Me, and the skin-tone modifiers U+1F3FB-U+1F3FF.
    static bool IstKombinierend(std::int32_t c);
    // General category Lu, Ll, Lt, Lm or Lo.
    static bool IstBuchstabe(std::int32_t c);
};

}  // namespace orvane::ui
