/*
 * Checks how chips and segments are laid out, hit, checked and selected. The two panels are first
 * tested alone with boxes of fixed size, so that positions can be worked out by hand. The controls
 * are then driven through their click methods, and the results are read from their properties and
 * from the containers of their generator. An items control is laid out before its generator is
 * asked for a container. The last test clicks the selection model of a segmented control directly
 * and needs no layout.
 */
#include "ui/controls/Chip.h"

#include <gtest/gtest.h>

#include "tests/ui/controls/Listenhilfen.h"
#include "ui/controls/ChipGroup.h"
#include "ui/controls/Chipreihe.h"
#include "ui/controls/Schliessknopf.h"
#include "ui/controls/SegmentedControl.h"
#include "ui/controls/SegmentedControlItem.h"
#include "ui/controls/Segmentreihe.h"

namespace orvane::ui {
namespace {

using test::Kasten;

// Fills a panel with one box per width, each 20 high, then measures and arranges it at the same
// size, so the caller can read desired size and positions at once.
template <class P>
std::shared_ptr<P> Reihe(std::vector<double> breiten, double breite, double hoehe) {
    auto p = std::make_shared<P>();
    for (double b : breiten) p->FuegeHinzu(std::make_shared<Kasten>(b, 20));
    p->Measure(breite, hoehe);
    p->Arrange(0, 0, breite, hoehe);
    return p;
}

TEST(ChipreiheTest, ZeilenUmbruchMitAbstand) {
    // With a gap of 8, two boxes need 40 + 8 + 40 = 88 of the 100. A third would need 136 and
    // wraps to y 20 + 8 = 28, which gives a total height of 48.
    auto p = Reihe<Chipreihe>({40, 40, 40}, 100, 200);
    EXPECT_EQ(p->Children().Item(1)->Lage().X, 48);
    EXPECT_EQ(p->Children().Item(2)->Lage().X, 0);
    EXPECT_EQ(p->Children().Item(2)->Lage().Y, 28);
    EXPECT_EQ(p->DesiredSize().Width, 88);
    EXPECT_EQ(p->DesiredSize().Height, 48);

    // The box of 150 is wider than the panel and still gets a line, but shares it with no other,
    // so the third box starts at 2 × 28 = 56.
    auto breit = Reihe<Chipreihe>({30, 150, 30}, 100, 200);
    EXPECT_EQ(breit->Children().Item(1)->Lage().Y, 28);  // a line of its own
    EXPECT_EQ(breit->Children().Item(2)->Lage().Y, 56);
}

TEST(SegmentreiheTest, GleicheBreitenUndLage) {
    // All segments take the width of the widest: 3 × 50 = 150 is desired. The 300 given are then
    // split evenly into 100 each, whatever the boxes asked for.
    auto p = Reihe<Segmentreihe>({30, 50, 20}, 300, 40);
    EXPECT_EQ(p->DesiredSize().Width, 150);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p->Children().Item(i)->Lage().X, 100 * i);
        EXPECT_EQ(p->Children().Item(i)->Lage().Width, 100);
    }
    auto s = std::make_shared<SegmentedControl>();
    for (const char* t : {"a", "b", "c"}) s->Items().Add(t);
    s->Measure(300, 40);
    s->Arrange(0, 0, 300, 40);
    // The position is read from each container: first, middle and last follow from the index among
    // the three items.
    std::vector<SegmentLage> lagen;
    for (int i = 0; i < 3; ++i)
        lagen.push_back(s->Generator().ContainerFromIndex(i)->GetValue(SegmentedControlItem::LageProperty()));
    EXPECT_EQ(lagen, (std::vector<SegmentLage>{SegmentLage::Erstes, SegmentLage::Mitte, SegmentLage::Letztes}));
}

// The centre is at 6, and the points lie to its left, outside the button's own 12 × 12. Touch
// reaches 20 from the centre but not 25; the mouse reaches 12 but not 20.
TEST(ChipTest, SchliessknopfZoneNachZeigerart) {
    Schliessknopf k;
    k.Measure(12, 12);
    k.Arrange(0, 0, 12, 12);
    EXPECT_TRUE(k.InZone(ZeigerArt::Touch, 6 - 20, 6));
    EXPECT_FALSE(k.InZone(ZeigerArt::Maus, 6 - 20, 6));
    EXPECT_TRUE(k.InZone(ZeigerArt::Maus, 6 - 12, 6));
    EXPECT_FALSE(k.InZone(ZeigerArt::Touch, 6 - 25, 6));
}

