#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/grafik/Point.h"
#include "ui/text/Schrift.h"

namespace orvane::ui {

// Glyphs of one face, size, section and level, in visual order. `Versaetze` hold per glyph the
// pen position within the run plus the x offset, and the negated y offset, scaled to the size
// (y down); `Cluster` the text's index of the first code point of each glyph's cluster.
struct GlyphenLauf {
    std::shared_ptr<ui::Schrift> Schrift;
    double Groesse = 0;
    std::int32_t Kennung = 0;
    double X = 0;
    double Breite = 0;
    std::vector<std::int32_t> Glyphen;
    std::vector<Point> Versaetze;
    std::vector<std::int32_t> Cluster;
};

}  // namespace orvane::ui
