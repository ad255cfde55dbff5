/*
 * Checks the grid splitter by calling its drag methods directly and by sending pointer and key
 * input through a small window, then the split container and the tab item on their own.
 * Teilerfenster builds the grid, the root and the input handling, and lays everything out again
 * after an event, so a test can read column lengths right after sending one. A drag starts from
 * the lengths at the press, and its distance is applied live or, in preview mode, at the release.
 */
#include "ui/controls/GridSplitter.h"

#include <gtest/gtest.h>

#include "tests/ui/controls/Listenhilfen.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/SplitContainer.h"
#include "ui/controls/TabItem.h"
#include "ui/eingabe/DragEventArgs.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/OverlayEintrag.h"

namespace orvane::ui {
namespace {

using A = EingabeArt;
using T = ZeigerTasten;

// Columns of the given lengths in a window 400 × 100; the splitter, 4 wide, sits at the right of
// column 0.
struct Teilerfenster {
    std::shared_ptr<Grid> Raster = std::make_shared<Grid>();
    std::shared_ptr<GridSplitter> Teiler = std::make_shared<GridSplitter>();
    std::shared_ptr<Fensterwurzel> Wurzel;
    std::unique_ptr<EingabeVerwaltung> Verwaltung;
    // Shared with the grid, so the lengths the splitter writes can be read here without asking the
    // grid.
    std::vector<std::shared_ptr<ColumnDefinition>> Spalten;

