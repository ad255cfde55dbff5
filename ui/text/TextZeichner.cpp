/*
 * Both overloads share one loop over lines and runs and differ only in the callable that picks a
 * run's brush.
 */
#include "ui/text/TextZeichner.h"

#include <algorithm>
#include <cmath>

#include "ui/grafik/Argumente.h"

namespace orvane::ui {

namespace {

template <typename Pinsel>
void Zeichne(DrawingContext& dc, const TextLayout& layout, double x, double y, Pinsel&& pinsel) {
    for (const auto& z : layout.Zeilen) {
        const bool zurueck = dc.IstGespiegelt() && std::isfinite(x + z.X) && std::isfinite(z.Breite);
        // Reflects the line about the middle of its box: for a box from 10 to 40 the offset is 50,
        // so 10 and 40 swap places. The Pop below depends on the same flag, which keeps push and
        // pop paired.
        if (zurueck) dc.PushTransform(Matrix{-1, 0, 0, 1, 2 * (x + z.X) + z.Breite, 0});
        for (const auto& lauf : z.Laeufe) dc.DrawGlyphRun(pinsel(lauf), lauf.AlsGlyphRun(x + z.X + lauf.X, y + z.Grundlinie));
        if (zurueck) dc.Pop();
    }
}

}  // namespace

void TextZeichner::DrawTextLayout(DrawingContext* dc, const std::shared_ptr<Brush>& brush, const TextLayout* layout,
                                  double x, double y) {
    if (!dc) FehltArgument("dc");
    if (!brush) FehltArgument("brush");
    if (!layout) FehltArgument("layout");
    Zeichne(*dc, *layout, x, y, [&](const GlyphenLauf&) { return brush; });
}

void TextZeichner::DrawTextLayout(DrawingContext* dc, const std::vector<std::shared_ptr<Brush>>& brushes,
                                  const TextLayout* layout, double x, double y) {
    if (!dc) FehltArgument("dc");
    if (!layout) FehltArgument("layout");
    if (brushes.empty()) return;
    // The list is not empty here, so `letzter` is at least 0 and the clamp range is valid. With
    // three brushes, tag 5 takes brush 2 and tag -1 takes brush 0.
    const auto letzter = static_cast<std::int32_t>(brushes.size()) - 1;
    Zeichne(*dc, *layout, x, y,
            [&](const GlyphenLauf& l) { return brushes[static_cast<std::size_t>(std::clamp(l.Kennung, 0, letzter))]; });
}

}  // namespace orvane::ui
