// Progress bar: determinate width, the indeterminate loop, reduced motion and hidden bars.
#include <gtest/gtest.h>

#include "tests/ui/controls/Knopfhilfen.h"
#include "ui/controls/ProgressBar.h"
#include "ui/elemente/Bewegung.h"

namespace orvane::ui {
namespace {

// Drives a 200 wide bar through layout passes and hand-fed clock ticks, then reads the template's
// indicator and track. A determinate bar shows its value through the indicator's width; an
// indeterminate one keeps a fixed width and moves by its render transform, according to the phase
// set by the ticks. The first tick only fixes the start time, and a new position is read after
// another Ordne. The panel around the bar lets a test hide an ancestor without touching the bar
// itself.
struct Balkenfenster : test::Knopffenster {
    std::shared_ptr<StackPanel> Huelle = std::make_shared<StackPanel>();
    std::shared_ptr<ProgressBar> Balken = std::make_shared<ProgressBar>();
    Balkenfenster() {
        Balken->SetValue(FrameworkElement::WidthProperty(), 200.0);
        Balken->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        Huelle->FuegeHinzu(Balken);
        Wurzel->FuegeHinzu(Huelle);
        Ordne();
    }
    // The indicator's width changes during arrange; the second pass lays it out.
    void Ordne() {
        Layout();
        Layout();
    }
    FrameworkElement& Indikator() { return *Balken->GetTemplateChild<FrameworkElement>("PART_Indicator", true); }
    FrameworkElement& Spur() { return *Balken->GetTemplateChild<FrameworkElement>("PART_Track", true); }
    double Lage() { return Indikator().RenderTransform().OffsetX; }
};

TEST(ProgressBarTest, BestimmteBreite) {
    Balkenfenster f;
    EXPECT_EQ(f.Balken->Maximum(), 100);
    EXPECT_FALSE(f.Balken->Focusable());
    f.Balken->SetzeValue(25);
    f.Ordne();
    // 25 of 100 on a width of 200 gives 50.
    EXPECT_EQ(f.Indikator().Width(), 50);
    EXPECT_TRUE(f.Indikator().RenderTransform().IsIdentity());
    EXPECT_EQ(f.Indikator().RenderSize().Width, 50);
    // Minimum and maximum are now both 0, so the share of the range cannot be had by division; the
    // result has to be 0.
    f.Balken->SetValue(RangeBase::MaximumProperty(), 0.0);
    f.Ordne();
    EXPECT_EQ(f.Indikator().Width(), 0) << "an empty range";
}

TEST(ProgressBarTest, UnbestimmteSchleife) {
    Balkenfenster f;
    f.Balken->SetValue(ProgressBar::IsIndeterminateProperty(), true);
    f.Ordne();
    // The indicator is 80 wide, two fifths of the track, and starts at minus its own width.
    EXPECT_EQ(f.Lage(), -80) << "phase 0: fully left of the track";
    EXPECT_EQ(f.Indikator().Width(), 80);
    // The indicator runs beyond the track at both ends, so the track has to clip it.
    EXPECT_NE(f.Spur().Clip(), nullptr);
    ASSERT_TRUE(f.Verwaltung->HatTaktTeilnehmer());
    f.Verwaltung->Takt(5000);
    f.Verwaltung->Takt(6000);
    // 1000 after the start is half of a 2000 period. The path is 200 + 80 = 280 long, so the
    // indicator stands at −80 + 0.5 × 280 = 60.
    EXPECT_EQ(f.Balken->Phase(), 0.5);
    f.Ordne();
    EXPECT_EQ(f.Lage(), 60);
    // 4000 is 1000 before the start, which is −0.5 periods and wraps to 0.5; a plain remainder
    // would be negative.
    f.Verwaltung->Takt(4000);
    EXPECT_EQ(f.Balken->Phase(), 0.5) << "a time before the start stays inside one period";

    // Back to determinate: the clip goes and the loop ends at its next tick.
    f.Balken->SetValue(ProgressBar::IsIndeterminateProperty(), false);
    f.Ordne();
    EXPECT_EQ(f.Spur().Clip(), nullptr);
    EXPECT_FALSE(f.Verwaltung->Takt(7000));
}

TEST(ProgressBarTest, ReduzierteBewegungStehtInDerMitte) {
    Balkenfenster f;
    Bewegung::SetReduziert(f.Wurzel.get(), true);
    f.Balken->SetValue(ProgressBar::IsIndeterminateProperty(), true);
    f.Ordne();
    // Centred: (200 − 80) / 2 = 60, without a tick and without joining the tick list.
    EXPECT_EQ(f.Lage(), 60);
    EXPECT_FALSE(f.Verwaltung->HatTaktTeilnehmer());
}

TEST(ProgressBarTest, VerborgenerVorfahrHaeltDieSchleifeAn) {
    Balkenfenster f;
    f.Balken->SetValue(ProgressBar::IsIndeterminateProperty(), true);
    f.Ordne();
    f.Verwaltung->Takt(0);
    f.Verwaltung->Takt(500);
    // 500 of 2000 since the tick at 0.
    EXPECT_EQ(f.Balken->Phase(), 0.25);
    f.Huelle->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    EXPECT_FALSE(f.Verwaltung->Takt(600)) << "the loop leaves the tick list";
    f.Huelle->SetValue(Visual::VisibilityProperty(), Visibility::Visible);
    EXPECT_TRUE(f.Verwaltung->HatTaktTeilnehmer()) << "showing it again restarts the loop";
    // The first tick after the restart sets a new start time. Counted from the old start at 0 the
    // phase would be 0.45.
    f.Verwaltung->Takt(900);
    EXPECT_EQ(f.Balken->Phase(), 0) << "from phase 0";
}

}  // namespace
}  // namespace orvane::ui