    // The splitter is given no column and therefore sits in column 0; dragging it moves the edge
    // between columns 0 and 1. The root must exist before the input handling, which takes a raw
    // pointer to it.
    explicit Teilerfenster(std::vector<GridLength> laengen) {
        for (const auto& l : laengen) {
            auto d = std::make_shared<ColumnDefinition>();
            d->Setze(l);
            Raster->ColumnDefinitions().Add(d);
            Spalten.push_back(d);
        }
        Teiler->SetValue(FrameworkElement::WidthProperty(), 4.0);
        Raster->FuegeHinzu(Teiler);
        Wurzel = std::make_shared<Fensterwurzel>(Raster);
        Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
        Layout();
    }
    // The input handling works on a raw pointer to the root, so it has to go before the root is
    // released.
    ~Teilerfenster() { Verwaltung.reset(); }
    void Layout() {
        for (int i = 0; i < 3; ++i) LayoutManager::Aktualisiere(Wurzel.get(), 400, 100);
    }
    GridLength Laenge(int i) const { return Spalten[static_cast<std::size_t>(i)]->Laenge(); }
    // The layout follows at once, so the next event meets the splitter at its new place.
    void Sende(const EingabeEreignis& e) {
        Verwaltung->Verarbeite(e);
        Layout();
    }
    // The held and the changed buttons are passed separately: a move during a drag has the left
    // button held and none changed, a release the reverse. The height is fixed at 50, the middle
    // of the window, so a drag is purely horizontal.
    void Zeiger(A art, double x, T tasten, T geaendert) {
        Sende(EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, tasten, geaendert, ModifierKeys::None, 0, x, 50, 0.5f));
    }
};

TEST(GridSplitterTest, SterneBehaltenIhreSummeUndSchritteRunden) {
    Teilerfenster f({GridLength::Star(1), GridLength::Star(3)});
    // 400 shared 1 to 3 gives 100 and 300. Moving the edge by 50 gives 150 and 250, and with the
    // star sum kept at 4 that is 150 / 400 × 4 = 1.5 and 2.5. The vertical 7 has no effect on
    // columns.
    EXPECT_EQ(f.Spalten[0]->ActualSize(), 100);
    f.Teiler->ZiehenBeginnt();
    ASSERT_TRUE(f.Teiler->Zieht());
    f.Teiler->Gezogen(50, 7);
    f.Teiler->ZiehenEnde(false);
    EXPECT_DOUBLE_EQ(f.Laenge(0).Value, 1.5);
    EXPECT_DOUBLE_EQ(f.Laenge(1).Value, 2.5);

    struct Fall {
        double Zug, Breite;
    };
    // The distance is rounded to steps of 10, with halves going to the even step: 15 is 1.5 steps
    // and becomes 2, 25 is 2.5 steps and also becomes 2, so both end at 120. A fresh window per
    // case starts again from 100.
    for (const Fall fall : {Fall{14, 110}, Fall{16, 120}, Fall{15, 120}, Fall{25, 120}}) {
        Teilerfenster g({GridLength::Pixel(100), GridLength::Star(1)});
        g.Teiler->SetValue(GridSplitter::DragIncrementProperty(), 10.0);
        g.Teiler->ZiehenBeginnt();
        g.Teiler->Gezogen(fall.Zug, 0);
        g.Teiler->ZiehenEnde(false);
        EXPECT_EQ(g.Laenge(0).Value, fall.Breite) << fall.Zug;
    }
}

TEST(GridSplitterTest, EscapeNimmtLiveZurueckUndVorschauAendertNichts) {
    for (const bool vorschau : {false, true}) {
        Teilerfenster f({GridLength::Pixel(100), GridLength::Star(1)});
        f.Teiler->SetValue(GridSplitter::ShowsPreviewProperty(), vorschau);
        // The splitter covers x 96 … 100, so 98 hits it. The move to 138 is a distance of 40,
        // measured from the press and not from the splitter's edge.
        f.Zeiger(A::ZeigerGedrueckt, 98, T::Links, T::Links);
        f.Zeiger(A::ZeigerBewegt, 138, T::Links, T::Keine);
        // A live drag has already written 140 here. With the preview the column keeps 100 and an
        // overlay shows the target instead, at the splitter's left edge plus the distance.
        EXPECT_EQ(f.Laenge(0).Value, vorschau ? 100 : 140);
        EXPECT_EQ(f.Teiler->Vorschau() != nullptr, vorschau);
        if (vorschau) {
            EXPECT_EQ(f.Teiler->Vorschau()->Ort().X, 96 + 40);
        }
        // Escape goes to the focused element, so the splitter needs the focus to receive it.
        f.Teiler->Focus();
        f.Sende(EingabeEreignis::Taste(true, Key::Escape, ModifierKeys::None, false, 0, 0));
        EXPECT_FALSE(f.Teiler->Zieht());
        EXPECT_EQ(f.Laenge(0).Value, 100);
        EXPECT_EQ(f.Teiler->Vorschau(), nullptr);
        // The button is still down after Escape. Its later release must not bring the cancelled
        // distance back.
        f.Zeiger(A::ZeigerLosgelassen, 138, T::Keine, T::Links);
        EXPECT_EQ(f.Laenge(0).Value, 100);
    }
    // A preview drag applies its delta at the end.
    Teilerfenster f({GridLength::Pixel(100), GridLength::Star(1)});
    f.Teiler->SetValue(GridSplitter::ShowsPreviewProperty(), true);
    f.Zeiger(A::ZeigerGedrueckt, 98, T::Links, T::Links);
    // 78 - 98 = -20, so the column shrinks from 100 to 80 once the button is released.
    f.Zeiger(A::ZeigerBewegt, 78, T::Links, T::Keine);
    f.Zeiger(A::ZeigerLosgelassen, 78, T::Keine, T::Links);
    EXPECT_EQ(f.Laenge(0).Value, 80);
}

TEST(GridSplitterTest, PlanGrenzenTastenUndBereich) {
    // A pixel column with maximum 150 at 120 grows by at most 30; the keys move by 10.
    Teilerfenster f({GridLength::Pixel(120), GridLength::Star(1)});
    f.Spalten[0]->SetzeMaximum(150);
    f.Layout();
    // Filled by LiesBereich and compared below after a call that returned true; the later calls
    // that return false are checked by their result alone.
    double wert, min, max;
    ASSERT_TRUE(f.Teiler->LiesBereich(wert, min, max));
    EXPECT_EQ(wert, 120);
    EXPECT_EQ(min, 4);  // the column holding the splitter keeps its width
    EXPECT_EQ(max, 150);
    f.Teiler->Focus();
    f.Sende(EingabeEreignis::Taste(true, Key::Right, ModifierKeys::None, false, 0, 0));
    EXPECT_EQ(f.Laenge(0).Value, 130);
    f.Sende(EingabeEreignis::Taste(true, Key::Up, ModifierKeys::None, false, 0, 0));  // off the axis
    EXPECT_EQ(f.Laenge(0).Value, 130);
    // A value outside the range is not refused but cut to the maximum of 150.
    f.Teiler->SetzeBereich(1000);
    EXPECT_EQ(f.Laenge(0).Value, 150);

    // No previous column, or a span of two: nothing to plan.
    f.Teiler->SetValue(GridSplitter::ResizeBehaviorProperty(), GridResizeBehavior::PreviousAndCurrent);
    EXPECT_FALSE(f.Teiler->LiesBereich(wert, min, max));
    // Back to the default behaviour, so that the next refusal comes from the span of two and
    // nothing else.
    f.Teiler->ClearValue(GridSplitter::ResizeBehaviorProperty());
    Grid::Setze(f.Teiler.get(), Grid::ColumnSpanProperty(), 2);
    EXPECT_FALSE(f.Teiler->LiesBereich(wert, min, max));
    // With nothing to plan, starting a drag is silently ignored and no exception is raised.
    f.Teiler->ZiehenBeginnt();
    EXPECT_FALSE(f.Teiler->Zieht());

    EXPECT_THROW(f.Teiler->SetValue(GridSplitter::DragIncrementProperty(), 0.0), plattform::ArgumentFehler);
    // The theme's hit thickness widens the thin splitter, by at most 8 on each side.
    EXPECT_TRUE(f.Teiler->HitTestCore(-1, 50));
    EXPECT_FALSE(f.Teiler->HitTestCore(-8.5, 50));
}

TEST(SplitContainerTest, VorlageUndWerte) {
    auto s = std::make_shared<SplitContainer>();
    s->SetValue(SplitContainer::Panel1Property(), Inhalt(std::static_pointer_cast<UIElement>(std::make_shared<test::Kasten>(10, 10))));
    // Measuring is enough to build the template; the parts are looked up without a window or an
    // arrange pass.
    s->Measure(200, 100);
    auto eins = s->GetTemplateChild<ContentPresenter>("PART_Bereich1", true);
    EXPECT_NE(eins->GetValue(ContentPresenter::ContentProperty()).Element(), nullptr);
    EXPECT_NE(s->GetTemplateChild<GridSplitter>("PART_Teiler"), nullptr);
    EXPECT_NE(s->GetTemplateChild<Grid>("PART_Raster"), nullptr);
    EXPECT_EQ(s->GetValue(SplitContainer::SplitterDistanceProperty()), 50);
    // The distance of 50 above is the default. A negative one and an undefined panel value both
    // throw.
    EXPECT_THROW(s->SetValue(SplitContainer::SplitterDistanceProperty(), -1.0), plattform::ArgumentFehler);
    EXPECT_THROW(s->SetValue(SplitContainer::FixedPanelProperty(), static_cast<FixedPanel>(3)), plattform::ArgumentFehler);
}

TEST(TabItemTest, KopfVorlageUndAblage) {
    auto t = std::make_shared<TabItem>();
    t->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
    EXPECT_FALSE(t->IsTabStop());
    t->SetValue(HeaderedContentControl::HeaderProperty(), Inhalt(std::static_pointer_cast<UIElement>(std::make_shared<test::Kasten>(30, 10))));
    t->Measure(100, 100);
    t->Arrange(0, 0, 100, 100);
    auto* rand = dynamic_cast<Border*>(t->Vorlagenwurzel());
    ASSERT_NE(rand, nullptr);
    auto* b = dynamic_cast<SolidColorBrush*>(rand->GetValue(Border::BackgroundProperty()).get());
    ASSERT_NE(b, nullptr);
    // The background is a real brush with alpha 0, not a missing one.
    EXPECT_EQ(b->Color.A, 0);
    DragEventArgs e(UIElement::DropEvent());
    t->RaiseEvent(&e);
    // The item belongs to no tab strip, yet it still marks the drop as handled, so the event is
    // not left for its parents.
    EXPECT_TRUE(e.Handled);
    EXPECT_EQ(t->Leiste(), nullptr);
}

}  // namespace
}  // namespace orvane::ui
