/*
 * Drives a combo box in a test window with mouse and keyboard and checks that its open state,
 * popup, selection and displayed item agree. The fixture places the box at a known spot with rows
 * of known height, so a click can be aimed at a row by coordinates. Opening goes through the box
 * into its popup part, and picking a row goes back from the popup to the box's selection. The
 * first test needs no window, as it checks only defaults, value limits and item containers.
 */
#include "ui/controls/ComboBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/ui/controls/Listenhilfen.h"
#include "tests/ui/controls/Popuphilfen.h"
#include "ui/controls/ComboBoxItem.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/Popup.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/OverlayEbene.h"

namespace orvane::ui {
namespace {

using test::Popupfenster;

// A combo box at (10, 10, 150, 30) of five items drawn as 50 × 20 boxes; its drop-down opens
// below it, so row i sits at y 40 + 20 i.
struct Klappfenster {
    Popupfenster F;
    std::shared_ptr<test::Kastenvorlage> Vorlage = std::make_shared<test::Kastenvorlage>();
    std::shared_ptr<ComboBox> Box = std::make_shared<ComboBox>();

    Klappfenster() {
        Box->SetValue(ItemsControl::ItemTemplateProperty(), std::shared_ptr<const DataTemplate>(Vorlage));
        for (const auto& e : test::Texte(5)) Box->Items().Add(e);
        F.Inhalt->Setze(Box, Rect{10, 10, 150, 30});
        F.Layout();
        // Keys go to the focused element, so the keyboard test depends on this; it comes after the
        // box has been placed and laid out.
        Box->Focus();
    }
    // True only if the property and the popup agree. Tests also check the property alone, so that
    // a closed popup with the property still set is noticed.
    bool Offen() const { return Box->IsDropDownOpen() && Box->Popupteil()->IstAngezeigt(); }
    std::string Anzeige() const { return test::Text(Box->SelectionBoxItem()); }
};

TEST(ComboBoxTest, EigenschaftenUndIhrePruefung) {
    ComboBox c;
    EXPECT_EQ(c.Text(), "");
    EXPECT_EQ(c.MaxDropDownHeight(), 300);
    EXPECT_TRUE(c.GetValue(ComboBox::IsTextSearchEnabledProperty()));
    // NaN and negative heights are refused, while infinity is accepted and means no limit.
    for (double falsch : {std::nan(""), -1.0})
        EXPECT_THROW(c.SetValue(ComboBox::MaxDropDownHeightProperty(), falsch), plattform::ArgumentFehler);
    c.SetValue(ComboBox::MaxDropDownHeightProperty(), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isinf(c.MaxDropDownHeight()));
    EXPECT_TRUE(ComboBox::SelectionBoxItemProperty()->NurLesbar());
    EXPECT_TRUE(ComboBoxItem::IsHighlightedProperty()->NurLesbar());
    // A ComboBoxItem put in as an item serves as its own container; for other items the box
    // creates one.
    EXPECT_TRUE(c.IsItemItsOwnContainerOverride(Inhalt(std::shared_ptr<UIElement>(std::make_shared<ComboBoxItem>()))));
    EXPECT_NE(dynamic_cast<ComboBoxItem*>(c.GetContainerForItemOverride().get()), nullptr);
}

TEST(ComboBoxTest, DieVorlageZeigtIhreVierTeile) {
    Klappfenster k;
    auto* kontext = k.Box->Vorlagenkontext();
    ASSERT_NE(kontext, nullptr);
    EXPECT_NE(dynamic_cast<ContentPresenter*>(kontext->FindeTeil("PART_Anzeige")), nullptr);
    EXPECT_NE(dynamic_cast<Border*>(kontext->FindeTeil("PART_EditierHost")), nullptr);
    EXPECT_NE(dynamic_cast<Border*>(kontext->FindeTeil("PART_Liste")), nullptr);
    auto* popup = dynamic_cast<Popup*>(kontext->FindeTeil("PART_Popup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup, k.Box->Popupteil());
    EXPECT_EQ(popup->PlacementTarget(), k.Box.get());
    // A popup that does not stay open is what lets a press outside close the list.
    EXPECT_FALSE(popup->StaysOpen());
    EXPECT_EQ(popup->Child().get(), kontext->FindeTeil("PART_Liste"));
}

TEST(ComboBoxTest, KlickOeffnetUndEineZeileWaehltUndSchliesst) {
    Klappfenster k;
    k.F.Klicke(50, 20);
    ASSERT_TRUE(k.Offen());
    // Row 2 covers y 80 to 100, so y 90 hits its middle.
    k.F.Klicke(20, 40 + 2 * 20 + 10);
    EXPECT_FALSE(k.Offen());
    EXPECT_FALSE(k.Box->Popupteil()->IsOpen());
    EXPECT_EQ(k.Box->SelectedIndex(), 2);
    EXPECT_EQ(k.Anzeige(), "e2");
    // The focus must be on the box again after picking, or the next key would miss it.
    EXPECT_EQ(k.F.Verwaltung->Fokus(), k.Box.get());
    // Reopened, the picked row is the highlighted one.
    k.F.Klicke(50, 20);
    ASSERT_TRUE(k.Offen());
    auto* zeile = dynamic_cast<ComboBoxItem*>(k.Box->Generator().ContainerFromIndex(2));
    ASSERT_NE(zeile, nullptr);
    EXPECT_TRUE(zeile->IsHighlighted());
    // A press outside closes it without reaching what lies below; a press on the box too.
    k.F.Klicke(400, 300);
    EXPECT_FALSE(k.Offen());
    EXPECT_FALSE(k.Box->IsDropDownOpen());
    k.F.Klicke(50, 20);
    // The second press has to close the list and not open it again at once, which would happen if
    // closing by an outside press and the box's own click both took effect.
    k.F.Klicke(50, 20);
    EXPECT_FALSE(k.Box->IsDropDownOpen());
    EXPECT_EQ(k.Box->SelectedIndex(), 2);
}

TEST(ComboBoxTest, TastenOeffnenSchliessenUndWaehlen) {
    // Each step gives a key and the state expected after it. The steps build on one another: the
    // first Down selects item 0 from no selection, and Alt+Down opens without moving. End selects
    // item 4 at once while open, so Escape closes without undoing it, and Up on item 0 stays
    // there.
    struct Schritt {
        Key Taste;
        ModifierKeys Mod;
        bool Offen;
        int Index;
    } const schritte[] = {
        {Key::Down, ModifierKeys::None, false, 0},  {Key::Down, ModifierKeys::None, false, 1},
        {Key::F4, ModifierKeys::None, true, 1},     {Key::Down, ModifierKeys::None, true, 2},
        {Key::Enter, ModifierKeys::None, false, 2}, {Key::Down, ModifierKeys::Alt, true, 2},
        {Key::End, ModifierKeys::None, true, 4},    {Key::Escape, ModifierKeys::None, false, 4},
        {Key::Home, ModifierKeys::None, false, 0},  {Key::Up, ModifierKeys::None, false, 0},
        {Key::Up, ModifierKeys::Alt, true, 0},      {Key::F4, ModifierKeys::None, false, 0},
    };
    Klappfenster k;
    int n = 0;
    for (const auto& s : schritte) {
        // Names the step by its number when a check fails, as all of them share the same lines.
        SCOPED_TRACE(n++);
        k.F.Taste(s.Taste, s.Mod);
        EXPECT_EQ(k.Offen(), s.Offen);
        EXPECT_EQ(k.Box->IsDropDownOpen(), s.Offen);
        EXPECT_EQ(k.Box->SelectedIndex(), s.Index);
    }
    EXPECT_EQ(k.Anzeige(), "e0");
}

TEST(ComboBoxTest, DieKlappeHaeltSichAnMaxDropDownHeight) {
    Klappfenster k;
    // Five rows of 20 need 100, so a limit of 50 really cuts the list. Its top stays at y 40, the
    // lower edge of the box at 10 + 30.
    k.Box->SetValue(ComboBox::MaxDropDownHeightProperty(), 50.0);
    k.F.Klicke(50, 20);
    ASSERT_TRUE(k.Offen());
    auto* liste = k.Box->Popupteil()->Child().get();
    EXPECT_EQ(liste->RenderSize().Height, 50);
    EXPECT_EQ(Popup::Huelle(*liste).Y, 40);
}

}  // namespace
}  // namespace orvane::ui
