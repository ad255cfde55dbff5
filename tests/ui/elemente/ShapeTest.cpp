/*
 * Checks the geometry, hit testing and pen of a shape, with Ellipse as the concrete type. Ring
 * gives an outlined, already arranged ellipse; the tests then change one property and look at the
 * geometry, the measure state or the pen from HoleStift. The pen is cached, so comparing two
 * returned pointers shows whether a change rebuilt it. A dash list can be shared by several shapes
 * and tells them of changes, at once on the shape's own thread and otherwise only after
 * VerarbeiteFremde.
 */
#include "ui/elemente/Ellipse.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/grafik/Brush.h"

namespace orvane::ui {
namespace {

using test::Berichte;

// Returns a new brush on each call, so two calls give equal colours but different objects. The pen
// test relies on that difference.
std::shared_ptr<Brush> Pinsel() { return std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0}); }

// Sets a stroke of 2 and no fill, so only the outline can be hit until a test adds a fill.
std::shared_ptr<Ellipse> Ring(double w = 100, double h = 50) {
    auto e = std::make_shared<Ellipse>();
    e->SetValue(Shape::StrokeProperty(), Pinsel());
    e->SetValue(Shape::StrokeThicknessProperty(), 2.0);
    e->Measure(w, h);
    e->Arrange(0, 0, w, h);
    return e;
}

TEST(ShapeTest, EllipseFuelltIhrenPlatzUndWirdNurAufDerKonturGetroffen) {
    auto e = Ring();
    ASSERT_TRUE(e->Geometrie());
    EXPECT_EQ(e->Geometrie()->Grenzen(), (Rect{1, 1, 98, 48}));  // centre (50, 25), radii 49 and 24
    EXPECT_TRUE(e->HitTestCore(1, 25));
    // The centre is inside the outline but not on it, and there is no fill yet.
    EXPECT_FALSE(e->HitTestCore(50, 25));
    e->SetValue(Shape::FillProperty(), Pinsel());
    EXPECT_TRUE(e->HitTestCore(50, 25));
    // The ink reaches beyond the geometry by half the stroke times the miter factor.
    EXPECT_GT(e->Zeichenbereich().Width, 100);

    e->SetValue(Shape::StretchProperty(), Stretch::Uniform);
    e->Measure(100, 50);
    e->Arrange(0, 0, 100, 50);
    // Uniform takes the shorter side for both: 50 minus the stroke of 2 gives 48. The circle stays
    // at the top left and is not centred in the 100 units of width.
    EXPECT_EQ(e->Geometrie()->Grenzen(), (Rect{1, 1, 48, 48}));

    e->SetValue(Shape::StretchProperty(), Stretch::None);
    e->Measure(100, 50);
    e->Arrange(0, 0, 100, 50);
    // An ellipse has no size of its own, so None leaves no geometry, and without one even the
    // filled centre is not hit.
    EXPECT_FALSE(e->Geometrie());
    EXPECT_FALSE(e->HitTestCore(50, 25));
}