TEST(ChipTest, HakenSchliessenUndGruppe) {
    auto c = std::make_shared<Chip>();
    c->Measure(200, 40);
    c->OnClick();
    EXPECT_EQ(c->IsChecked(), false);  // not checkable: no toggle
    c->SetValue(Chip::IsCheckableProperty(), true);
    c->OnClick();
    // The check mark needs both a checked chip and its icon property, so switching the property
    // off hides it while the chip stays checked.
    EXPECT_TRUE(c->HakenSichtbar());
    c->SetValue(Chip::IsCheckedIconVisibleProperty(), false);
    EXPECT_FALSE(c->HakenSichtbar());

    int geschlossen = 0;
    c->AddHandler(Chip::CloseIconClickEvent(),
                  Chip::CloseIconClickEvent()->NeuerHandler([&](OrvaneObject*, RoutedEventArgs&) { ++geschlossen; }));
    auto knopf = c->GetTemplateChild<Schliessknopf>("PART_Schliessknopf", true);
    EXPECT_EQ(knopf->GetValue(Visual::VisibilityProperty()), Visibility::Collapsed);
    c->SetValue(Chip::IsCloseIconVisibleProperty(), true);
    EXPECT_EQ(knopf->GetValue(Visual::VisibilityProperty()), Visibility::Visible);
    // The chip was checked by the second click above, so a click passed on to it would show as
    // unchecked below.
    knopf->OnClick();
    EXPECT_EQ(geschlossen, 1);
    EXPECT_EQ(c->IsChecked(), true);  // the close button does not toggle the chip

    auto g = std::make_shared<ChipGroup>();
    for (const char* t : {"a", "b", "c"}) g->Items().Add(t);
    g->Measure(300, 100);
    g->Arrange(0, 0, 300, 100);
    auto* b = dynamic_cast<Chip*>(g->Generator().ContainerFromIndex(1));
    auto* cc = dynamic_cast<Chip*>(g->Generator().ContainerFromIndex(2));
    ASSERT_NE(b, nullptr);
    b->OnClick();
    EXPECT_EQ(g->SelectedIndex(), 1);
    // Selecting the third chip has to reset the check state of the second, as the group holds one
    // selection here.
    cc->OnClick();
    EXPECT_EQ(g->SelectedIndex(), 2);
    EXPECT_EQ(b->IsChecked(), false);

    // Values outside 0 to 1000 are moved to the nearer bound and do not throw.
    g->SetValue(ChipGroup::ChipSpacingProperty(), -5.0);
    EXPECT_EQ(g->GetValue(ChipGroup::ChipSpacingProperty()), 0);
    g->SetValue(ChipGroup::ChipSpacingProperty(), 5000.0);
    EXPECT_EQ(g->GetValue(ChipGroup::ChipSpacingProperty()), 1000);
}

// A required selection keeps its last item against clicks and the space key; code may still clear it.
TEST(ChipTest, PflichtauswahlBehaeltDasLetzteElement) {
    auto g = std::make_shared<ChipGroup>();
    for (const char* t : {"a", "b"}) g->Items().Add(t);
    g->Measure(300, 100);
    g->Arrange(0, 0, 300, 100);
    auto* a = dynamic_cast<Chip*>(g->Generator().ContainerFromIndex(0));
    ASSERT_NE(a, nullptr);
    a->OnClick();
    a->OnClick();
    EXPECT_EQ(g->SelectedIndex(), -1);  // not required: the second click deselects
    g->SetValue(ChipGroup::IsSelectionRequiredProperty(), true);
    // The selection is empty here, so the first click selects and the second would clear it; the
    // requirement refuses that one.
    a->OnClick();
    a->OnClick();
    EXPECT_EQ(g->SelectedIndex(), 0);
    EXPECT_EQ(a->IsChecked(), true);

    auto s = std::make_shared<SegmentedControl>();
    // The segmented control requires a selection by default, whereas the group above had to be
    // told.
    EXPECT_TRUE(s->GetValue(SegmentedControl::IsSelectionRequiredProperty()));
    for (const char* t : {"a", "b", "c"}) s->Items().Add(t);
    auto& m = s->Modell();
    m.Klicke(1, ModifierKeys::None);
    m.Klicke(1, ModifierKeys::Control);  // Single: Control-click would deselect
    EXPECT_EQ(s->SelectedIndex(), 1);
    s->SetValue(SegmentedControl::SelectionModeProperty(), SelectionMode::Multiple);
    // The selection goes from {1} to {1, 2}, then {2}, back to {1, 2} by the space key, which acts
    // on the item clicked last, and to {1}. The final click would empty it and is refused.
    m.Klicke(2, ModifierKeys::None);
    m.Klicke(1, ModifierKeys::None);  // another stays selected: allowed
    m.Leertaste(ModifierKeys::None);  // on 1, already off: selects it again
    m.Klicke(2, ModifierKeys::None);
    m.Klicke(1, ModifierKeys::None);  // the last one: refused
    EXPECT_EQ(m.Anzahl(), 1u);
    EXPECT_EQ(s->SelectedIndex(), 1);
    // Set by code, the index -1 clears the selection although it is still required.
    s->SetValue(Selector::SelectedIndexProperty(), -1);
    EXPECT_EQ(m.Anzahl(), 0u);
    s->SetValue(SegmentedControl::IsSelectionRequiredProperty(), false);
    // Without the requirement the same pair of clicks selects and clears again.
    m.Klicke(0, ModifierKeys::None);
    m.Klicke(0, ModifierKeys::None);
    EXPECT_EQ(m.Anzahl(), 0u);
}

}  // namespace
}  // namespace orvane::ui
