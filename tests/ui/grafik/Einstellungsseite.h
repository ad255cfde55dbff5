/*
 * Aufnahme records the whole page through one DrawingContext and returns the closed list, using
 * Voll for solid brushes, Ring for borders and Bild for a test image. Commands are recorded in
 * painting order, backgrounds first, so moving a block changes what covers what. Each push of a
 * clip, opacity or transform is popped before the next card starts. Every call builds a new list,
 * while the image is shared between calls.
 */
#pragma once
// A recorded 1920 × 1080 settings page for the rasteriser tests and benchmark: backgrounds,
// border rings, rounded cards, strokes with every join, cap and dashes, a linear and a radial
// gradient, images in NearestNeighbor and Linear, an ellipse clip and an opacity group.
#include <memory>
#include <vector>
#include "ui/grafik/DrawingContext.h"

namespace orvane::ui::test::Einstellungsseite {

// Splits 0xAARRGGBB into bytes, each cast keeping the low eight bits: 0xFFCCDDF5 becomes A 255, R
// 204, G 221, B 245.
inline std::shared_ptr<Brush> Voll(std::uint32_t argb) {
    return std::make_shared<SolidColorBrush>(Color{static_cast<std::uint8_t>(argb >> 24),
                                                   static_cast<std::uint8_t>(argb >> 16),
                                                   static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)});
}

// Outer and inner rectangle run in the same direction, so the hole depends on EvenOdd; Nonzero
// would fill the middle as well. Close takes no point, which is why ten verbs go with eight
// points. The thickness d must stay below half of w and h, or the inner rectangle turns inside
// out.
inline std::shared_ptr<PathGeometry> Ring(double x, double y, double w, double h, double d) {
    using V = PathVerb;
    return std::make_shared<PathGeometry>(
        std::make_shared<const std::vector<PathVerb>>(std::vector<PathVerb>{
            V::MoveTo, V::LineTo, V::LineTo, V::LineTo, V::Close, V::MoveTo, V::LineTo, V::LineTo, V::LineTo, V::Close}),
        std::vector<Point>{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x + d, y + d}, {x + w - d, y + d},
                           {x + w - d, y + h - d}, {x + d, y + h - d}},
        FillRule::EvenOdd);
}

// Pixels are opaque and stored row by row. Red rises to the right and green downwards, reaching
// 251 at x = 63 of 64. Blue climbs from 0 to 224 along the diagonals and drops back every eight
// pixels, which leaves hard edges where the two scaling modes differ.
inline std::shared_ptr<BitmapSource> Bild(int w, int h) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<std::size_t>(y * w + x)] = 0xFF000000u | static_cast<std::uint32_t>((x * 255 / w) << 16) |
                                                      static_cast<std::uint32_t>((y * 255 / h) << 8) |
                                                      static_cast<std::uint32_t>(((x + y) % 8) * 32);
    return BitmapSource::Create(w, h, px, 96, 96);
}

