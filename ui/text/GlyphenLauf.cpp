/*
 * Converts a laid-out run into the drawing model's glyph run and remembers recent results by
 * origin in a small ring.
 */
#include "ui/text/GlyphenLauf.h"

#include <cmath>

namespace orvane::ui {

namespace {

// Without the NaN case a NaN origin would miss the ring on every call.
bool Gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

std::shared_ptr<GlyphRun> GlyphenLauf::AlsGlyphRun(double ox, double oy) const {
    for (const auto& g : gemerkt_)
        if (g.Lauf && Gleich(g.X, ox) && Gleich(g.Y, oy)) return g.Lauf;
    // The ids only pass through on their way into the run's own array.
    thread_local std::vector<std::uint32_t> ids;
    ids.resize(Glyphen.size());
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<std::uint32_t>(std::max(Glyphen[i], 0));
    auto lauf = std::make_shared<GlyphRun>(Schrift, ids, Versaetze, Groesse, ox, oy);
    // The fifth new origin overwrites entry 0.
    gemerkt_[zaehler_ % gemerkt_.size()] = {ox, oy, lauf};
    ++zaehler_;
    return lauf;
}

void GlyphenLauf::Leere() {
    Schrift = nullptr;
    Groesse = 0;
    Kennung = 0;
    X = 0;
    Breite = 0;
    Glyphen.clear();
    Versaetze.clear();
    Cluster.clear();
    // The remembered runs carry the old glyphs and must go with them.
    gemerkt_ = {};
    zaehler_ = 0;
}

}  // namespace orvane::ui
