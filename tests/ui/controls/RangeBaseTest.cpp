// Range base coercion, track geometry and the thumb's drag events.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/controls/Knopfhilfen.h"
#include "ui/controls/RangeBase.h"
#include "ui/controls/Thumb.h"
#include "ui/controls/Track.h"

namespace orvane::ui {
namespace {

// Checks how a range control limits its values, how a track turns a range into thumb geometry and
// back, and what a thumb reports while dragged. Bereich is the smallest concrete control that lets
// the range rules be tested alone. The track tests build on Spur, which supplies a track with its
// thumb; positions and drag distances depend on the arranged length, so they measure and arrange
// first. The thumb test sends pointer input through a window and compares the log of drag events
// in order.
class Bereich : public RangeBase {
    ORVANE_UI_TYP(Bereich, RangeBase)

public:
    Bereich() { Grundwerte(); }
};

TEST(RangeBaseTest, ZwangAufDenGemerktenWerten) {
    auto b = std::make_shared<Bereich>();
    std::vector<std::pair<double, double>> wechsel;
    b->ValueChanged.Hinzu(MacheRueckruf<void(RangeBase&, const WertGeaendertArgs&)>(
        [&](RangeBase&, const WertGeaendertArgs& a) { wechsel.emplace_back(a.Alt, a.Neu); }));
    b->SetValue(RangeBase::MaximumProperty(), 10.0);
    b->SetzeValue(8);
    // Drops the changes made while setting up, so that only the coercion steps are compared.
    wechsel.clear();

    // Value is limited for as long as the maximum is lower, while the 8 that was set is remembered
    // underneath.
    b->SetValue(RangeBase::MaximumProperty(), 5.0);
    EXPECT_EQ(b->Value(), 5);
    b->SetValue(RangeBase::MaximumProperty(), 10.0);
    EXPECT_EQ(b->Value(), 8) << "the base value comes back";
    EXPECT_EQ(wechsel, (std::vector<std::pair<double, double>>{{8, 5}, {5, 8}}));

    // The minimum has priority: the maximum of 10 is lifted to 20, and the value is then limited
    // to the range 20 to 20. Both remembered numbers return when the minimum drops.
    b->SetValue(RangeBase::MinimumProperty(), 20.0);
    EXPECT_EQ(b->Maximum(), 20);
    EXPECT_EQ(b->Value(), 20);
    b->SetValue(RangeBase::MinimumProperty(), 0.0);
    EXPECT_EQ(b->Maximum(), 10);
    EXPECT_EQ(b->Value(), 8);

    // Without any value of its own a fresh control still follows a new minimum.
    auto frisch = std::make_shared<Bereich>();
    frisch->SetValue(RangeBase::MinimumProperty(), 3.0);
    EXPECT_EQ(frisch->Maximum(), 3);
    EXPECT_EQ(frisch->Value(), 3);

    for (double falsch : {-1.0, std::nan("")})
        EXPECT_THROW(b->SetValue(RangeBase::SmallChangeProperty(), falsch), plattform::ArgumentFehler) << falsch;
    // Zero is the lowest step allowed; only negative and NaN steps are refused.
    b->SetValue(RangeBase::SmallChangeProperty(), 0.0);
    EXPECT_THROW(b->SetzeValue(INFINITY), plattform::ArgumentFehler);
}

std::shared_ptr<Track> Spur(double minimum, double maximum, double viewport) {
    auto t = std::make_shared<Track>();
    t->SetValue(Track::MinimumProperty(), minimum);
    t->SetValue(Track::MaximumProperty(), maximum);
    t->SetValue(Track::ViewportSizeProperty(), viewport);
    t->Tausche(Track::Platz::Griff, std::make_shared<Thumb>());
    return t;
}

TEST(TrackTest, GrifflaengeUndVerschiebung) {
    struct Fall {
        double Maximum, Viewport, Laenge, Griff;
    };
    // Thumb = length × viewport / (range + viewport): 100 × 10 / 100 = 10 and 200 × 100 / 1000 =
    // 20. With a viewport of 0.5 the result would be about 0.55, so the minimum of 8 applies, but
    // never more than the track itself, hence 5 on a length of 5. When range and viewport are both
    // 0 the thumb fills the track.
    const Fall faelle[] = {
        {90, 10, 100, 10}, {90, 0.5, 100, 8}, {90, 0.5, 5, 5}, {900, 100, 200, 20}, {0, 0, 100, 100},
    };
    for (const auto& f : faelle) {
        auto t = Spur(0, f.Maximum, f.Viewport);
        EXPECT_DOUBLE_EQ(t->Masse(16, f.Laenge).Griff, f.Griff) << f.Maximum << " " << f.Viewport << " " << f.Laenge;
    }
    auto t = Spur(0, 900, 100);
    // The conversion needs the arranged length, so a layout has to come before it.
    t->Measure(16, 200);
    t->Arrange(0, 0, 16, 200);
    // The thumb is 20 long, leaving 180 to travel: 18 / 180 × 900 = 90. The track is vertical
    // here, so the horizontal 5 does not count.
    EXPECT_DOUBLE_EQ(t->WertFuerVerschiebung(5, 18), 90);
    t->SetValue(Track::IsDirectionReversedProperty(), true);
    EXPECT_DOUBLE_EQ(t->WertFuerVerschiebung(0, 18), -90);
    t->SetValue(Track::MaximumProperty(), 0.0);
    EXPECT_EQ(t->WertFuerVerschiebung(0, 18), 0) << "an empty range";
}

TEST(TrackTest, AnordnungDerSeitenUndUmkehr) {
    auto t = Spur(0, 100, 20);
    auto zurueck = std::make_shared<test::Kasten>(), vor = std::make_shared<test::Kasten>();
    // Both sides are added after the thumb, yet the thumb has to remain the last child.
    t->Tausche(Track::Platz::SeiteZurueck, zurueck);
    t->Tausche(Track::Platz::SeiteVor, vor);
    auto* griff = t->Element(Track::Platz::Griff);
    EXPECT_EQ(t->GetVisualChild(t->VisualChildrenCount() - 1), griff) << "the thumb stays last";
    t->SetValue(Track::ValueProperty(), 50.0);
    t->Measure(10, 120);
    t->Arrange(0, 0, 10, 120);
    // Thumb 120 × 20 / 120 = 20; offset (120 − 20) × 0.5 = 50.
    EXPECT_EQ(zurueck->Lage(), (Rect{0, 0, 10, 50}));
    EXPECT_EQ(griff->Lage(), (Rect{0, 50, 10, 20}));
    EXPECT_EQ(vor->Lage(), (Rect{0, 70, 10, 50}));

    t->SetValue(Track::ValueProperty(), 0.0);
    t->SetValue(Track::IsDirectionReversedProperty(), true);
    t->Arrange(0, 0, 10, 120);
    // The free travel is 120 − 20 = 100, and the value 0 now lies at its end. The forward side
    // therefore fills the 100 units before the thumb.
    EXPECT_EQ(griff->Lage().Y, 100) << "reversed: the minimum at the far end";
    EXPECT_EQ(vor->Lage(), (Rect{0, 0, 10, 100}));

    // Null empties the slot and detaches the old element, leaving the thumb and the other side.
    t->Tausche(Track::Platz::SeiteVor, nullptr);
    EXPECT_EQ(vor->VisualParent(), nullptr);
    EXPECT_EQ(t->VisualChildrenCount(), 2);
}

TEST(ThumbTest, ZiehenMeldetSummenUndEndetEinmal) {
    test::Knopffenster f;
    auto griff = std::make_shared<Thumb>();
    griff->SetValue(FrameworkElement::WidthProperty(), 20.0);
    griff->SetValue(FrameworkElement::HeightProperty(), 20.0);
    griff->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
    griff->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0})));
    f.Wurzel->FuegeHinzu(griff);
    f.Layout();
    EXPECT_FALSE(griff->Focusable());
    std::vector<std::string> log;
    // One shared log for all three events, so their order is checked as well as their values. The
    // event pointer is captured by value because it changes with each round of the loop.
    for (const auto* e : {Thumb::DragStartedEvent(), Thumb::DragDeltaEvent(), Thumb::DragCompletedEvent()})
        griff->AddHandler(e, MacheHandler<ZiehArgs>([&, e](OrvaneObject*, ZiehArgs& a) {
            log.push_back(e->Name() + " " + std::to_string(static_cast<int>(a.HorizontalChange)) + "/" +
                          std::to_string(static_cast<int>(a.VerticalChange)) + (a.Canceled ? " abgebrochen" : ""));
        }));
    const auto L = ZeigerTasten::Links;
    f.Sende(test::Maus(EingabeArt::ZeigerGedrueckt, 5, 5, L, L));
    EXPECT_TRUE(griff->IsDragging());
    // Distances count from the press at (5, 5), not from the previous move: 20 − 5 = 15, then 35 −
    // 5 = 30. Both moves count although the second lies outside the 20 wide thumb.
    f.Sende(test::Maus(EingabeArt::ZeigerBewegt, 20, 7, L));
    f.Sende(test::Maus(EingabeArt::ZeigerBewegt, 35, 9, L));
    f.Sende(test::Maus(EingabeArt::ZeigerLosgelassen, 35, 9, ZeigerTasten::Keine, L));
    EXPECT_FALSE(griff->IsDragging());
    EXPECT_EQ(log, (std::vector<std::string>{"DragStarted 0/0", "DragDelta 15/2", "DragDelta 30/4", "DragCompleted 30/4"}));

    log.clear();
    f.Sende(test::Maus(EingabeArt::ZeigerGedrueckt, 5, 5, L, L));
    // Taking the pointer away during a drag ends it as cancelled, with the distance reached so
    // far, here 0/0.
    f.Verwaltung->GibFrei(griff.get(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"DragStarted 0/0", "DragCompleted 0/0 abgebrochen"}));
    // The drag is already over, so a second completion must not be reported.
    griff->CancelDrag();
    EXPECT_EQ(log.size(), 2u) << "no drag, nothing to cancel";
}

}  // namespace
}  // namespace orvane::ui
