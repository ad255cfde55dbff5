/*
 * Checks how a tool bar row decides which items overflow when room runs short, how the tool bar
 * around it shows its parts, and which values its properties refuse. The panel tests describe a
 * row as Posten entries, turn them into elements with Baue, and read the overflow mark, visibility
 * and position back from the children. Measure makes the overflow decision and Arrange sets the
 * positions, so both must run before a position is read. The tool bar tests lay out a window root
 * through LayoutManager instead and read the template parts afterwards.
 */
#include "ui/controls/ToolBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Button.h"
#include "ui/controls/Separator.h"
#include "ui/controls/Thumb.h"
#include "ui/controls/ToolBarPanel.h"
#include "ui/eingabe/Cursor.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/LayoutManager.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::ui {
namespace {

// Adds nothing to its base but a type of its own, so KannUeberlaufen can tell the two apart by
// exact type alone.
class EigenerTrenner : public Separator {
    ORVANE_UI_TYP(EigenerTrenner, Separator)
};

// Sets width and height explicitly, so the width sums in the tests do not depend on content,
// padding or theme.
std::shared_ptr<Button> Knopf(double breite) {
    auto k = std::make_shared<Button>();
    k->SetValue(FrameworkElement::WidthProperty(), breite);
    k->SetValue(FrameworkElement::HeightProperty(), 20.0);
    return k;
}

// One item of a tool bar row: what it is, its width, its mode and whether it starts collapsed.
struct Posten {
    // The field bears the name of its enum, so outside an elaborated "enum Posten::Art" the name
    // means the field. The enumerators live inside Posten; a bare Knopf in Baue therefore still
    // means the function.
    enum Art { Knopf, Trenner, Kasten } Art = Knopf;
    double Breite = 40;
    OverflowMode Modus = OverflowMode::AsNeeded;
    bool Weg = false;
};

// Sets the mode and the collapsed state before the element has a parent, so a panel meets the
// finished item at its first measure.
std::shared_ptr<UIElement> Baue(const Posten& p) {
    std::shared_ptr<FrameworkElement> e;
    switch (p.Art) {
        case Posten::Knopf: e = Knopf(p.Breite); break;
        case Posten::Trenner: e = std::make_shared<Separator>(); break;
        case Posten::Kasten: e = std::make_shared<test::Kasten>(p.Breite, 20); break;
    }
    // A button and a box receive their width while being made; the separator has no such argument
    // and gets it here.
    if (p.Art == Posten::Trenner) e->SetValue(FrameworkElement::WidthProperty(), p.Breite);
    ToolBar::SetOverflowMode(e.get(), p.Modus);
    if (p.Weg) e->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    return e;
}

// Items give way from the end until the rest fits. Three of 40 need 120: in a room of 100 the last
// goes and 80 remain. If the last is Never, the middle one goes in its place. An Always item goes
// even with room to spare, but a collapsed one is neither counted nor marked, whatever its mode.
TEST(ToolBarPanelTest, UeberlaufVonHinten) {
    using P = Posten;
    const auto immer = OverflowMode::Always, nie = OverflowMode::Never;
    // Ueber holds one flag per entry of Reihe in the same order, as the loop below reads both with
    // one index; Gewuenscht is the desired width of the whole panel.
    struct Fall {
        const char* Name;
        std::vector<P> Reihe;
        double Breite;
        std::vector<bool> Ueber;
        double Gewuenscht;
    };
    // In the last case 40 + 40 + 10 + 40 = 130 must fit into 60. The button goes, then the
    // separator, which leaves 80; the two boxes cannot overflow.
    for (const Fall& f : {
             Fall{"passt", {P{}, P{}, P{}}, 200, {false, false, false}, 120},
             Fall{"der letzte geht", {P{}, P{}, P{}}, 100, {false, false, true}, 80},
             Fall{"Always trotz Platz", {P{P::Knopf, 40, immer}, P{}, P{}}, 200, {true, false, false}, 80},
             Fall{"Never bleibt", {P{}, P{}, P{P::Knopf, 40, nie}}, 100, {false, true, false}, 80},
             Fall{"zusammengeklappt zählt nicht", {P{}, P{}, P{}, P{P::Knopf, 40, immer, true}}, 100,
                  {false, false, true, false}, 80},
             // The row stays wider than the room; its desired size is cut to the room.
             Fall{"Trenner geht, anderes bleibt", {P{P::Kasten}, P{P::Kasten}, P{P::Trenner, 10}, P{}}, 60,
                  {false, false, true, true}, 60},
         }) {
        SCOPED_TRACE(f.Name);
        auto panel = std::make_shared<ToolBarPanel>();
        for (const Posten& p : f.Reihe) panel->FuegeHinzu(Baue(p));
        panel->Measure(f.Breite, 30);
        panel->Arrange(0, 0, f.Breite, 30);
        EXPECT_EQ(panel->DesiredSize().Width, f.Gewuenscht);
        // Left edge expected for the next placed item; it grows by placed items alone, so an
        // overflowing one leaves no gap.
        double x = 0;
        for (int i = 0; i < panel->Children().Count(); ++i) {
            UIElement* k = panel->Children().Item(i);
            EXPECT_EQ(ToolBar::GetIsOverflowItem(k), f.Ueber[i]) << i;
            // Collapsed takes precedence: the panel must not turn an item that its user collapsed
            // into a hidden one.
            const auto soll = f.Reihe[i].Weg ? Visibility::Collapsed : f.Ueber[i] ? Visibility::Hidden : Visibility::Visible;
            EXPECT_EQ(k->GetValue(Visual::VisibilityProperty()), soll) << i;
            const bool liegt = !f.Ueber[i] && !f.Reihe[i].Weg;
            EXPECT_EQ(k->Lage().X, liegt ? x : 0) << i;
            if (liegt) {
                EXPECT_EQ(k->Lage().Width, k->DesiredSize().Width) << i;
                x += k->DesiredSize().Width;
            }
        }
    }
}

// Exactly enough room counts as fitting: 3 × 40 = 120 brings the last item back at a width of 120.
// No Arrange is needed, as mark and visibility change during Measure.
TEST(ToolBarPanelTest, KommtZurueckWennPlatzWird) {
    auto panel = std::make_shared<ToolBarPanel>();
    for (int i = 0; i < 3; ++i) panel->FuegeHinzu(Knopf(40));
    UIElement* letzter = panel->Children().Item(2);
    panel->Measure(100, 30);
    ASSERT_TRUE(ToolBar::GetIsOverflowItem(letzter));
    panel->Measure(120, 30);
    EXPECT_FALSE(ToolBar::GetIsOverflowItem(letzter));
    EXPECT_EQ(letzter->GetValue(Visual::VisibilityProperty()), Visibility::Visible);
    EXPECT_EQ(panel->DesiredSize().Width, 120);
    // A hidden item the panel did not hide stays out of the count (it keeps its room): the other
    // two fit, though all three would not.
    letzter->SetValue(Visual::VisibilityProperty(), Visibility::Hidden);
    panel->Measure(100, 30);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ToolBar::GetIsOverflowItem(panel->Children().Item(i))) << i;
    // The panel has to tell its own hiding from someone else's: above it undid its own, here the
    // foreign value must survive the measure.
    EXPECT_EQ(letzter->GetValue(Visual::VisibilityProperty()), Visibility::Hidden);
}

