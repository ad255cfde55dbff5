/*
 * Checks a tree view that shows nested nodes as a flat list of rows: how rows open and close, how
 * selection and focus move, and how check marks spread. Most tests use Baumfenster, which lays out
 * the tree in a window root, sends mouse and key events through an input manager and lays out
 * again after each one. Its helpers turn rows and selection into short strings, so a whole state
 * can be compared at once. The check marks live in the Baumknoten data, and a row mirrors those of
 * its node.
 */
#include "ui/controls/TreeView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/ui/controls/Listenhilfen.h"
#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/ToggleButton.h"
#include "ui/controls/ToolTipService.h"
#include "ui/controls/TreeViewItem.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::ui {
namespace {

using A = EingabeArt;
using T = ZeigerTasten;

// Takes the children by value and moves them into the node, so nested calls can write a whole tree
// as one expression. The nodes themselves are shared, not copied.
std::shared_ptr<Baumknoten> K(const std::string& text, std::vector<std::shared_ptr<Baumknoten>> kinder = {}) {
    return std::make_shared<Baumknoten>(Inhalt(text), std::move(kinder));
}

// a (a1 (a1x), a2), b: rows 20 high, boxes as content, under an empty theme that keeps the
// tree's own row template.
struct Baumfenster {
    std::shared_ptr<TreeView> Baum = std::make_shared<TreeView>();
    std::shared_ptr<test::Kastenvorlage> Vorlage = std::make_shared<test::Kastenvorlage>();
    std::shared_ptr<Fensterwurzel> Wurzel;
    std::unique_ptr<EingabeVerwaltung> Verwaltung;
    // The root only carries the others and gets no row of its own: right after the start the rows
    // are a and b, both at depth 0.
    std::shared_ptr<Baumknoten> Daten = K("wurzel", {K("a", {K("a1", {K("a1x")}), K("a2")}), K("b")});
    std::vector<std::string> Auswahlen;

