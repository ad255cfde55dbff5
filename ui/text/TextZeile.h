#pragma once

#include <cstdint>
#include <vector>

#include "ui/text/GlyphenLauf.h"

namespace orvane::ui {

// One line: runs left to right from `X`; `Breite` excludes trailing white space (the full width
// when justified); `Laenge` counts its code points with trailing white space and the
// paragraph's break characters.
struct TextZeile {
    std::vector<GlyphenLauf> Laeufe;
    double X = 0, Oben = 0, Grundlinie = 0, Hoehe = 0, Breite = 0;
    std::int32_t Anfang = 0, Laenge = 0;
    bool RechtsNachLinks = false;
};

}  // namespace orvane::ui
