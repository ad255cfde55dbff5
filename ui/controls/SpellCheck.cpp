#include "ui/controls/SpellCheck.h"

#include <algorithm>
#include <memory>

#include "ui/grafik/Brush.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/grafik/Pen.h"

namespace orvane::ui {

void SpellCheck::Welle(DrawingContext& dc, double x, double y, double w, double h) {
    static const auto stift = std::make_shared<Pen>(std::make_shared<SolidColorBrush>(Color{255, 0xE8, 0x11, 0x23}), 1.0,
                                                    PenLineJoin::Miter, PenLineCap::Flat, nullptr, 10.0);
    const double g = y + h - 1;
    const double ende = x + w;
    bool hoch = true;
    int stuecke = 0;
    for (double f = x; f < ende && stuecke < HoechsteStuecke; f += 2, ++stuecke, hoch = !hoch) {
        const double bis = std::min(f + 2, ende);
        const double anteil = (bis - f) / 2;
        if (hoch) dc.DrawLine(stift, f, g, bis, g - 2 * anteil);
        else dc.DrawLine(stift, f, g - 2, bis, g - 2 + 2 * anteil);
    }
}

}  // namespace orvane::ui