    Baumfenster() {
        Baum->SetValue(ItemsControl::ItemTemplateProperty(), std::shared_ptr<const DataTemplate>(Vorlage));
        Baum->SetzeBaum(Daten);
        Baum->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
        // Logs each change as added and removed texts, so moving from a to a1 reads "+a1 -a". An
        // item that leads to no node shows as "?". The handler keeps this object's address, so a
        // Baumfenster must stay where it was built.
        Baum->AddHandler(TreeView::SelectionChangedEvent(),
                         MacheHandler<SelectionChangedEventArgs>([this](OrvaneObject*, SelectionChangedEventArgs& e) {
                             std::string z = "+";
                             for (const auto& i : e.AddedItems) z += Baumknoten::Von(i) ? test::Text(Baumknoten::Von(i)->Content) : "?";
                             z += " -";
                             for (const auto& i : e.RemovedItems) z += Baumknoten::Von(i) ? test::Text(Baumknoten::Von(i)->Content) : "?";
                             Auswahlen.push_back(z);
                         }));
        Wurzel = std::make_shared<Fensterwurzel>(Baum);
        Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
        Layout();
    }
    // Left to declaration order, Auswahlen and Daten would be destroyed before the input manager.
    // Ending it first means that the log, the tree and the window root still exist while it shuts
    // down.
    ~Baumfenster() { Verwaltung.reset(); }
    void Layout() {
        // Runs several times so that work one pass causes for the next is done before rows are
        // read. The height of 200 holds ten rows of 20, so the few rows of these tests are in view
        // without scrolling.
        for (int i = 0; i < 4; ++i) LayoutManager::Aktualisiere(Wurzel.get(), 300, 200);
    }
    // The layout belongs to sending: rows that an event opens or closes are up to date when the
    // call returns.
    void Sende(const EingabeEreignis& e) {
        Verwaltung->Verarbeite(e);
        Layout();
    }
    void Taste(Key k) {
        Sende(EingabeEreignis::Taste(true, k, ModifierKeys::None, false, 0, 0));
        Sende(EingabeEreignis::Taste(false, k, ModifierKeys::None, false, 0, 0));
    }
    // Aims at the middle of a row, so row 2 is hit at y = 50; this holds while the list is not
    // scrolled. On release no button is held any more, but the left one is still named as the one
    // that changed.
    void Klicke(double x, int zeile) {
        const double y = zeile * 20.0 + 10;
        Sende(EingabeEreignis::Zeiger(A::ZeigerGedrueckt, 1, ZeigerArt::Maus, T::Links, T::Links, ModifierKeys::None, 0, x, y, 0.5f));
        Sende(EingabeEreignis::Zeiger(A::ZeigerLosgelassen, 1, ZeigerArt::Maus, T::Keine, T::Links, ModifierKeys::None, 0, x, y, 0.5f));
    }
    // The expander of a row sits after its indentation.
    void KlickeAufklapper(int zeile) { Klicke(Baum->Tiefe(zeile) * 16.0 + 8, zeile); }
    // Gives null when the container at this index is not a TreeViewItem, so callers that expect a
    // row use the result directly.
    TreeViewItem* Zeile(int i) { return dynamic_cast<TreeViewItem*>(Baum->Generator().ContainerFromIndex(i)); }
    // Writes each row as its text followed at once by its depth: "a11" is a1 at depth 1, "a1x2" is
    // a1x at depth 2.
    std::string Zeilen() {
        std::string s;
        for (int i = 0; i < Baum->Items().Count(); ++i)
            s += (i ? "," : "") + test::Text(Baum->KnotenIn(i)->Content) + std::to_string(Baum->Tiefe(i));
        return s;
    }
    // Joins the texts without a separator, so "a2b" stands for the two nodes a2 and b.
    std::string Gewaehlt() {
        std::string s;
        for (const auto& k : Baum->Gewaehlt()) s += test::Text(k->Content);
        return s;
    }
};

TEST(TreeViewTest, EigenschaftenPruefenIhreWerte) {
    TreeView t;
    EXPECT_EQ(t.GetValue(TreeView::EinrueckungProperty()), 16);
    EXPECT_EQ(t.GetValue(TreeView::SelectionModeProperty()), SelectionMode::Single);
    EXPECT_TRUE(t.GetValue(TreeView::StandardRegelAktivProperty()));
    EXPECT_EQ(t.GetValue(TreeView::MaxFolgeaenderungenProperty()), 10'000'000);
    // Each of these would make the indentation of a row useless as a width, so the setter must
    // refuse NaN and infinity as well as negatives.
    for (double w : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(t.SetValue(TreeView::EinrueckungProperty(), w), plattform::ArgumentFehler) << w;
    EXPECT_THROW(t.SetValue(TreeView::MaxFolgeaenderungenProperty(), -1), plattform::ArgumentFehler);
    EXPECT_THROW(t.SetValue(TreeView::SelectionModeProperty(), static_cast<SelectionMode>(3)), plattform::ArgumentFehler);
    // Zero is a valid value for both properties. The calls stand bare, as an exception would fail
    // the test by itself.
    t.SetValue(TreeView::EinrueckungProperty(), 0.0);
    t.SetValue(TreeView::MaxFolgeaenderungenProperty(), 0);
    // The depth follows from the place of the node in the tree and cannot be set from outside,
    // whereas a row may be opened by setting IsExpanded.
    EXPECT_TRUE(TreeViewItem::TiefeProperty()->NurLesbar());
    EXPECT_FALSE(TreeViewItem::IsExpandedProperty()->NurLesbar());
}

// A row template of `Zeile` with one extra element.
class ZeileMitExtra : public TreeViewItem {
    ORVANE_UI_TYP(ZeileMitExtra, TreeViewItem)
public:
    // Kept as public fields, so the test can check by pointer that the template used these very
    // elements.
    std::shared_ptr<test::Kasten> Extra = std::make_shared<test::Kasten>(7, 7);
    std::shared_ptr<test::Kasten> Zeichen = std::make_shared<test::Kasten>(16, 16);
    // Passes its own sign and the extra element to the shared row builder, which adds the
    // indentation, the expander and the content around them.
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override {
        return ControlTemplate::Fuer<ZeileMitExtra>([](ZeileMitExtra& z, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            return Zeile(&k, z.Zeichen, {z.Extra});
        });
    }
};

TEST(TreeViewTest, ZeileHaeltAbstandAufklapperExtraUndInhalt) {
    auto z = std::make_shared<ZeileMitExtra>();
    // Builds the template directly; the structure can be read without a window or a layout.
    z->ApplyTemplate();
    auto* rand = dynamic_cast<Border*>(z->Vorlagenwurzel());
    ASSERT_NE(rand, nullptr);
    auto* reihe = dynamic_cast<StackPanel*>(rand->Child().get());
    ASSERT_NE(reihe, nullptr);
    ASSERT_EQ(reihe->VisualChildrenCount(), 4);
    auto* aufklapper = z->GetTemplateChild<Border>("PART_Aufklapper").get();
    EXPECT_NE(dynamic_cast<Border*>(reihe->GetVisualChild(0)), nullptr);
    // The first child is a Border as well, but not the expander: it is the piece that holds the
    // indentation.
    EXPECT_NE(reihe->GetVisualChild(0), aufklapper);
    EXPECT_EQ(reihe->GetVisualChild(1), aufklapper);
    EXPECT_EQ(aufklapper->Child(), z->Zeichen);
    EXPECT_EQ(reihe->GetVisualChild(2), z->Extra.get());
    EXPECT_EQ(reihe->GetVisualChild(3), z->GetTemplateChild<ContentPresenter>("PART_Inhalt").get());
    EXPECT_EQ(aufklapper->Width(), 16);

    VorlagenKontext k(*z);
    EXPECT_THROW(TreeViewItem::Zeile(nullptr, z->Zeichen, {}), plattform::ArgumentFehler);
    // EXPECT_THROW would not hand over the exception, and the name of the rejected parameter
    // matters here. ADD_FAILURE is reached only if nothing was thrown.
    try {
        TreeViewItem::Zeile(&k, nullptr, {});
        ADD_FAILURE();
    } catch (const plattform::ArgumentFehler& f) {
        EXPECT_EQ(f.Parameter(), "zeichen");
    }
    try {
        TreeViewItem::Kaestchen(&k, nullptr);
        ADD_FAILURE();
    } catch (const plattform::ArgumentFehler& f) {
        EXPECT_EQ(f.Parameter(), "anzeige");
    }
}

TEST(TreeViewTest, KaestchenIstDreiwertigUndLaesstKlicksZurZeile) {
    Baumfenster f;
    auto b = f.Daten->Kinder[1];
    // The node's fields are filled in before the tree receives it, so its row is made with the
    // mark and lock already in place.
    b->HatHaken = true;
    b->IsChecked = std::nullopt;
    b->IsLocked = true;
    b->Sperrgrund = "Vom Administrator festgelegt";
    f.Baum->SetzeBaum(K("neu", {f.Daten->Kinder[0], b}));
    f.Layout();
    TreeViewItem* zeile = f.Zeile(1);
    ASSERT_NE(zeile, nullptr);
    auto kaestchen = zeile->GetTemplateChild<Border>("PART_Kaestchen");
    ASSERT_NE(kaestchen, nullptr);
    auto* haken = dynamic_cast<ToggleButton*>(kaestchen->Child().get());
    ASSERT_NE(haken, nullptr);
    EXPECT_TRUE(haken->IsThreeState());
    // The toggle only displays the mark. As it takes neither focus nor hits, a click on it falls
    // through to the row.
    EXPECT_FALSE(haken->Focusable());
    EXPECT_FALSE(haken->IsHitTestVisible());
    EXPECT_EQ(haken->IsChecked(), std::nullopt);
    // The lock of the node disables the toggle, and its reason becomes the tooltip of the
    // surrounding box.
    EXPECT_FALSE(haken->IsEnabled());
    EXPECT_EQ(kaestchen->Visibility(), Visibility::Visible);
    EXPECT_EQ(test::Text(ToolTipService::GetToolTip(kaestchen.get())), "Vom Administrator festgelegt");
    // Node a has no HatHaken, so its box is collapsed and takes no room in the row.
    EXPECT_EQ(f.Zeile(0)->GetTemplateChild<Border>("PART_Kaestchen")->Visibility(), Visibility::Collapsed);

    // A click on the box selects the row and changes no mark.
    const Point lage = kaestchen->LokalZuWurzel().Transform(0, 0);
    EXPECT_EQ(lage.X, 16);  // after the expander of a top row
    f.Klicke(lage.X + 5, 1);
    EXPECT_EQ(f.Gewaehlt(), "b");
    EXPECT_TRUE(zeile->IsSelected());
    EXPECT_EQ(haken->IsChecked(), std::nullopt);
    EXPECT_EQ(b->IsChecked, std::nullopt);
}

TEST(TreeViewTest, AufklapperUndPfeiltastenOeffnenUndSchliessen) {
    Baumfenster f;
    EXPECT_EQ(f.Zeilen(), "a0,b0");
    // Hidden rather than collapsed: a leaf keeps the width of the expander, so its content lines
    // up with that of its siblings.
    EXPECT_EQ(f.Zeile(1)->GetTemplateChild<Border>("PART_Aufklapper")->Visibility(), Visibility::Hidden);

    // A click on the content picks the row and leaves it closed; the expander opens it.
    f.Klicke(100, 0);
    EXPECT_EQ(f.Zeilen(), "a0,b0");
    EXPECT_EQ(f.Gewaehlt(), "a");
    // At depth 0 the click lands at 0 × 16 + 8 = 8, the middle of the 16 wide expander; the click
    // at 100 before it was well to the right.
    f.KlickeAufklapper(0);
    EXPECT_EQ(f.Zeilen(), "a0,a11,a21,b0");
    EXPECT_TRUE(f.Zeile(0)->IsExpanded());
    EXPECT_EQ(f.Zeile(1)->GetValue(TreeViewItem::EinzugProperty()), 16);
    EXPECT_EQ(f.Zeile(1)->Tiefe(), 1);
    // a1 is closed and its child has no row yet, but the row already knows that there is one.
    EXPECT_TRUE(f.Zeile(1)->GetValue(TreeViewItem::HatKinderProperty()));

    // Right on an open node steps to its first child, Right again opens the child; Left on a
    // leaf steps to its parent, Left on an open node closes it.
    EXPECT_TRUE(f.Zeile(0)->IsFocused());
    f.Taste(Key::Right);
    EXPECT_TRUE(f.Zeile(1)->IsFocused());
    EXPECT_EQ(f.Gewaehlt(), "a1");
    f.Taste(Key::Right);
    EXPECT_EQ(f.Zeilen(), "a0,a11,a1x2,a21,b0");
    // Down goes to a1x, a leaf, so Left has nothing to close and returns to a1.
    f.Taste(Key::Down);
    f.Taste(Key::Left);
    EXPECT_EQ(f.Gewaehlt(), "a1");
    EXPECT_TRUE(f.Zeile(1)->IsFocused());
    // Up leads back to a, which is open, so Left closes it. Its child a1 is still open at that
    // moment.
    f.Taste(Key::Up);
    f.Taste(Key::Left);
    EXPECT_EQ(f.Zeilen(), "a0,b0");
    EXPECT_FALSE(f.Zeile(0)->IsExpanded());

    // Reopening shows the child that was left open, at its depth.
    f.Zeile(0)->SetzeIsExpanded(true);
    f.Layout();
    EXPECT_EQ(f.Zeilen(), "a0,a11,a1x2,a21,b0");
    EXPECT_EQ(f.Zeile(2)->GetValue(TreeViewItem::EinzugProperty()), 32);
    // Five changes: the click on a, Right to a1, Down to a1x, Left to a1 and Up to a. Opening and
    // closing rows add no entry of their own.
    EXPECT_EQ(f.Auswahlen, (std::vector<std::string>{"+a -", "+a1 -a", "+a1x -a1", "+a1 -a1x", "+a -a1"}));
}

// Closing a hides a1 and a2, so a2 leaves the selection and a does not take its place. b stays
// selected although its row moves from index 3 to index 1, so the selection follows the node and
// not the index.
TEST(TreeViewTest, SchliessenNimmtVerborgeneZeilenAusDerAuswahl) {
    Baumfenster f;
    f.Baum->SetValue(TreeView::SelectionModeProperty(), SelectionMode::Multiple);
    f.KlickeAufklapper(0);
    f.Klicke(100, 2);
    f.Klicke(100, 3);
    // a is missing here although its expander was clicked: opening a row does not select it.
    EXPECT_EQ(f.Gewaehlt(), "a2b");
    f.KlickeAufklapper(0);
    EXPECT_EQ(f.Zeilen(), "a0,b0");
    EXPECT_EQ(f.Gewaehlt(), "b");
    EXPECT_FALSE(f.Zeile(0)->IsSelected());
    EXPECT_TRUE(f.Zeile(1)->IsSelected());
}

TEST(TreeViewTest, LeertasteSetztHakenNachDerStandardregel) {
    Baumfenster f;
    auto a1 = K("a1"), a2 = K("a2"), a3 = K("a3");
    auto a = K("a", {a1, a2, a3});
    for (const auto& k : {a, a1, a2, a3}) k->HatHaken = true;
    a3->IsLocked = true;
    f.Baum->SetzeBaum(K("w", {a}));
    std::vector<std::string> berichte;
    bool ablehnen = false, selbst = false;
    // Both handlers read their flag when the event arrives, so the test can switch between
    // refusing, replacing and allowing the rule without adding new handlers.
    f.Baum->AddHandler(TreeView::PreviewCheckRegelnAnwendenEvent(),
                       MacheHandler<CheckRegelnEventArgs>([&](OrvaneObject*, CheckRegelnEventArgs& e) { e.Handled = ablehnen; }));
    f.Baum->AddHandler(TreeView::CheckRegelnAnwendenEvent(),
                       MacheHandler<CheckRegelnEventArgs>([&](OrvaneObject*, CheckRegelnEventArgs& e) { e.Handled = selbst; }));
    // Notes the changed nodes of one action as a single entry and appends "!" when the follow-up
    // changes were cut off.
    f.Baum->AddHandler(TreeView::CheckStatesChangedEvent(),
                       MacheHandler<CheckStatesChangedEventArgs>([&](OrvaneObject*, CheckStatesChangedEventArgs& e) {
                           std::string z;
                           for (const auto& k : e.Geaendert) z += test::Text(k->Content);
                           berichte.push_back(z + (e.Abgeschnitten ? "!" : ""));
                       }));
    f.Layout();
    f.Baum->Focus();
    f.Layout();

    // Down through the unlocked boxes; the locked one keeps its mark.
    f.Taste(Key::Space);
    EXPECT_EQ(a->IsChecked, true);
    EXPECT_EQ(a1->IsChecked, true);
    EXPECT_EQ(a2->IsChecked, true);
    EXPECT_EQ(a3->IsChecked, false);
    EXPECT_TRUE(f.Gewaehlt().empty());

    // Up: a parent of mixed children is undetermined, and its row shows it.
    f.Taste(Key::Right);
    // a is still closed, so Right opens it and the focus stays; only Down reaches a1.
    f.Taste(Key::Down);
    f.Taste(Key::Space);
    EXPECT_EQ(a1->IsChecked, false);
    EXPECT_EQ(a->IsChecked, std::nullopt);
    EXPECT_EQ(f.Zeile(0)->GetValue(TreeViewItem::IsCheckedProperty()), std::nullopt);

    // The follow-up limit stops the rule and says so.
    f.Baum->SetValue(TreeView::MaxFolgeaenderungenProperty(), 0);
    // With a limit of 0 the node itself still changes, but nothing follows: a goes from
    // undetermined to checked while a1 stays unchecked.
    f.Taste(Key::Up);
    f.Taste(Key::Space);
    EXPECT_EQ(a->IsChecked, true);
    EXPECT_EQ(a1->IsChecked, false);

    // A handled preview refuses; a handled rule event keeps the rule out.
    ablehnen = true;
    f.Taste(Key::Space);
    EXPECT_EQ(a->IsChecked, true);
    ablehnen = false;
    selbst = true;
    // a changes as asked, but the handler has taken over the rule, so a2 keeps its mark.
    f.Taste(Key::Space);
    EXPECT_EQ(a->IsChecked, false);
    EXPECT_EQ(a2->IsChecked, true);
    // Five presses of Space give four entries, because the refused one changes nothing. "a!" was
    // cut off by the limit; the last "a" was not, since there the rule never ran.
    EXPECT_EQ(berichte, (std::vector<std::string>{"aa1a2", "a1a", "a!", "a"}));
}

// A node gets at most one row, even when it occurs twice under the root or below itself. Without
// that, opening s would list s within s without end.
TEST(TreeViewTest, KnotenDerSichSelbstEnthaeltBekommtKeineZweiteZeile) {
    Baumfenster f;
    auto schleife = K("s");
    schleife->Kinder = {schleife, K("t")};
    f.Baum->SetzeBaum(K("w", {schleife, schleife}));
    f.Layout();
    EXPECT_EQ(f.Zeilen(), "s0");
    // Opens by node rather than by row. The child s is skipped because it already has a row, so
    // just t appears, at depth 1.
    f.Baum->SetzeOffen(schleife, true);
    f.Layout();
    EXPECT_EQ(f.Zeilen(), "s0,t1");
    schleife->Kinder.clear();  // break the cycle for the leak checker
}

}  // namespace
}  // namespace orvane::ui
