// Path text: parsing may only fail with FormatFehler; a parsed path keeps the point count its
// verbs take and only finite coordinates, and its bounds and hit tests run without fault.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "plattform/Fehler.h"
#include "ui/grafik/PathGeometry.h"
#include "ui/grafik/Pen.h"

using namespace orvane::ui;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    std::shared_ptr<PathGeometry> g;
    try {
        g = PathGeometry::Parse(text);
    } catch (const orvane::plattform::FormatFehler&) {
        return 0;
    }
    std::size_t punkte = 0;
    for (PathVerb v : g->Verbliste()) punkte += static_cast<std::size_t>(PunkteVon(v));
    if (punkte != g->Punkte().size()) std::abort();
    for (const auto& p : g->Punkte())
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) std::abort();
    Rect b = g->EngeGrenzen();
    static const Pen stift(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0}), 1.5, PenLineJoin::Miter,
                           PenLineCap::Square, nullptr, 4, 0);
    double x = b.X + b.Width / 2, y = b.Y + b.Height / 2;
    g->Contains(x, y);
    g->StrokeContains(&stift, x, y);
    g->StrokeContains(&stift, b.X, b.Y);
    return 0;
}
