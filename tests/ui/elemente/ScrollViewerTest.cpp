/*
 * Drives a ScrollViewer through its bars, the wheel, touch panning, coasting and BringIntoView,
 * and reads the resulting offset. Aufbau supplies the window, the viewer and the content; its Rad
 * and Finger send input through the window, so events take the usual route to the viewer. Changes
 * to the content or the offset reach the arranged positions only with the next Ordne. Bars come
 * from a static factory shared by the whole process, which MitLeisten fills and clears again. Time
 * is passed in as plain milliseconds, so coasting runs without a real clock.
 */
#include "ui/elemente/ScrollViewer.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/ui/eingabe/Eingabehilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/elemente/SichererBereich.h"

namespace orvane::ui {
namespace {

using test::Kasten;

// A bar standing in for the range control: a fixed 10-wide element that keeps its range.
class Testleiste : public IBildlaufleiste {
public:
    explicit Testleiste(Orientation o) : Orientierung(o) {}
    std::shared_ptr<UIElement> Element() override { return element_; }
    void SetzeBereich(double maximum, double viewport, double large, double value) override {
        Maximum = maximum;
        Viewport = viewport;
        Large = large;
        Value = value;
    }
    Orientation Orientierung;
    double Maximum = -1, Viewport = 0, Large = 0, Value = 0;

private:
    std::shared_ptr<Kasten> element_ = std::make_shared<Kasten>(10, 10);
};

// Installs the bar factory for one scope. The factory is static, so without the reset in the
// destructor later tests would get bars too, and the one that expects none would fail. Declared
// before Aufbau, it is destroyed after the viewer.
struct MitLeisten {
    MitLeisten() {
        ScrollViewer::Leistenfabrik() = [](Orientation o, double) { return std::make_shared<Testleiste>(o); };
    }
    ~MitLeisten() { ScrollViewer::Leistenfabrik() = nullptr; }
};

// A window of 200 × 200 whose root holds one viewer over a 100 × 500 box.
struct Aufbau {
    test::Fenster Fenster;
    std::shared_ptr<ScrollViewer> Viewer = std::make_shared<ScrollViewer>();
    std::shared_ptr<Kasten> Inhalt = std::make_shared<Kasten>(100, 500);
    int Meldungen = 0;
    Aufbau() {
        Viewer->SetContent(Inhalt);
        Fenster.Wurzel->AddVisualChild(Viewer);
        // The handler captures this, so an Aufbau must stay where it was built: a copy's viewer
        // would go on counting into the first object.
        Viewer->AddHandler(ScrollViewer::ScrollChangedEvent(),
                           MacheHandler<ScrollChangedEventArgs>([this](OrvaneObject*, ScrollChangedEventArgs&) { ++Meldungen; }));
        Ordne();
    }
    // After the window's own layout the viewer is measured and arranged directly, which fixes its
    // slot at 200 × 200 for the numbers the tests expect.
    void Ordne() {
        Fenster.Layout();
        Viewer->Measure(200, 200);
        Viewer->Arrange(0, 0, 200, 200);
    }
    // A negative dy scrolls towards the end of the content. The result tells whether the event was
    // handled.
    bool Rad(double dy, ModifierKeys m = ModifierKeys::None) {
        return Fenster.Sende(EingabeEreignis::Rad(1, m, 0, 50, 50, 0, dy));
    }
    // Uses contact id 7 throughout, the id the tests pass to SchiebtFinger. The left button is
    // reported as held until the release, where none is.
    bool Finger(EingabeArt art, double x, double y, std::int64_t zeit) {
        const auto t = art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::Keine : ZeigerTasten::Links;
        return Fenster.Sende(
            EingabeEreignis::Zeiger(art, 7, ZeigerArt::Touch, t, ZeigerTasten::Links, ModifierKeys::None, zeit, x, y, 1));
    }
};

TEST(ScrollViewerTest, LeisteAusdehnungUndBegrenzung) {
    MitLeisten leisten;
    Aufbau a;
    a.Viewer->SetValue(ScrollViewer::VerticalScrollBarVisibilityProperty(), ScrollBarVisibility::Auto);
    a.Ordne();
    auto* leiste = dynamic_cast<Testleiste*>(a.Viewer->VertikaleLeiste());
    ASSERT_NE(leiste, nullptr);
    // The range is what does not fit: content height 500 minus viewport 200.
    EXPECT_EQ(leiste->Maximum, 300);
    EXPECT_EQ(leiste->Viewport, 200);
    // The bar covers the right 10 of 200 units. It lies over the content, which still gets the
    // full width of 200 below.
    EXPECT_EQ(leiste->Element()->Lage(), (Rect{190, 0, 10, 200}));
    EXPECT_EQ(a.Viewer->WaagrechteLeiste(), nullptr);
    EXPECT_EQ(a.Inhalt->Lage().Width, 200);  // horizontal Disabled: the viewer's width

    a.Viewer->ScrolleZu(0, 1000);
    a.Ordne();
    // The target of 1000 is limited to the maximum of 300, and the content moves up by the same
    // amount.
    EXPECT_EQ(a.Viewer->Offset().Y, 300);
    EXPECT_EQ(a.Inhalt->Lage().Y, -300);
    EXPECT_EQ(leiste->Value, 300);
    a.Viewer->ScrolleZu(std::numeric_limits<double>::quiet_NaN(), 50);
    // NaN never reaches the offset: x stays 0, while the valid y of the same call is applied.
    EXPECT_EQ(a.Viewer->Offset(), (Point{0, 50}));
    EXPECT_NE(a.Viewer->Ebene(), nullptr);  // scrolling prepares the layer

    leiste->WertGeaendert(120);  // the user drags the bar
    EXPECT_EQ(a.Viewer->Offset().Y, 120);
}

TEST(ScrollViewerTest, OhneLeistenfabrikKeineLeisteAberScrollen) {
    Aufbau a;
    EXPECT_EQ(a.Viewer->VertikaleLeiste(), nullptr);
    EXPECT_TRUE(a.Rad(-1));
    // One wheel step is worth 48 units.
    EXPECT_EQ(a.Viewer->Offset().Y, 48);
}

TEST(ScrollViewerTest, RadScrolltUndBleibtAmEndeUnbehandelt) {
    Aufbau a;
    a.Viewer->SetValue(ScrollViewer::HorizontalScrollBarVisibilityProperty(), ScrollBarVisibility::Auto);
    a.Inhalt->Wunsch = Groesse{600, 500};
    // Wunsch is set directly on the box, so the box is marked for a new measure before Ordne. The
    // width of 600 then leaves 400 to scroll sideways for the Shift wheel.
    a.Inhalt->InvalidateMeasure();
    a.Ordne();
    EXPECT_TRUE(a.Rad(-1));
    EXPECT_EQ(a.Viewer->Offset(), (Point{0, 48}));
    EXPECT_TRUE(a.Rad(-1, ModifierKeys::Shift));
    EXPECT_EQ(a.Viewer->Offset(), (Point{48, 48}));
    a.Viewer->ScrolleZu(0, 300);
    a.Ordne();
    EXPECT_FALSE(a.Rad(-1));  // at the end: left to the outer viewer
    EXPECT_EQ(a.Viewer->Offset().Y, 300);
}

TEST(ScrollViewerTest, GleicheAnordnungMeldetEinmal) {
    Aufbau a;
    // The count after the setup is kept as a base, because the setup is only known to report at
    // least once.
    const int nachAufbau = a.Meldungen;
    EXPECT_GE(nachAufbau, 1);
    // Forces another arrange with the same offset and sizes, which must not raise the event again.
    a.Viewer->InvalidateArrange();
    a.Ordne();
    EXPECT_EQ(a.Meldungen, nachAufbau);
    a.Viewer->ScrolleZu(0, 10);
    a.Ordne();
    EXPECT_EQ(a.Meldungen, nachAufbau + 1);
}

TEST(ScrollViewerTest, FingerSchwelleUndGleiten) {
    Aufbau a;
    // The content is made tall so that the coast of about 1,000 units ends by slowing down and not
    // at the end of the range.
    a.Inhalt->Wunsch = Groesse{100, 20'000};
    a.Inhalt->InvalidateMeasure();
    a.Ordne();
    a.Finger(EingabeArt::ZeigerGedrueckt, 50, 150, 0);
    a.Finger(EingabeArt::ZeigerBewegt, 50, 142, 10);  // 8 units: no pan
    EXPECT_FALSE(a.Viewer->SchiebtFinger(7));
    EXPECT_EQ(a.Viewer->Offset().Y, 0);
    a.Finger(EingabeArt::ZeigerBewegt, 50, 141, 20);  // 9 units: pans
    EXPECT_TRUE(a.Viewer->SchiebtFinger(7));
    a.Ordne();
    // The distance counts from the press, not from the point where the threshold was passed: 150 -
    // 141 = 9.
    EXPECT_EQ(a.Viewer->Offset().Y, 9);
    a.Finger(EingabeArt::ZeigerBewegt, 50, 101, 30);  // 40 units in 10 ms
    a.Finger(EingabeArt::ZeigerLosgelassen, 50, 101, 35);
    a.Ordne();
    EXPECT_EQ(a.Viewer->Offset().Y, 49);
    ASSERT_TRUE(a.Viewer->Gleitet());
    // 40 units in 10 ms are 4000 per second. The offset is now 9 + 40 = 49, where the coast
    // begins.
    EXPECT_EQ(a.Viewer->Geschwindigkeit().Y, 4000);

    std::int64_t zeit = 35;
    int takte = 0;
    // Takt answers false once nothing needs a further tick. The limit of 1000 ends the loop if the
    // coast never stops.
    while (a.Fenster.Verwaltung->Takt(zeit += 16) && takte < 1000) {
        ++takte;
        a.Ordne();
    }
    // 4000 per second decaying by e^(-4t) falls below 20 after about 1.3 s, some 1,000 units on.
    EXPECT_GT(takte, 70);
    // Falling from 4000 to 20 takes ln(200) / 4 = 1.32 s, or about 83 ticks of 16 ms. The distance
    // is (4000 - 20) / 4 = 995 units, within the tolerance of 30 used below.
    EXPECT_LT(takte, 100);
    EXPECT_FALSE(a.Viewer->Gleitet());
    EXPECT_NEAR(a.Viewer->Offset().Y, 49 + 1000, 30);

    // Upwards at offset 0 the content cannot move: no pan.
    Aufbau b;
    b.Finger(EingabeArt::ZeigerGedrueckt, 50, 50, 0);
    b.Finger(EingabeArt::ZeigerBewegt, 50, 80, 10);
    EXPECT_FALSE(b.Viewer->SchiebtFinger(7));
}

TEST(ScrollViewerTest, SpaeterLoslassenGleitetNichtUndGleitenHaeltDenViewerAmLeben) {
    Aufbau a;
    a.Finger(EingabeArt::ZeigerGedrueckt, 50, 150, 0);
    a.Finger(EingabeArt::ZeigerBewegt, 50, 100, 10);
    a.Finger(EingabeArt::ZeigerLosgelassen, 50, 100, 200);  // 190 ms after the last move
    EXPECT_FALSE(a.Viewer->Gleitet());

    // The same drag again, but released 5 ms after the last move, so its speed still counts.
    a.Finger(EingabeArt::ZeigerGedrueckt, 50, 150, 300);
    a.Finger(EingabeArt::ZeigerBewegt, 50, 100, 310);
    a.Finger(EingabeArt::ZeigerLosgelassen, 50, 100, 315);
    ASSERT_TRUE(a.Viewer->Gleitet());
    // The viewer leaves the tree and its last owner lets go while it still coasts: the tick
    // list keeps it alive until it answers false.
    std::weak_ptr<ScrollViewer> schwach = a.Viewer;
    a.Fenster.Wurzel->RemoveVisualChild(a.Viewer.get());
    a.Viewer.reset();
    EXPECT_FALSE(schwach.expired());
    a.Fenster.Verwaltung->Takt(400);
    EXPECT_TRUE(schwach.expired());
}

TEST(ScrollViewerTest, BringIntoViewRichtetObereKanteAus) {
    Aufbau a;
    auto ziel = std::make_shared<Kasten>(50, 300);
    auto inhalt = std::make_shared<test::Feld>("I", Rect{0, 0, 100, 1000});
    auto kind = inhalt->Kind("K", Rect{0, 400, 50, 300});
    a.Viewer->SetContent(inhalt);
    a.Ordne();
    kind->BringIntoView(0, 0, 50, 300);
    a.Ordne();
    EXPECT_EQ(a.Viewer->Offset().Y, 400);  // taller than the viewport: its top edge wins
    kind->BringIntoView(0, -50, 10, 10);
    // The rectangle starts at 400 - 50 = 350, above the visible part, so the viewer scrolls back
    // just far enough to show its top.
    EXPECT_EQ(a.Viewer->Offset().Y, 350);
}

TEST(ScrollViewerTest, SichererBereichSauber) {
    // Pairs of input and expected result. Negative, NaN and infinite values become 0, while a
    // finite value that is too large is cut to 100,000; infinity is therefore not treated as a
    // large number.
    for (auto [ein, aus] : std::vector<std::pair<double, double>>{{-1, 0},
                                                                  {std::numeric_limits<double>::quiet_NaN(), 0},
                                                                  {std::numeric_limits<double>::infinity(), 0},
                                                                  {250'000, 100'000},
                                                                  {12.5, 12.5}})
        EXPECT_EQ(SichererBereich::Sauber(ein), aus);
    EXPECT_THROW(SichererBereich::GetRandZuRand(nullptr), plattform::ArgumentFehler);
    // Subtracts side by side and stops at 0: 5 - 2 = 3, 5 - 9 gives 0, 5 - 0 = 5, 5 - 5 = 0.
    EXPECT_EQ(SichererBereich::Abzug(Thickness{5, 5, 5, 5}, Thickness{2, 9, 0, 5}), (Thickness{3, 0, 5, 0}));
}

}  // namespace
}  // namespace orvane::ui