TEST(ToolBarTest, VorlageTeileUndUeberlaufknopf) {
    auto leiste = std::make_shared<ToolBar>();
    leiste->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
    for (int i = 0; i < 3; ++i) leiste->Items().Add(Inhalt(Knopf(40)));
    auto wurzel = std::make_shared<Fensterwurzel>(leiste);
    // At 400 the row of 3 × 40 fits, so the overflow button exists but is collapsed.
    LayoutManager::Aktualisiere(wurzel.get(), 400, 40);

    auto* griff = leiste->Griff();
    ASSERT_NE(griff, nullptr);
    EXPECT_EQ(leiste->GetTemplateChild<Thumb>("PART_Griff").get(), griff);
    EXPECT_EQ(griff->GetValue(Visual::VisibilityProperty()), Visibility::Collapsed);
    EXPECT_EQ(griff->GetValue(UIElement::CursorProperty()), Cursors::Von(CursorArt::SizeAll));
    auto* knopf = leiste->Ueberlaufknopf();
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(leiste->GetTemplateChild<Button>("PART_Ueberlauf").get(), knopf);
    EXPECT_EQ(knopf->AutomationDaten().Name(), "Weitere Optionen");
    EXPECT_EQ(knopf->GetValue(Control::PaddingProperty()), (Thickness{8, 2, 8, 2}));
    EXPECT_EQ(knopf->GetValue(Visual::VisibilityProperty()), Visibility::Collapsed);
    EXPECT_FALSE(leiste->HasOverflowItems());
    ASSERT_NE(dynamic_cast<ToolBarPanel*>(leiste->Host()), nullptr);

    // Too narrow: the last item overflows and the button shows.
    LayoutManager::Aktualisiere(wurzel.get(), 100, 40);
    // Showing the button changes what has to be laid out, so a second run lets the result settle
    // before it is read.
    LayoutManager::Aktualisiere(wurzel.get(), 100, 40);
    EXPECT_TRUE(leiste->HasOverflowItems());
    EXPECT_EQ(knopf->GetValue(Visual::VisibilityProperty()), Visibility::Visible);
    EXPECT_TRUE(ToolBar::GetIsOverflowItem(leiste->Host()->Children().Item(2)));
    // Standing upright the row goes below the grip and the button sits under it.
    leiste->SetValue(ToolBar::OrientationProperty(), Orientation::Vertical);
    // No layout runs between the change of orientation and these reads, so the change itself must
    // assign the grid cells.
    EXPECT_EQ(Grid::Lies(knopf, Grid::RowProperty()), 2);
    EXPECT_EQ(Grid::Lies(knopf, Grid::ColumnProperty()), 0);
}

