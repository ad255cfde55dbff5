/*
 * Drives the ring-drawing element without a window or template: a test sets properties, gives it a
 * rectangle with SetzeLage, and has OnRender fill a drawing list whose commands are then
 * inspected. The expectations cover which property values are accepted, when nothing is drawn, the
 * shape and brush of the ring, and the reuse of geometries and gradients between draws. Reuse is
 * checked in two ways, by the element's build counters and by comparing object pointers.
 */
#include "ui/theme/FluentRand.h"

#include <gtest/gtest.h>

#include <limits>

#include "ui/grafik/DrawingContext.h"

namespace orvane::ui {
namespace {

std::shared_ptr<Brush> farbe(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::make_shared<SolidColorBrush>(Color{a, r, g, b});
}

// Draws the element into a reusable list, so that geometries keep their identity.
struct Aufnahme {
    std::shared_ptr<DrawingList> Liste = DrawingList::CreateReusable();
    std::vector<DrawingCommand> Zeichne(FrameworkElement& e) {
        DrawingContext dc;
        dc.Open(Liste);
        e.OnRender(dc);
        auto l = dc.Close();
        // The commands are copied out because the next call opens the same list again; an earlier
        // result must stay available for comparison.
        return {l->Commands().begin(), l->Commands().end()};
    }
};

TEST(FluentRandTest, GueltigkeitDerEigenschaften) {
    FluentRand r;
    EXPECT_EQ(r.GetValue(FluentRand::DickeProperty()), 1);
    for (double falsch : {-1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(r.SetValue(FluentRand::DickeProperty(), falsch), plattform::ArgumentFehler) << falsch;
    // One negative corner is enough to have the whole radius rejected.
    EXPECT_THROW(r.SetValue(FluentRand::CornerRadiusProperty(), CornerRadius{1, -1, 0, 0}), plattform::ArgumentFehler);
    EXPECT_EQ(r.GetValue(FluentRand::DickeProperty()), 1) << "the old value stays";
    r.SetValue(FluentRand::DickeProperty(), 0.0);
    EXPECT_FALSE(r.HitTestCore(1, 1));
}

TEST(FluentRandTest, ZeichnetNichtsOhneRandDickeOderFlaeche) {
    struct Fall {
        bool MitRand;
        double Dicke, Breite, Hoehe;
    };
    // Each row breaks exactly one condition (no brush, zero thickness, zero width, zero height)
    // and keeps the others valid, so a failure points at its cause.
    for (const Fall& f : {Fall{false, 1, 20, 10}, Fall{true, 0, 20, 10}, Fall{true, 1, 0, 10}, Fall{true, 1, 20, 0}}) {
        FluentRand r;
        if (f.MitRand) r.SetValue(FluentRand::RandProperty(), farbe(255, 1, 2, 3));
        r.SetValue(FluentRand::DickeProperty(), f.Dicke);
        r.SetzeLage(0, 0, f.Breite, f.Hoehe);
        Aufnahme a;
        EXPECT_TRUE(a.Zeichne(r).empty()) << f.MitRand << " " << f.Dicke << " " << f.Breite << " " << f.Hoehe;
    }
}

TEST(FluentRandTest, UntenInAndererFarbeGibtEinenVerlaufUeberDieLetztenDreiEinheiten) {
    FluentRand r;
    auto oben = farbe(0x0F, 0, 0, 0);
    r.SetValue(FluentRand::RandProperty(), oben);
    // A second brush object with the same colour as `oben`: the element has to compare colours,
    // not pointers, to do without a gradient.
    r.SetValue(FluentRand::UntenProperty(), farbe(0x0F, 0, 0, 0));
    r.SetValue(FluentRand::CornerRadiusProperty(), CornerRadius{4, 4, 4, 4});
    r.SetzeLage(0, 0, 80, 32);
    Aufnahme a;
    auto befehle = a.Zeichne(r);
    ASSERT_EQ(befehle.size(), 1u);
    EXPECT_EQ(befehle[0].Brush, oben) << "equal colours fill with the border brush itself";
    EXPECT_EQ(befehle[0].Pen, nullptr);
    EXPECT_EQ(befehle[0].Geometry->Grenzen(), (Rect{0, 0, 80, 32}));
    // Even-odd filling makes the ring hollow. With the default thickness of 1, (0.5, 16) lies only
    // within the outer contour, while (40, 16) lies within both and so counts as outside.
    EXPECT_EQ(befehle[0].Geometry->Regel(), FillRule::EvenOdd);
    EXPECT_TRUE(befehle[0].Geometry->Contains(0.5, 16));
    EXPECT_FALSE(befehle[0].Geometry->Contains(40, 16)) << "the inside is left open";

    r.SetValue(FluentRand::UntenProperty(), farbe(0x29, 0, 0, 0));
    befehle = a.Zeichne(r);
    auto* verlauf = dynamic_cast<const LinearGradientBrush*>(befehle.at(0).Brush.get());
    ASSERT_NE(verlauf, nullptr);
    // The gradient covers the bottom 3 units of the height: 32 - 3 = 29 down to 32.
    EXPECT_EQ(verlauf->StartPoint, (Point{0, 29}));
    EXPECT_EQ(verlauf->EndPoint, (Point{0, 32}));
    ASSERT_EQ(verlauf->GradientStops().size(), 2u);
    EXPECT_EQ(verlauf->GradientStops()[0], (GradientStop{0, Color{0x0F, 0, 0, 0}}));
    EXPECT_EQ(verlauf->GradientStops()[1], (GradientStop{1, Color{0x29, 0, 0, 0}}));
}

TEST(FluentRandTest, UnveraendertWirdNichtsNeuGebaut) {
    FluentRand r;
    r.SetValue(FluentRand::RandProperty(), farbe(255, 10, 10, 10));
    r.SetValue(FluentRand::UntenProperty(), farbe(255, 20, 20, 20));
    r.SetzeLage(0, 0, 60, 30);
    Aufnahme a;
    const auto erst = a.Zeichne(r);
    const auto dann = a.Zeichne(r);
    EXPECT_EQ(r.Ringaufbauten(), 1u);
    EXPECT_EQ(r.Verlaufsaufbauten(), 1u);
    EXPECT_EQ(dann.at(0).Geometry, erst.at(0).Geometry);
    EXPECT_EQ(dann.at(0).Brush, erst.at(0).Brush);

    // A new size refills the same buffer; a change to square corners replaces it.
    r.SetzeLage(0, 0, 60, 31);
    const auto groesser = a.Zeichne(r);
    EXPECT_EQ(r.Ringaufbauten(), 2u);
    // Refilling in place means `erst` points at the resized geometry too, so its old bounds can no
    // longer be read from it.
    EXPECT_EQ(groesser.at(0).Geometry, erst.at(0).Geometry);
    EXPECT_EQ(groesser.at(0).Geometry->Grenzen(), (Rect{0, 0, 60, 31}));
    r.SetValue(FluentRand::CornerRadiusProperty(), CornerRadius{2, 2, 2, 2});
    const auto rund = a.Zeichne(r);
    EXPECT_EQ(r.Ringaufbauten(), 3u);
    EXPECT_NE(rund.at(0).Geometry, erst.at(0).Geometry);
    // From one rounded set to another the geometry object survives; only the build count rises,
    // from 3 to 4.
    r.SetValue(FluentRand::CornerRadiusProperty(), CornerRadius{2, 2, 2, 3});
    EXPECT_EQ(a.Zeichne(r).at(0).Geometry, rund.at(0).Geometry);
    EXPECT_EQ(r.Ringaufbauten(), 4u);
}

TEST(FluentRandTest, VierVerlaeufeImRingpuffer) {
    FluentRand r;
    const Color oben{255, 1, 1, 1}, unten{255, 2, 2, 2};
    // Holding the first brushes here keeps them alive after they leave the buffer, so a new brush
    // can't land on an old address and upset the pointer comparisons.
    std::vector<std::shared_ptr<Brush>> erste;
    for (double h : {10.0, 20.0, 30.0, 40.0}) erste.push_back(r.Verlauf(oben, unten, h));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.Verlauf(oben, unten, 10.0 * (i + 1)), erste[static_cast<std::size_t>(i)]);
    EXPECT_EQ(r.Verlaufsaufbauten(), 4u);
    EXPECT_NE(r.Verlauf(unten, oben, 10), erste[0]) << "the colour order counts";
    // The fifth pair took the oldest slot.
    EXPECT_NE(r.Verlauf(oben, unten, 10), erste[0]);
    // Asking for height 10 again displaced height 20, so height 30 is still held. Builds: 4 at the
    // start, 1 for the swapped colours, 1 for height 10 again, 6 in all.
    EXPECT_EQ(r.Verlauf(oben, unten, 30), erste[2]);
    EXPECT_EQ(r.Verlaufsaufbauten(), 6u);
}

}  // namespace
}  // namespace orvane::ui