TEST(ShapeTest, UngueltigeWerteWerdenAbgelehnt) {
    Ellipse e;
    for (double d : {-1.0, 10'001.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_ANY_THROW(e.SetValue(Shape::StrokeThicknessProperty(), d));
    EXPECT_ANY_THROW(e.SetValue(Shape::StrokeMiterLimitProperty(), 0.5));
    EXPECT_ANY_THROW(e.SetValue(Shape::StretchProperty(), static_cast<Stretch>(4)));
    // Stretch was never set successfully, so the refused value leaves the default in place.
    EXPECT_EQ(e.GetValue(Shape::StretchProperty()), Stretch::Fill);
}

TEST(ShapeTest, KonturwechselUndStiftCache) {
    auto e = Ring();
    auto stift = e->HoleStift();
    ASSERT_TRUE(stift);
    e->SetValue(Shape::FillProperty(), Pinsel());
    EXPECT_EQ(e->HoleStift(), stift);  // fill leaves the pen alone
    e->SetValue(Shape::StrokeProperty(), Pinsel());
    EXPECT_TRUE(e->IsMeasureValid());  // one brush for another only redraws
    EXPECT_NE(e->HoleStift(), stift);
    e->SetValue(Shape::StrokeProperty(), std::shared_ptr<Brush>());
    // Going from a brush to none changes the measure, unlike swapping two brushes, and there is no
    // pen without a brush.
    EXPECT_FALSE(e->IsMeasureValid());
    EXPECT_FALSE(e->HoleStift());
}

TEST(ShapeTest, NegativesStrichmusterZeichnetDurchgezogenUndMeldet) {
    Berichte berichte;
    auto e = Ring();
    auto liste = std::make_shared<DoubleCollection>(std::vector<double>{4, -1});
    e->SetValue(Shape::StrokeDashArrayProperty(), liste);
    auto stift = e->HoleStift();
    ASSERT_TRUE(stift);
    // One negative entry discards the whole pattern, not just that entry.
    EXPECT_TRUE(stift->DashArray.empty());
    e->HoleStift();  // cached: reported once per build
    ASSERT_EQ(berichte.Texte.size(), 1u);
    EXPECT_EQ(berichte.Texte[0],
              "Das Strichmuster (StrokeDashArray) enthält einen negativen Wert und wird übergangen; die Kontur ist "
              "durchgezogen.");
    liste->Setze(1, 2);  // same thread: the pen is dropped at once
    EXPECT_EQ(e->HoleStift()->DashArray, (std::vector<double>{4, 2}));
}

TEST(ShapeTest, StrichlisteHaeltBeobachterSchwachUndBegrenzt) {
    auto liste = std::make_shared<DoubleCollection>(std::vector<double>{1, 1});
    {
        // The inner scope ends the only owner of the shape, while the list lives on.
        auto e = Ring();
        e->SetValue(Shape::StrokeDashArrayProperty(), liste);
        EXPECT_EQ(liste->Beobachterzahl(), 1u);
    }
    liste->Add(3);  // the shape ended: nothing reaches it
    // The count is read after a change to the list, which has to cope with the ended observer.
    EXPECT_EQ(liste->Beobachterzahl(), 0u);

    Berichte berichte;
    std::vector<std::shared_ptr<Ellipse>> formen;
    // One shape more than the limit of 1024: the last one is not registered and causes the single
    // report.
    for (int i = 0; i < 1025; ++i) {
        formen.push_back(std::make_shared<Ellipse>());
        formen.back()->SetValue(Shape::StrokeDashArrayProperty(), liste);
    }
    EXPECT_EQ(liste->Beobachterzahl(), 1024u);
    ASSERT_EQ(berichte.Texte.size(), 1u);
    EXPECT_EQ(berichte.Texte[0], "Die Liste wird schon von 1024 Elementen beobachtet; diese Form folgt ihren Änderungen nicht.");
    formen.front().reset();  // an ended observer frees its place
    auto spaet = std::make_shared<Ellipse>();
    spaet->SetValue(Shape::StrokeDashArrayProperty(), liste);
    // The count of reports is still 1, so the late shape was accepted in the freed place.
    EXPECT_EQ(berichte.Texte.size(), 1u);
}

TEST(ShapeTest, AenderungAusAnderemThreadWirktErstAufDemEigenen) {
    auto e = Ring();
    auto liste = std::make_shared<DoubleCollection>(std::vector<double>{1, 1});
    e->SetValue(Shape::StrokeDashArrayProperty(), liste);
    auto vorher = e->HoleStift();
    // The join makes sure the change is complete before the pen is read, so an unchanged pen below
    // means the change is waiting and not merely late.
    std::thread([&] { liste->Setze(0, 5); }).join();
    EXPECT_EQ(e->HoleStift(), vorher);  // not yet applied
    e->VerarbeiteFremde();
    EXPECT_EQ(e->HoleStift()->DashArray, (std::vector<double>{5, 1}));
}

}  // namespace
}  // namespace orvane::ui