inline std::shared_ptr<DrawingList> Aufnahme() {
    // Built on the first call and then shared by all recordings, so repeated calls do not compute
    // the pixels again.
    static auto bild = Bild(64, 48);
    DrawingContext dc;
    dc.DrawRectangle(Voll(0xFFF3F3F3), nullptr, 0, 0, 1920, 1080);
    dc.DrawRectangle(Voll(0xFFE6E6EE), nullptr, 0, 0, 320, 1080);
    // Rows are 44 high at a step of 56, which leaves gaps of 12. Row 2, at y = 212, gets the
    // highlight colour. The ring lies inside its row and is drawn after the fill, or the fill
    // would cover it.
    for (int i = 0; i < 10; ++i) {
        dc.DrawRectangle(Voll(i == 2 ? 0xFFCCDDF5 : 0xFFFAFAFA), nullptr, 16, 100 + i * 56, 288, 44);
        dc.DrawGeometry(Voll(0xFFB0B0C0), nullptr, Ring(16, 100 + i * 56, 288, 44, 1));
    }
    // The gradient points are page coordinates and match the left and right edge of the header
    // rectangle.
    auto kopf = std::make_shared<LinearGradientBrush>(
        std::vector<GradientStop>{{0, Color{255, 0x2B, 0x57, 0x97}}, {1, Color{255, 0x4A, 0x90, 0xD9}}}, Point{320, 0},
        Point{1920, 0});
    dc.DrawRectangle(kopf, nullptr, 320, 0, 1600, 80);
    auto rand = std::make_shared<Pen>(Voll(0xFFD0D0D0), 1);
    // Three columns and two rows: i % 3 picks the column and i / 3 the row, so card 4 starts at
    // (860.5, 540.5). The half pixel puts the straight edges of the 1 wide border exactly on whole
    // pixels, here 860 to 861.
    for (int i = 0; i < 6; ++i)
        dc.DrawRoundedRectangle(Voll(0xFFFFFFFF), rand, 360.5 + (i % 3) * 500, 120.5 + (i / 3) * 420, 460, 380, 12, 12);
    // Card 0: every join and cap, solid and dashed.
    const PenLineJoin joins[] = {PenLineJoin::Miter, PenLineJoin::Bevel, PenLineJoin::Round};
    const PenLineCap caps[] = {PenLineCap::Flat, PenLineCap::Square, PenLineCap::Round};
    // Static, because the pens receive pointers to these vectors, which thus stay valid after the
    // function returns.
    static const std::vector<double> strich1{3, 2}, strich2{4, 2, 1, 2};
    for (int j = 0; j < 3; ++j)
        for (int c = 0; c < 3; ++c) {
            // All square caps are dashed with the first pattern, and round cap with round join
            // uses the second; the other five pens are solid.
            const std::vector<double>* d = c == 1 ? &strich1 : (c == 2 && j == 2 ? &strich2 : nullptr);
            // The join only changes the red byte, 0x20, 0x50 or 0x80, so nothing carries into
            // alpha. Widths are 3, 5 and 7.
            auto stift = std::make_shared<Pen>(Voll(0xFF203040 + static_cast<std::uint32_t>(j * 0x300000)), 3 + 2 * c,
                                               joins[j], caps[c], d, 4);
            double x = 390 + c * 140, y = 160 + j * 110;
            dc.DrawGeometry(nullptr, stift,
                            PathGeometry::Parse("M " + std::to_string(x) + " " + std::to_string(y + 60) + " L " +
                                                std::to_string(x + 40) + " " + std::to_string(y) + " L " +
                                                std::to_string(x + 80) + " " + std::to_string(y + 60) + " L " +
                                                std::to_string(x + 110) + " " + std::to_string(y + 20)));
        }
    // Card 1: a radial gradient and a curved stroke.
    auto radial = std::make_shared<RadialGradientBrush>(
        std::vector<GradientStop>{{0, Color{255, 255, 220, 120}}, {0.6, Color{255, 240, 120, 60}}, {1, Color{255, 120, 40, 90}}},
        Point{1090, 300}, Point{1090, 300}, 150, 150);
    // The ellipse is 120 high but the gradient radius is 150, so the last stop is reached only at
    // the left and right ends; top and bottom stop at 0.8.
    dc.DrawGeometry(radial, nullptr, PathGeometry::Ellipse(1090, 300, 150, 120));
    dc.DrawGeometry(nullptr, std::make_shared<Pen>(Voll(0xFF3060A0), 2.5, PenLineJoin::Round, PenLineCap::Round),
                    PathGeometry::Parse("M 900 460 C 980 380 1100 540 1280 440"));
    // Card 2: images 1:1, at 2× nearest and at 3.5× linear.
    dc.DrawImage(bild, BitmapScalingMode::NearestNeighbor, 1400, 150, 64, 48);
    dc.DrawImage(bild, BitmapScalingMode::NearestNeighbor, 1500, 150, 128, 96);
    dc.DrawImage(bild, BitmapScalingMode::Linear, 1400, 270, 224, 168);
    // Card 3: an ellipse clip around stripes.
    dc.PushClip(PathGeometry::Ellipse(590, 750, 200, 150));
    // The stripes span 380 to 812 by 590 to 910 and cover the clip ellipse completely, so the
    // visible outline comes from the clip alone.
    for (int i = 0; i < 12; ++i)
        dc.DrawRectangle(Voll(i % 2 ? 0xFF60A060 : 0xFFE0F0E0), nullptr, 380 + i * 36, 590, 36, 320);
    dc.Pop();
    // Card 4: an opacity group.
    dc.PushOpacity(0.6);
    // The two shapes overlap. There a group faded as a whole looks different from shapes faded one
    // by one.
    dc.DrawRectangle(Voll(0xFFD04040), nullptr, 900, 600, 200, 200);
    dc.DrawGeometry(Voll(0xFF4040D0), nullptr, PathGeometry::Ellipse(1120, 780, 110, 110));
    dc.Pop();
    // Card 5: a rotated rounded border and thin lines.
    dc.PushTransform(Matrix{0.9659258262890683, 0.25881904510252074, -0.25881904510252074, 0.9659258262890683, 1600, 650});
    // The rectangle is centred on the origin, so the matrix turns it by 15° around its own middle
    // and then moves that to (1600, 650).
    dc.DrawRoundedRectangle(nullptr, std::make_shared<Pen>(Voll(0xFF806020), 4), -100, -60, 200, 120, 20, 20);
    dc.Pop();
    // Start points step by 6 and end points by 4, so each line has its own slope: the first falls
    // by 20, the last by 6.
    for (int i = 0; i < 8; ++i)
        dc.DrawLine(std::make_shared<Pen>(Voll(0xFF404040), 1), 1400, 850.5 + i * 6, 1780, 870.5 + i * 4);
    return dc.Close();
}

}  // namespace orvane::ui::test::Einstellungsseite
