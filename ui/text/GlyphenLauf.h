#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/grafik/GlyphRun.h"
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

    // The drawing model's glyph run at an origin; the last four are kept, so redrawing at an
    // unchanged position hands out the same objects. One drawing thread per layout.
    std::shared_ptr<GlyphRun> AlsGlyphRun(double ox, double oy) const;
    // Back to an empty run that keeps the storage of its arrays, for a refill.
    void Leere();

private:
    struct Gemerkt {
        double X = 0, Y = 0;
        std::shared_ptr<GlyphRun> Lauf;
    };
    mutable std::array<Gemerkt, 4> gemerkt_{};
    mutable std::size_t zaehler_ = 0;
};

}  // namespace orvane::ui
