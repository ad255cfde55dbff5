#pragma once

// Records a formatted text into a drawing context: one glyph-run command per run. In a
// horizontally mirrored context each line is mirrored back onto its own box so text reads
// correctly.

#include <memory>
#include <vector>

#include "ui/grafik/Brush.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/text/TextLayout.h"

namespace orvane::ui {

class TextZeichner {
public:
    static void DrawTextLayout(DrawingContext* dc, const std::shared_ptr<Brush>& brush, const TextLayout* layout,
                               double x, double y);
    // Each run takes the brush at its section tag, clamped to the list.
    static void DrawTextLayout(DrawingContext* dc, const std::vector<std::shared_ptr<Brush>>& brushes,
                               const TextLayout* layout, double x, double y);
};

}  // namespace orvane::ui
