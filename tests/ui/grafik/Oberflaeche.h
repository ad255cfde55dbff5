#pragma once
// A busy 1920 × 1080 interface frame for the rasteriser benchmark and tests: a gradient header,
// 336 rounded tiles (every third translucent), 221 stroked shapes (tile borders, polylines and
// curves with round joins and caps). `fuellungen` and `striche` pick the fills and the strokes,
// so that the strokes can be measured alone.
#include <memory>
#include <string>
#include "Einstellungsseite.h"

namespace orvane::ui::test::Oberflaeche {

inline std::shared_ptr<DrawingList> Aufnahme(bool fuellungen = true, bool striche = true) {
    using Einstellungsseite::Voll;
    DrawingContext dc;
    if (fuellungen) {
        dc.DrawRectangle(Voll(0xFFF0F0F4), nullptr, 0, 0, 1920, 1080);
        auto kopf = std::make_shared<LinearGradientBrush>(
            std::vector<GradientStop>{{0, Color{255, 0x20, 0x40, 0x80}}, {1, Color{255, 0x60, 0xA0, 0xE0}}}, Point{0, 0},
            Point{1920, 0});
        dc.DrawRectangle(kopf, nullptr, 0, 0, 1920, 64);
    }
    auto rand = std::make_shared<Pen>(Voll(0xFFB8B8C8), 1);
    auto breit = std::make_shared<Pen>(Voll(0xC0306090), 1.5);
    // 24 × 14 tiles of 76 × 64 on a grid of 80 × 72; 200 of them get a border.
    std::int32_t umrandet = 0;
    for (int i = 0; i < 336; ++i) {
        double x = 8 + (i % 24) * 80 + 0.5, y = 72 + (i / 24) * 72 + 0.5;
        std::shared_ptr<Brush> pinsel;
        if (fuellungen) pinsel = Voll(i % 3 == 0 ? 0xB0FFFFFF : 0xFFFAFAFC - static_cast<std::uint32_t>((i % 7) * 0x030201));
        std::shared_ptr<Pen> stift;
        if (striche && umrandet < 200 && i % 5 != 4) {
            stift = i % 4 == 0 ? breit : rand;
            ++umrandet;
        }
        if (pinsel || stift) dc.DrawRoundedRectangle(pinsel, stift, x, y, 76, 64, 8, 8);
    }
    if (striche) {
        // 21 curves and polylines across the tiles.
        for (int i = 0; i < 21; ++i) {
            double x = 40 + i * 88, y = 120 + (i % 7) * 130;
            auto stift = std::make_shared<Pen>(Voll(0xE0A04020 + static_cast<std::uint32_t>(i * 0x000803)), 1 + (i % 3),
                                               PenLineJoin::Round, PenLineCap::Round);
            std::string pfad = i % 2 ? "M " + std::to_string(x) + " " + std::to_string(y) + " C " + std::to_string(x + 60) +
                                           " " + std::to_string(y - 80) + " " + std::to_string(x + 120) + " " +
                                           std::to_string(y + 160) + " " + std::to_string(x + 200) + " " + std::to_string(y + 40)
                                     : "M " + std::to_string(x) + " " + std::to_string(y) + " L " + std::to_string(x + 50) +
                                           " " + std::to_string(y + 70) + " L " + std::to_string(x + 110) + " " +
                                           std::to_string(y + 10) + " L " + std::to_string(x + 180) + " " +
                                           std::to_string(y + 90);
            dc.DrawGeometry(nullptr, stift, PathGeometry::Parse(pfad));
        }
    }
    return dc.Close();
}

}  // namespace orvane::ui::test::Oberflaeche
