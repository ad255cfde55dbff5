/*
 * Draws single glyphs into a DrawingContext and checks the recorded commands, with no window or
 * layout pass. The expected numbers follow from a 20 × 20 grid scaled by the smaller side and
 * centred in the box. Check mark and dash come out as one stroked command, the chevrons as one
 * filled command. A glyph with no brush, no form or no width records nothing, and form values
 * outside the enum are refused.
 */
#include "ui/theme/FluentGlyphe.h"

#include <gtest/gtest.h>

#include "ui/grafik/DrawingContext.h"

namespace orvane::ui {
namespace {

// The form and the box persist on the glyph between calls; the commands are copied out, so the
// result outlives the closed drawing.
std::vector<DrawingCommand> zeichne(FluentGlyphe& g, GlyphenForm form, double breite, double hoehe) {
    g.SetValue(FluentGlyphe::FormProperty(), form);
    g.SetzeLage(0, 0, breite, hoehe);
    DrawingContext dc;
    g.OnRender(dc);
    auto l = dc.Close();
    return {l->Commands().begin(), l->Commands().end()};
}

TEST(FluentGlypheTest, FormenAufDemZwanzigerRaster) {
    FluentGlyphe g;
    auto fuellung = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
    g.SetValue(FluentGlyphe::FuellungProperty(), std::shared_ptr<Brush>(fuellung));

    auto haken = zeichne(g, GlyphenForm::Haken, 12, 12);
    ASSERT_EQ(haken.size(), 1u);
    EXPECT_EQ(haken[0].Brush, nullptr);
    ASSERT_NE(haken[0].Pen, nullptr);
    // A 12 box scales the grid by 12 / 20 = 0.6, so the pen of 1.5 becomes 0.9. The start at x 5.5
    // becomes 3.3 in the same way.
    EXPECT_DOUBLE_EQ(haken[0].Pen->Thickness, 0.9);
    EXPECT_EQ(haken[0].Pen->LineCap, PenLineCap::Round);
    EXPECT_EQ(haken[0].Pen->LineJoin, PenLineJoin::Round);
    EXPECT_EQ(haken[0].Pen->MiterLimit, 10);
    EXPECT_EQ(haken[0].Pen->Brush, fuellung);
    EXPECT_DOUBLE_EQ(haken[0].Geometry->Punkte().front().X, 3.3);

    auto pfeil = zeichne(g, GlyphenForm::PfeilUnten, 12, 12);
    ASSERT_EQ(pfeil.size(), 1u);
    EXPECT_EQ(pfeil[0].Pen, nullptr);
    EXPECT_EQ(pfeil[0].Brush, fuellung);
    // The 12 × 12 chevron of a drop-down field: 60 % of its box wide, half that high, centred.
    const Rect b = pfeil[0].Geometry->Grenzen();
    EXPECT_DOUBLE_EQ(b.Width, 7.2);
    EXPECT_DOUBLE_EQ(b.Height, 3.6);
    EXPECT_DOUBLE_EQ(b.X + b.Width / 2, 6);
    EXPECT_DOUBLE_EQ(b.Y + b.Height / 2, 6);
    EXPECT_DOUBLE_EQ(pfeil[0].Geometry->Punkte().front().Y, 7.8) << "the tip points down";

    // A wide glyph is drawn at the smaller side's scale in the middle: x0 9, y0 0.
    auto breit = zeichne(g, GlyphenForm::PfeilOben, 30, 12);
    ASSERT_EQ(breit.size(), 1u);
    // The scale is again 0.6, and the unused width is split: (30 - 12) / 2 = 9. The first point,
    // 10 and 7 on the grid, lands at 15 and 4.2.
    EXPECT_EQ(breit[0].Geometry->Punkte().front(), (Point{9 + 6, 7 * 0.6}));

    auto strich = zeichne(g, GlyphenForm::Strich, 20, 20);
    ASSERT_EQ(strich.size(), 1u);
    EXPECT_DOUBLE_EQ(strich[0].Pen->Thickness, 1.5);
    EXPECT_EQ(strich[0].Geometry->Grenzen(), (Rect{6, 10, 8, 0}));
    EXPECT_FALSE(g.HitTestCore(10, 10));
}

TEST(FluentGlypheTest, NichtsOhneFormFuellungOderGroesseUndForm7WirdAbgewiesen) {
    FluentGlyphe g;
    EXPECT_TRUE(zeichne(g, GlyphenForm::Haken, 12, 12).empty()) << "no fill";
    g.SetValue(FluentGlyphe::FuellungProperty(), std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{})));
    EXPECT_TRUE(zeichne(g, GlyphenForm::Keine, 12, 12).empty());
    EXPECT_TRUE(zeichne(g, GlyphenForm::PfeilLinks, 0, 12).empty());
    EXPECT_THROW(g.SetValue(FluentGlyphe::FormProperty(), static_cast<GlyphenForm>(7)), plattform::ArgumentFehler);
    EXPECT_THROW(g.SetValue(FluentGlyphe::FormProperty(), static_cast<GlyphenForm>(-1)), plattform::ArgumentFehler);
    // The refused values leave the property untouched: it still holds the form from the last
    // drawing call.
    EXPECT_EQ(g.GetValue(FluentGlyphe::FormProperty()), GlyphenForm::PfeilLinks);
}

}  // namespace
}  // namespace orvane::ui
