#pragma once

// Formatted text: its lines and, per code point, the edges and flags that carets, hit tests
// and selections need without shaping again. Indices of the text count UTF-16 units.

#include <cstdint>
#include <vector>

#include "ui/grafik/Rect.h"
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

    // Queries over the stored edges; text indices count UTF-16 units and are clamped.
    Rect Caret(std::int64_t index) const;
    std::int32_t IndexBei(double x, double y) const;
    // Appends (does not clear) the rectangles of the range between the two indices.
    void Auswahl(std::int64_t von, std::int64_t bis, std::vector<Rect>* ziel) const;
    std::int32_t ZeileVonCp(std::int32_t p) const;
    std::int32_t GraphemAnfang(std::int32_t p) const;
    double CaretX(std::int32_t zeile, std::int32_t p) const;

private:
    std::int32_t CpVonIndex(std::int64_t index) const;
};

}  // namespace orvane::ui
