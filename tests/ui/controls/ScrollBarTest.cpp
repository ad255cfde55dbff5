// Scroll bars: line and page steps, thumb drags, the built-in template's sizes, the buttons' names
// and the bars of a scroll viewer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/controls/Knopfhilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/RepeatButton.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/Thumb.h"
#include "ui/controls/Track.h"
#include "ui/elemente/ScrollViewer.h"

namespace orvane::ui {
namespace {

// Drives a scroll bar through its template parts, its track and real pointer events, and then
// checks it as part of a scroll viewer. The fixture fixes only the bar's length, so its thickness
// comes from the template. The outer line buttons are found by part name, while the page buttons
// and the thumb are reached through the track. Clicks are raised directly on the buttons, whereas
// the drag goes through the window and so needs a finished layout for its hit test.
struct Leistenfenster : test::Knopffenster {
    std::shared_ptr<ScrollBar> Leiste = std::make_shared<ScrollBar>();
    explicit Leistenfenster(Orientation o = Orientation::Vertical) {
        Leiste->SetValue(ScrollBar::OrientationProperty(), o);
        Leiste->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        Leiste->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
        if (o == Orientation::Vertical) Leiste->SetValue(FrameworkElement::HeightProperty(), 232.0);
        else Leiste->SetValue(FrameworkElement::WidthProperty(), 150.0);
        Wurzel->FuegeHinzu(Leiste);
        Layout();
    }
    RepeatButton* Teil(const char* name) { return Leiste->GetTemplateChild<RepeatButton>(name, true).get(); }
    // Yields null when the place holds no ButtonBase, so callers that depend on the cast check it
    // first or expect the part to exist.
    ButtonBase* Seite(Track::Platz p) { return dynamic_cast<ButtonBase*>(Leiste->Spur()->Element(p)); }
};

TEST(ScrollBarTest, ZeilenUndSeitenSchritte) {
    Leistenfenster f;
    f.Leiste->SetValue(RangeBase::MaximumProperty(), 100.0);
    f.Leiste->SetValue(RangeBase::SmallChangeProperty(), 1.0);
    f.Leiste->SetValue(RangeBase::LargeChangeProperty(), 10.0);
    bool behandelt = false;
    // The closing true delivers events that are already marked handled. Without it this handler at
    // the root would miss the very clicks the bar has dealt with, and the flag would stay false.
    f.Wurzel->AddHandler(ButtonBase::ClickEvent(),
                         MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs& e) { behandelt = e.Handled; }), true);
    struct Schritt {
        ButtonBase* Knopf;
        double Vorher, Nachher;
    };
    // A line step is 1 and a page step 10, both held within 0 to 100: 95 + 10 stops at 100, 5 - 10
    // stops at 0, and 50 - 10 gives 40. The first row shows that a click is handled even when the
    // value cannot move.
    const Schritt schritte[] = {
        {f.Teil("PART_ZeileZurueck"), 0, 0},
        {f.Teil("PART_ZeileVor"), 0, 1},
        {f.Seite(Track::Platz::SeiteVor), 95, 100},
        {f.Seite(Track::Platz::SeiteZurueck), 5, 0},
        {f.Seite(Track::Platz::SeiteZurueck), 50, 40},
    };
    for (const auto& s : schritte) {
        ASSERT_NE(s.Knopf, nullptr);
        f.Leiste->SetzeValue(s.Vorher);
        // Cleared before each click, or the result of the previous row would satisfy the check.
        behandelt = false;
        s.Knopf->OnClick();
        EXPECT_EQ(f.Leiste->Value(), s.Nachher) << s.Vorher;
        EXPECT_TRUE(behandelt) << s.Vorher;
    }
    // A click from a button that is none of the bar's parts is left alone.
    auto fremd = f.Neu<RepeatButton>();
    behandelt = false;
    fremd->OnClick();
    EXPECT_FALSE(behandelt);
}

TEST(ScrollBarTest, GriffZiehenVerschiebtUmDieUmgerechneteStrecke) {
    Leistenfenster f;
    f.Leiste->SetValue(RangeBase::MaximumProperty(), 900.0);
    f.Leiste->SetValue(ScrollBar::ViewportSizeProperty(), 100.0);
    f.Layout();
    auto* griff = f.Leiste->Spur()->Element(Track::Platz::Griff);
    // 232 minus two line buttons of 16 leaves 200 for the track. The thumb takes the visible share
    // of the content: 200 × 100 / (900 + 100) = 20.
    EXPECT_EQ(f.Leiste->Spur()->Lage().Height, 200);
    EXPECT_EQ(griff->Lage().Height, 20);
    const auto L = ZeigerTasten::Links;
    f.Sende(test::Maus(EingabeArt::ZeigerGedrueckt, 8, 26, L, L));
    ASSERT_TRUE(static_cast<Thumb*>(griff)->IsDragging());
    // The thumb can travel 200 - 20 = 180 units for 900 values, so one unit is worth 5. From 26 to
    // 44 are 18 units, which makes 90; the sideways move from 8 to 9 counts for nothing.
    f.Sende(test::Maus(EingabeArt::ZeigerBewegt, 9, 44, L));
    EXPECT_DOUBLE_EQ(f.Leiste->Value(), 90);
    // Far beyond the end of the track: (400 - 26) × 5 = 1870, which is cut to the maximum.
    f.Sende(test::Maus(EingabeArt::ZeigerBewegt, 9, 400, L));
    EXPECT_DOUBLE_EQ(f.Leiste->Value(), 900) << "clamped to the range";
    f.Sende(test::Maus(EingabeArt::ZeigerLosgelassen, 9, 400, ZeigerTasten::Keine, L));
}