TEST(ToolBarTest, PruefungenUndZugriffe) {
    ToolBar leiste;
    EXPECT_THROW(leiste.SetValue(ToolBar::BandProperty(), -1), plattform::ArgumentFehler);
    EXPECT_THROW(leiste.SetValue(ToolBar::BandIndexProperty(), -1), plattform::ArgumentFehler);
    // The casts here and for OverflowMode below make values that name no member of their enum; the
    // setters must reject them rather than store them.
    EXPECT_THROW(leiste.SetValue(ToolBar::OrientationProperty(), static_cast<Orientation>(2)), plattform::ArgumentFehler);
    auto k = Knopf(40);
    EXPECT_THROW(ToolBar::SetOverflowMode(k.get(), static_cast<OverflowMode>(3)), plattform::ArgumentFehler);
    EXPECT_THROW(ToolBar::GetOverflowMode(nullptr), plattform::ArgumentFehler);
    EXPECT_THROW(ToolBar::GetIsOverflowItem(nullptr), plattform::ArgumentFehler);
    // A subclass of the separator is no plain separator and keeps its place.
    EigenerTrenner eigener;
    Separator trenner;
    EXPECT_TRUE(ToolBar::KannUeberlaufen(&trenner));
    EXPECT_FALSE(ToolBar::KannUeberlaufen(&eigener));
    EXPECT_TRUE(ToolBar::KannUeberlaufen(k.get()));
    // A change of mode asks the tool bar row for a new measure.
    auto panel = std::make_shared<ToolBarPanel>();
    panel->FuegeHinzu(k);
    panel->Measure(100, 30);
    // Without this check the last expectation would also hold for a panel that had never been
    // validly measured.
    ASSERT_TRUE(panel->IsMeasureValid());
    ToolBar::SetOverflowMode(k.get(), OverflowMode::Always);
    // The mode is set on the child, yet it is the parent panel that loses its measure, since the
    // overflow decision is made there.
    EXPECT_FALSE(panel->IsMeasureValid());
}

// One template serves both grips: without a width of its own the grip lays its three dots side by
// side, with a width of 8 it stacks them.
TEST(ToolBarTest, GriffPunkteStehenNachBreite) {
    for (const bool breit : {false, true}) {
        auto griff = std::make_shared<Thumb>();
        griff->SetValue(Control::TemplateProperty(), ToolBar::Griffvorlage());
        if (breit) griff->SetValue(FrameworkElement::WidthProperty(), 8.0);
        auto wurzel = std::make_shared<Fensterwurzel>(griff);
        LayoutManager::Aktualisiere(wurzel.get(), 40, 40);
        auto* rand = griff->Vorlagenwurzel();
        ASSERT_NE(rand, nullptr);
        // Relies on the dots being the first visual child of the template root; any other
        // structure yields null and stops the test at the next line.
        auto* punkte = dynamic_cast<StackPanel*>(rand->GetVisualChild(0)->AlsUIElement());
        ASSERT_NE(punkte, nullptr);
        EXPECT_EQ(punkte->Orientation(), breit ? Orientation::Vertical : Orientation::Horizontal);
        EXPECT_EQ(punkte->Children().Count(), 3);
        EXPECT_EQ(punkte->Opacity(), 0.6);
        EXPECT_EQ(punkte->Spacing(), 3);
    }
}

}  // namespace
}  // namespace orvane::ui
