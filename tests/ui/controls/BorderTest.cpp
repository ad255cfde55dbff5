// The border: layout around its child, painted and hit shapes, and its geometry cache.
#include <gtest/gtest.h>

#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/controls/Border.h"
#include "ui/grafik/DrawingContext.h"

namespace orvane::ui {
namespace {

using test::Kasten;

// The parameter is the alpha value: 0 gives an invisible brush that is still set, 255 an opaque
// one.
std::shared_ptr<Brush> Farbe(std::uint8_t a) { return std::make_shared<SolidColorBrush>(Color{a, 10, 20, 30}); }

// Renders into a throwaway context and counts the drawing commands: 0 for nothing, 1 for
// background or ring alone, 2 for both.
std::size_t Befehle(Border& b) {
    DrawingContext dc;
    b.OnRender(dc);
    return dc.Close()->Commands().size();
}

TEST(BorderTest, RandUndInnenabstandUmDasKind) {
    auto b = std::make_shared<Border>();
    auto kind = std::make_shared<Kasten>(50, 20);
    b->SetzeChild(kind);
    b->SetValue(Border::BorderThicknessProperty(), Thickness{1, 2, 3, 4});
    b->SetValue(Border::PaddingProperty(), Thickness{10, 10, 10, 10});
    b->Measure(1000, 1000);
    // Width is 50 + 1 + 3 + 10 + 10 = 74 and height 20 + 2 + 4 + 10 + 10 = 46. The child starts
    // after left and top border plus padding, at (11, 12).
    EXPECT_EQ(b->DesiredSize().Width, 74);
    EXPECT_EQ(b->DesiredSize().Height, 46);
    b->Arrange(0, 0, 74, 46);
    EXPECT_EQ(kind->Lage(), (Rect{11, 12, 50, 20}));

    b->Measure(10, 10);  // smaller than thickness plus padding: the child gets 0, not less
    EXPECT_EQ(kind->DesiredSize().Width, 0);
    EXPECT_EQ(kind->DesiredSize().Height, 0);

    // A child of another parent is refused and the old child stays.
    auto fremd = std::make_shared<Kasten>();
    auto eltern = std::make_shared<Border>();
    eltern->SetzeChild(fremd);
    // The check has to come before the old child is let go, otherwise the throw would leave the
    // border empty.
    EXPECT_THROW(b->SetzeChild(fremd), plattform::UngueltigeOperation);
    EXPECT_EQ(b->Child(), kind);
    EXPECT_EQ(kind->VisualParent(), b.get());
}

TEST(BorderTest, GemaltUndGetroffen) {
    Border b;
    b.SetzeLage(0, 0, 40, 20);
    EXPECT_EQ(Befehle(b), 0u);
    EXPECT_FALSE(b.HitTestCore(5, 5)) << "nothing set: neither drawn nor hit";

    b.SetValue(Border::BackgroundProperty(), Farbe(0));
    EXPECT_EQ(Befehle(b), 0u) << "a transparent background is not drawn";
    EXPECT_TRUE(b.HitTestCore(5, 5)) << "but it is hit";
    EXPECT_FALSE(b.HitTestCore(41, 5));

    b.SetValue(Border::BackgroundProperty(), std::shared_ptr<Brush>());
    b.SetValue(Border::BorderBrushProperty(), Farbe(255));
    EXPECT_EQ(Befehle(b), 0u) << "thickness 0 draws no ring";
    EXPECT_FALSE(b.HitTestCore(5, 5));
    b.SetValue(Border::BorderThicknessProperty(), Thickness{2, 2, 2, 2});
    EXPECT_EQ(Befehle(b), 1u);
    // The ring covers the outer 2 units, so (1, 1) lies on it and (20, 10) in the hole.
    EXPECT_TRUE(b.HitTestCore(1, 1)) << "on the ring";
    EXPECT_FALSE(b.HitTestCore(20, 10)) << "inside the ring without background";

    // Rounded corners: the corner itself lies outside the area.
    b.SetValue(Border::BackgroundProperty(), Farbe(255));
    b.SetValue(Border::CornerRadiusProperty(), CornerRadius{8, 8, 8, 8});
    EXPECT_EQ(Befehle(b), 2u);
    // The corner arc has its centre at (8, 8). The point (0.3, 0.3) is about 10.9 away from it,
    // more than the radius of 8, and so lies outside.
    EXPECT_FALSE(b.HitTestCore(0.3, 0.3));
    EXPECT_TRUE(b.HitTestCore(20, 10));
}

TEST(BorderTest, UnveraenderteWiederholungBautKeineGeometrie) {
    Border b;
    b.SetValue(Border::BackgroundProperty(), Farbe(255));
    b.SetValue(Border::BorderBrushProperty(), Farbe(255));
    b.SetValue(Border::BorderThicknessProperty(), Thickness{1, 1, 1, 1});
    b.SetValue(Border::CornerRadiusProperty(), CornerRadius{4, 4, 4, 4});
    b.SetzeLage(0, 0, 40, 20);
    // The first rendering builds two geometries, background and ring. Rendering again and hit
    // testing must reuse them; only the wider size makes both be built anew, giving 4.
    Befehle(b);
    EXPECT_EQ(b.Aufbauten(), 2);
    Befehle(b);
    b.HitTestCore(10, 10);
    EXPECT_EQ(b.Aufbauten(), 2);
    b.SetzeLage(0, 0, 41, 20);
    Befehle(b);
    EXPECT_EQ(b.Aufbauten(), 4) << "a new size refills both";
}

}  // namespace
}  // namespace orvane::ui
