#pragma once

// Formatted text: its lines and, per code point, the edges and flags that carets, hit tests
// and selections need without shaping again. Indices of the text count UTF-16 units.

#include <cstdint>
#include <vector>

#include "ui/text/TextZeile.h"

namespace orvane::ui {

struct TextLayout {
    std::vector<TextZeile> Zeilen;
    double Breite = 0;
    double Hoehe = 0;
    std::int32_t Anzahl = 0;
    // Per code point: absolute left and right edge, direction, flags. `ClusterAnfang` has one
    // extra entry for the end of the text (always set).
    std::vector<double> Links, Rechts;
    std::vector<bool> RechtsNachLinks, ClusterAnfang, HarterUmbruch;
    // Code point -> first UTF-16 unit (plus the text length); unit -> code point (plus the count).
    std::vector<std::int32_t> EinheitVon, CodepointVon;
};

}  // namespace orvane::ui