TEST(ScrollBarTest, WaagrechteLeisteIstSechzehnHoch) {
    Leistenfenster f(Orientation::Horizontal);
    EXPECT_EQ(f.Leiste->RenderSize().Height, 16);
    EXPECT_EQ(f.Teil("PART_ZeileZurueck")->Lage(), (Rect{0, 0, 16, 16}));
    // The far button ends at the bar's length of 150, so it starts at 150 - 16 = 134.
    EXPECT_EQ(f.Teil("PART_ZeileVor")->Lage(), (Rect{134, 0, 16, 16}));
    EXPECT_FALSE(f.Leiste->Focusable());
}

// Assistive technology names each button by its direction, also after the bar turned.
TEST(ScrollBarTest, KnoepfeHeissenNachIhrerRichtung) {
    Leistenfenster f(Orientation::Horizontal);
    // Looks the parts up and reads their names anew on each call, in the order from the start of
    // the bar to its end, so the second comparison sees the state after the turn. No layout runs
    // in between.
    const auto namen = [&] {
        return std::vector<std::string>{f.Teil("PART_ZeileZurueck")->AutomationDaten().Name(),
                                        f.Seite(Track::Platz::SeiteZurueck)->AutomationDaten().Name(),
                                        f.Seite(Track::Platz::SeiteVor)->AutomationDaten().Name(),
                                        f.Teil("PART_ZeileVor")->AutomationDaten().Name()};
    };
    EXPECT_EQ(namen(), (std::vector<std::string>{"Spalte nach links", "Seite nach links", "Seite nach rechts",
                                                 "Spalte nach rechts"}));
    f.Leiste->SetValue(ScrollBar::OrientationProperty(), Orientation::Vertical);
    EXPECT_EQ(namen(), (std::vector<std::string>{"Zeile nach oben", "Seite nach oben", "Seite nach unten",
                                                 "Zeile nach unten"}));
}

TEST(ScrollBarTest, OhneSpurScheitertDieVorlage) {
    auto leiste = std::make_shared<ScrollBar>();
    // This template builds a plain box without the track, which the bar cannot work without.
    leiste->SetValue(Control::TemplateProperty(), ControlTemplate::Fuer<ScrollBar>([](ScrollBar&, VorlagenKontext&) {
                         return std::shared_ptr<FrameworkElement>(std::make_shared<test::Kasten>());
                     }));
    try {
        leiste->ApplyTemplate();
        // Reached only if applying the template did not throw. An exception of another type is not
        // caught below and fails the test as well.
        FAIL();
    } catch (const plattform::UngueltigeOperation& e) {
        EXPECT_STREQ(e.what(), "Die Vorlage von ScrollBar hat keinen Teil „PART_Track“.");
    }
}

TEST(ScrollBarTest, LeistenDesScrollViewers) {
    // Has to run before the viewer is laid out, so that the viewer's bar turns out to be a
    // ScrollBar, as the cast below requires.
    ScrollBar::TrageEin();
    test::Knopffenster f;
    auto viewer = std::make_shared<ScrollViewer>();
    viewer->SetContent(std::make_shared<test::Kasten>(100, 500));
    viewer->SetValue(ScrollViewer::VerticalScrollBarVisibilityProperty(), ScrollBarVisibility::Visible);
    viewer->SetValue(FrameworkElement::HeightProperty(), 200.0);
    f.Wurzel->FuegeHinzu(viewer);
    f.Layout();
    // The factory is shared by all viewers, so it is cleared again for the tests that follow. This
    // happens before the first assertion that can end the test early; the bar already created
    // stays in place.
    ScrollViewer::Leistenfabrik() = nullptr;
    auto* leiste = dynamic_cast<ScrollBar*>(viewer->VertikaleLeiste()->Element().get());
    ASSERT_NE(leiste, nullptr);
    // Content of 500 in a viewport of 200 can scroll by 300.
    EXPECT_EQ(leiste->Maximum(), 300);
    EXPECT_EQ(leiste->ViewportSize(), 200);
    EXPECT_EQ(leiste->SmallChange(), 16);
    viewer->ScrolleZu(0, 120);
    f.Layout();
    EXPECT_EQ(leiste->Value(), 120) << "the viewer's offset reaches the bar";
    // One line step of 16 takes the offset from 120 to 136. The offset is read without another
    // layout, so the click must reach the viewer at once.
    leiste->GetTemplateChild<RepeatButton>("PART_ZeileVor", true)->OnClick();
    EXPECT_EQ(viewer->Offset().Y, 136) << "the user's step reaches the viewer";
}

}  // namespace
}  // namespace orvane::ui
