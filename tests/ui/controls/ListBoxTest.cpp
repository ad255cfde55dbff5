/*
 * Drives a list box and its virtualizing panel in a small window, through real key and pointer
 * events, and checks selection, focus, scrolling, container reuse and reordering by drag. Tests
 * fill the list, lay it out once so that rows exist, then send events; the window helper lays out
 * again after each event, so the checks see the settled state. Row positions are plain arithmetic
 * on rows 20 high, which is why pointer heights such as 50 or 110 name a row. The drag tests check
 * the open drag first and release the button themselves. The last test calls the drop logic
 * directly, without a window.
 */
#include "ui/controls/ListBox.h"

#include <gtest/gtest.h>

#include "tests/ui/controls/Listenhilfen.h"
#include "ui/controls/BeobachtbareListe.h"
#include "ui/controls/ListBoxItem.h"
#include "ui/controls/Listenziehen.h"
#include "ui/eingabe/DataObject.h"
#include "ui/eingabe/DragEventArgs.h"
#include "ui/eingabe/ZiehVorgang.h"
#include "ui/elemente/OverlayEbene.h"
#include "ui/elemente/ScrollViewer.h"

namespace orvane::ui {
namespace {

using A = EingabeArt;
using M = ModifierKeys;
using T = ZeigerTasten;
using test::Berichte;
using test::Listenfenster;
using test::Texte;

// Builds a new panel on each call of the template, with one fixed row height. The height is
// captured by value, as the template outlives this call.
std::shared_ptr<const ItemsPanelTemplate> FestesPanel(double hoehe) {
    return std::make_shared<const ItemsPanelTemplate>([hoehe] {
        auto p = std::make_shared<VirtualizingStackPanel>();
        p->SetValue(VirtualizingStackPanel::ZeilenhoeheProperty(), hoehe);
        return p;
    });
}

// Indices of the realised rows, in the order in which the panel keeps them.
std::vector<int> Indizes(const VirtualizingStackPanel& p) {
    std::vector<int> aus;
    for (const auto& e : p.Aktive()) aus.push_back(e.Index);
    return aus;
}

TEST(VirtualizingStackPanelTest, NurSichtbareZeilenUndWiederverwendung) {
    Listenfenster f;
    auto quelle = std::make_shared<BeobachtbareListe>(Texte(100'000));
    f.Liste->SetzeItemsSource(quelle);
    f.Liste->SetValue(ItemsControl::ItemsPanelProperty(), FestesPanel(20));
    f.Layout();
    auto& p = f.Panel();
    std::vector<int> erwartet;
    // The view is 200 high: rows 0 to 9 fill it, row 10 begins on its lower edge, and two buffer
    // rows follow, which gives 0 to 12 out of 100,000.
    for (int i = 0; i <= 12; ++i) erwartet.push_back(i);
    EXPECT_EQ(Indizes(p), erwartet);
    EXPECT_EQ(p.Gesamthoehe(), 2'000'000);
    auto* sv = f.Liste->Bildlauf();
    ASSERT_NE(sv, nullptr);
    EXPECT_EQ(sv->Extent().Height, 2'000'000);
    EXPECT_EQ(p.Aktive().front().Text(), "Eintrag { Index = 0, Container = orvane::ui::ListBoxItem }");
    // Leaves the top before counting. At offset 0 there is no buffer above and 13 rows are
    // realised; at 200 there are 15, rows 8 to 22. The next step to rows 9 to 23 then needs no
    // additional container, while a step from the top would.
    sv->ScrolleZu(0, 200);
    f.Layout();
    const auto erzeugt = p.Erzeugte();

    // One row down through the viewer: the row that left serves the row that entered.
    sv->ScrolleUm(0, 20);
    f.Layout();
    EXPECT_EQ(p.Offset(), 220);
    EXPECT_EQ(sv->Offset().Y, 220);
    EXPECT_EQ(p.Aktive().front().Index, 9);
    EXPECT_EQ(p.Aktive().back().Index, 23);
    EXPECT_EQ(p.Erzeugte(), erzeugt);

    // An insert at 0 re-binds the realised containers by index.
    UIElement* zehnter = p.ContainerFuerIndex(10);
    quelle->Insert(0, "neu");
    f.Layout();
    EXPECT_EQ(p.Erzeugte(), erzeugt);
    EXPECT_EQ(p.ContainerFuerIndex(10), zehnter);
    // The insert pushed e9 from index 9 to 10, so the container that showed e10 must now show e9.
    EXPECT_EQ(test::Text(zehnter->GetValue(ItemsControl::ElementDesContainersProperty())), "e9");
    // Spare containers are capped: two buffer rows on both sides plus four, so at most 8.
    EXPECT_LE(p.Vorratsgroesse(), 2u * 2 + 4);

    EXPECT_THROW(p.SetValue(VirtualizingStackPanel::PufferProperty(), 1001), plattform::ArgumentFehler);
    EXPECT_THROW(p.SetValue(VirtualizingStackPanel::ZeilenhoeheProperty(), 0.0), plattform::ArgumentFehler);
    EXPECT_THROW(p.SetValue(VirtualizingStackPanel::ZeilenhoeheProperty(), -3.0), plattform::ArgumentFehler);
}

TEST(VirtualizingStackPanelTest, VeraenderlicheHoehenBleibenAmEndeUndZeigenFerneZeilen) {
    Listenfenster f;
    // Set before the source, since the template asks for the height when it builds a row. Row 700
    // is 90 high, the others 20, 25 or 30 by the length of their text: e5 gives 30, e50 gives 20,
    // e500 gives 25.
    f.Vorlage->Hoehe = [](const Inhalt& i) { return test::Text(i) == "e700" ? 90.0 : 20.0 + (test::Text(i).size() % 3) * 5; };
    f.Liste->SetzeItemsSource(std::make_shared<test::FesteListe>(Texte(1000)));
    f.Layout();
    auto& p = f.Panel();
    p.BringIndexIntoView(700);
    f.Layout();
    UIElement* c = p.ContainerFuerIndex(700);
    ASSERT_NE(c, nullptr);
    // The whole row must be in view, so its top lies between 0 and 200 - 90 = 110, although the
    // rows above it were never measured.
    const double oben = c->Lage().Y;
    EXPECT_GE(oben, 0);
    EXPECT_LE(oben + 90, 200 + 1e-9);
    EXPECT_EQ(c->Lage().Height, 90);

    // At the end the list stays at its end while rows learn their real heights.
    f.Liste->Bildlauf()->ScrolleZu(0, 1e9);
    f.Layout();
    for (int i = 0; i < 3; ++i) f.Layout();
    EXPECT_NEAR(p.Offset(), p.Gesamthoehe() - 200, 1e-6);
    EXPECT_NE(p.ContainerFuerIndex(999), nullptr);
}

TEST(ListBoxTest, EndeWaehltDasLetzteUndFokussiertEsNachDemRealisieren) {
    Listenfenster f;
    for (const auto& t : Texte(50)) f.Liste->Items().Add(t);
    f.Layout();
    f.Liste->Focus();
    f.Layout();
    // Row 49 has no container yet when the key arrives. The list notes the focus as pending and
    // hands it over once layout has realised the row; -1 afterwards means nothing is pending.
    f.Taste(Key::End);
    EXPECT_EQ(f.Liste->SelectedIndex(), 49);
    UIElement* letzter = f.Liste->Generator().ContainerFromIndex(49);
    ASSERT_NE(letzter, nullptr);
    EXPECT_TRUE(letzter->IsFocused());
    EXPECT_EQ(f.Liste->AusstehenderFokus(), -1);
    EXPECT_EQ(f.Panel().Offset(), 50 * 20 - 200);
    // The focused row takes over the tab stop from the list itself.
    EXPECT_TRUE(letzter->IsTabStop());
    EXPECT_FALSE(f.Liste->IsTabStop());
}

TEST(ListBoxTest, TastenNachModus) {
    struct Fall {
        SelectionMode Modus;
        std::vector<std::pair<Key, M>> Tasten;
        std::vector<int> Gewaehlt;
        int Aktuell;
    };
    // Focusing makes row 0 current without selecting it, so the first Down lands on row 1. Shift
    // extends from there, Control moves only the current row, and Control with Space adds that
    // row. Control+A selects nothing in Single mode.
    const Fall faelle[] = {
        {SelectionMode::Extended, {{Key::Down, M::None}, {Key::Down, M::Shift}, {Key::Down, M::Shift}}, {1, 2, 3}, 3},
        {SelectionMode::Extended, {{Key::Down, M::None}, {Key::Down, M::Control}, {Key::Down, M::Control}}, {1}, 3},
        {SelectionMode::Extended, {{Key::Down, M::None}, {Key::Down, M::Control}, {Key::Space, M::Control}}, {1, 2}, 2},
        {SelectionMode::Single, {{Key::Down, M::None}, {Key::Space, M::Shift}}, {1}, 1},
        {SelectionMode::Single, {{Key::A, M::Control}}, {}, 0},
        {SelectionMode::Multiple, {{Key::A, M::Control}}, {0, 1, 2, 3, 4, 5}, 0},
        {SelectionMode::Extended, {{Key::PageDown, M::None}}, {4}, 4},
    };
    for (const auto& fall : faelle) {
        // A new window for each case keeps selection and current row from carrying over. At a
        // height of 100 five rows fit, so PageDown goes from row 0 to row 4.
        Listenfenster f(200, 100);
        for (const auto& t : Texte(6)) f.Liste->Items().Add(t);
        f.Liste->SetValue(ListBox::SelectionModeProperty(), fall.Modus);
        f.Layout();
        f.Liste->Focus();
        for (const auto& [k, m] : fall.Tasten) f.Taste(k, m);
        EXPECT_EQ(f.Gewaehlt(), fall.Gewaehlt) << static_cast<int>(fall.Modus) << " " << static_cast<int>(fall.Tasten[0].first);
        EXPECT_EQ(f.Liste->Modell().Aktuell, fall.Aktuell);
    }
}

TEST(ListBoxTest, KlicksNachTasteUndModus) {
    Listenfenster f;
    for (const auto& t : Texte(6)) f.Liste->Items().Add(t);
    f.Liste->SetValue(ListBox::SelectionModeProperty(), SelectionMode::Extended);
    f.Layout();
    f.Klicke(1);
    f.Klicke(3, M::Shift);
    EXPECT_EQ(f.Gewaehlt(), (std::vector<int>{1, 2, 3}));
    // A right press on a selected row only moves the focus; on another row it selects that one.
    f.Zeiger(A::ZeigerGedrueckt, 10, 50, T::Rechts, T::Rechts);
    f.Zeiger(A::ZeigerLosgelassen, 10, 50, T::Keine, T::Rechts);
    EXPECT_EQ(f.Gewaehlt(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(f.Liste->Modell().Aktuell, 2);
    // Height 110 lies in row 5, which is not selected, whereas 50 above lay in the selected row 2.
    f.Zeiger(A::ZeigerGedrueckt, 10, 110, T::Rechts, T::Rechts);
    f.Zeiger(A::ZeigerLosgelassen, 10, 110, T::Keine, T::Rechts);
    EXPECT_EQ(f.Gewaehlt(), (std::vector<int>{5}));

    // With reordering, a press on the selection is decided on release: here it selects only that row.
    f.Liste->SetValue(ItemsControl::CanReorderItemsProperty(), true);
    f.Klicke(1);
    f.Klicke(3, M::Shift);
    // Narrowing the selection already at the press would leave a drag from row 2 with one row
    // instead of three.
    f.Klicke(2);
    EXPECT_EQ(f.Gewaehlt(), (std::vector<int>{2}));
}

// Presses row `von`, moves past the threshold, then over `ueber` (a y in the list) and releases.
void Ziehe(Listenfenster& f, int von, double ueber, ZiehVorgang** zug = nullptr) {
    // Middle of the row, which holds only while the list is not scrolled. The button is still down
    // on return, so the caller can inspect the drag and then send the release.
    const double y = von * 20.0 + 10;
    f.Zeiger(A::ZeigerGedrueckt, 10, y, T::Links, T::Links);
    // Five units are enough to start the drag and still stay inside the pressed row.
    f.Zeiger(A::ZeigerBewegt, 10, y + 5, T::Links, T::Keine);
    f.Zeiger(A::ZeigerBewegt, 10, ueber, T::Links, T::Keine);
    // A plain pointer without ownership; callers also read it after the release, so it relies on
    // the list still holding its last drag.
    if (zug != nullptr) *zug = f.Liste->LetzterZug().get();
}

TEST(ListBoxTest, ZiehenOrdnetDieAuswahlUm) {
    Listenfenster f;
    for (const auto& t : Texte(5)) f.Liste->Items().Add(t);
    f.Liste->SetValue(ListBox::SelectionModeProperty(), SelectionMode::Extended);
    f.Liste->SetValue(ItemsControl::CanReorderItemsProperty(), true);
    f.Layout();
    f.Klicke(1);
    f.Klicke(2, M::Control);
    ZiehVorgang* zug = nullptr;
    Ziehe(f, 1, 4 * 20 + 5, &zug);  // upper half of row 4
    ASSERT_NE(zug, nullptr);
    EXPECT_TRUE(f.Liste->Marke().Offen());
    EXPECT_EQ(f.Liste->Marke().Eintrag()->Ort().Y, 80 - 1);
    EXPECT_EQ(zug->Daten()->GetText(), "e1\r\ne2");
    f.Zeiger(A::ZeigerLosgelassen, 10, 85, T::Keine, T::Links);
    // The drop goes before old index 4. Both moved rows stood ahead of it, so they land at 4 - 2 =
    // 2 and 3, and the selection follows them.
    EXPECT_EQ(test::Folgetext(f.Liste->Items()), "e0,e3,e1,e2,e4");
    EXPECT_EQ(f.Gewaehlt(), (std::vector<int>{2, 3}));
    EXPECT_EQ(zug->Ergebnis(), DragDropEffects::Move);
    EXPECT_FALSE(f.Liste->Marke().Offen());
}

TEST(ListBoxTest, FesteQuelleUndFremdeDatenWerdenAbgewiesen) {
    Listenfenster f;
    f.Liste->SetzeItemsSource(std::make_shared<test::FesteListe>(Texte(5)));
    f.Liste->SetValue(ItemsControl::CanReorderItemsProperty(), true);
    f.Layout();
    f.Klicke(1);
    ZiehVorgang* zug = nullptr;
    Ziehe(f, 1, 65, &zug);
    // The drag itself does start; it is the fixed-size source that allows no drop, so no marker
    // opens and the result is None.
    ASSERT_NE(zug, nullptr);
    EXPECT_FALSE(f.Liste->Marke().Offen());
    f.Zeiger(A::ZeigerLosgelassen, 10, 65, T::Keine, T::Links);
    EXPECT_EQ(zug->Ergebnis(), DragDropEffects::None);

    // A payload under the list format that this process did not start a drag with is ignored.
    auto fremd = std::make_shared<ListenEintraege>();
    fremd->Elemente = {Inhalt("x")};
    auto daten = std::make_shared<DataObject>();
    daten->SetData(Listenziehen::Format, fremd);
    DragEventArgs e(UIElement::DropEvent());
    e.Daten = daten;
    EXPECT_EQ(Listenziehen::Eintraege(e), nullptr);
}

TEST(ListBoxTest, MisslungenesEinfuegenVerliertKeineElemente) {
    class Sproede : public test::FesteListe {
    public:
        // Reports itself as not fixed in size, so the drop gets as far as Insert and fails only
        // there.
        Sproede() : FesteListe(Texte(2), false) {}
        void Insert(int, Inhalt) override { throw plattform::UngueltigeOperation("voll"); }
    };
    auto quelle = std::make_shared<BeobachtbareListe>(Texte(4));
    auto ziel = std::make_shared<Sproede>();
    ListenEintraege e;
    e.Elemente = {quelle->Item(1), quelle->Item(2)};
    // Records for each element the list it came from.
    for (const auto& x : e.Elemente) e.Herkunft.emplace_back(x, quelle);
    {
        // While this collector lives, the failure is reported and the call returns false; after
        // its scope the same call throws.
        Berichte b;
        EXPECT_FALSE(Listenziehen::Lege(*ziel, 0, e, true));
        EXPECT_EQ(b.Texte, (std::vector<std::string>{"voll"}));
    }
    std::string folge;
    for (int i = 0; i < quelle->Count(); ++i) folge += test::Text(quelle->Item(i));
    // The order matters as well as the count: each element must be back in its old place.
    EXPECT_EQ(folge, "e0e1e2e3");
    EXPECT_EQ(ziel->Count(), 2);
    EXPECT_THROW(Listenziehen::Lege(*ziel, 0, e, true), plattform::UngueltigeOperation);
    EXPECT_EQ(quelle->Count(), 4);
}

}  // namespace
}  // namespace orvane::ui
