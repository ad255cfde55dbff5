// The accessibility peers of the calendar on a window root with a hand clock standing at
// 5 January 2025, 12:00 UTC: the calendar's selection, its grids as tables, rows, weekday heads,
// navigation buttons, day cells and month/year cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/attrappen/Fehlermeldung.h"
#include "tests/ui/controls/Kalenderfenster.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/barriere/Musteranbieter.h"
#include "ui/barriere/UIElementAutomationPeer.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/Kalendergitter.h"
#include "ui/controls/Kalenderknopf.h"
#include "ui/controls/Kalenderkopf.h"
#include "ui/controls/Kalenderraster.h"
#include "ui/controls/Kalenderzeile.h"
#include "ui/kern/Standardtexte.h"

namespace orvane::ui {
namespace {

using attrappen::Meldung;
using P = PatternInterface;
using Z = AutomationZustand;

Datum T(int jahr, int monat, int tag) { return Datum::Aus(jahr, monat, tag); }

AutomationPeer* PeerVon(UIElement& e) { return UIElementAutomationPeer::CreatePeerForElement(&e); }

// Inside this template T is the type parameter and hides the date helper T(). The cast is
// unchecked, so the caller must pair the interface with the matching pattern id; a null pattern
// stays null and can be tested.
template <class T>
T* Muster(UIElement& e, P id) {
    return static_cast<T*>(PeerVon(e)->GetPattern(id));
}

std::string Text(Standardtext t) { return Standardtexte::Text(t); }

// quer is the number of months side by side, starting with the month of anzeige. The window is
// shown in the constructor, so cells exist as soon as a test asks for them.
struct Kalenderfenster : test::Kalenderfenster {
    explicit Kalenderfenster(int quer = 1, Datum anzeige = T(2026, 2, 10)) : test::Kalenderfenster(quer, anzeige) { Zeige(); }
    // Dereferences without a check, so the day must have a cell in the current view that offers
    // SelectionItem.
    ISelectionItemProvider& Wahl(const Datum& d) const { return *Muster<ISelectionItemProvider>(Tag(d), P::SelectionItem); }
    // Reads the selection from the calendar itself, while PeerAuswahl() reads it through the
    // automation provider. Comparing both shows whether the peer tells clients the truth.
    std::vector<Datum> Auswahl() const {
        std::vector<Datum> l;
        for (int i = 0; i < K->SelectedDates().Count(); ++i) l.push_back(K->SelectedDates()[i]);
        return l;
    }
    std::vector<Datum> PeerAuswahl() const {
        std::vector<Datum> l;
        // The cast to CalendarDayButton relies on the provider returning day cells only, so call
        // this in the month view.
        for (UIElement* e : Muster<ISelectionProvider>(*K, P::Selection)->GetSelection())
            l.push_back(static_cast<CalendarDayButton*>(e)->Tag());
        return l;
    }
    // The reference cast throws std::bad_cast if the calendar builds its navigation from another
    // button type, instead of going on with a wrong object.
    Kalenderknopf& Knopf(const std::shared_ptr<Button>& b) const { return dynamic_cast<Kalenderknopf&>(*b); }
};

TEST(KalenderpeerTest, TageszelleSitztImGitterIhresMonats) {
    Kalenderfenster f(2);
    struct Fall {
        Datum Tag;
        int Monat, Reihe, Spalte;
    };
    // February 2026 starts on a Sunday, March on a Sunday too; the weeks start on Monday.
    for (const Fall& fall : {Fall{T(2026, 2, 1), 0, 0, 6}, Fall{T(2026, 2, 10), 0, 2, 1}, Fall{T(2026, 2, 28), 0, 4, 5},
                             Fall{T(2026, 3, 2), 1, 1, 0}, Fall{T(2026, 3, 31), 1, 5, 1}}) {
        auto& tag = f.Tag(fall.Tag);
        auto* peer = PeerVon(tag);
        auto* zelle = Muster<IGridItemProvider>(tag, P::GridItem);
        ASSERT_NE(zelle, nullptr);
        EXPECT_EQ(zelle->Row(), fall.Reihe);
        EXPECT_EQ(zelle->Column(), fall.Spalte);
        // Grid coordinates count from 0, positions in a set from 1. The set is the week row, hence
        // seven members.
        EXPECT_EQ(peer->GetPositionInSet(), fall.Spalte + 1);
        EXPECT_EQ(peer->GetSizeOfSet(), 7);
        // The two containers differ on purpose: a cell belongs to the grid of its own month, but
        // to the selection of the whole calendar, which can span several months.
        EXPECT_EQ(zelle->ContainingGrid(), f.K->Block(fall.Monat).Gitter.get());
        EXPECT_EQ(Muster<ISelectionItemProvider>(tag, P::SelectionItem)->SelectionContainer(), f.K.get());
    }
    auto& tag = f.Tag(T(2026, 2, 10));
    auto* peer = PeerVon(tag);
    EXPECT_EQ(peer->GetRolle(), AutomationRolle::Tabellenzelle);
    EXPECT_EQ(peer->GetName(), "Dienstag, 10. Februar 2026");
    EXPECT_EQ(peer->GetHelpText(), "");
    for (const P id : {P::Invoke, P::GridItem, P::SelectionItem, P::TableItem}) EXPECT_NE(peer->GetPattern(id), nullptr);
    for (const P id : {P::Grid, P::Table, P::Selection, P::Value}) EXPECT_EQ(peer->GetPattern(id), nullptr);

    // A detached cell has no name, grid or container and ignores every action.
    CalendarDayButton lose;
    auto* losePeer = PeerVon(lose);
    EXPECT_EQ(losePeer->GetName(), "");
    auto* loseZelle = Muster<IGridItemProvider>(lose, P::GridItem);
    EXPECT_EQ(loseZelle->ContainingGrid(), nullptr);
    auto* loseWahl = Muster<ISelectionItemProvider>(lose, P::SelectionItem);
    EXPECT_EQ(loseWahl->SelectionContainer(), nullptr);
    EXPECT_NO_THROW(loseWahl->Select());
    EXPECT_NO_THROW(Muster<IInvokeProvider>(lose, P::Invoke)->Invoke());
}

TEST(KalenderpeerTest, HeutigerGesperrterTagMitWochennummer) {
    Kalenderfenster f(1, T(2025, 1, 15));
    // 0 means Sunday. 5 January 2025 is a Sunday, so this moves the day into column 0, the column
    // whose cells name the calendar week.
    f.K->SetValue(Calendar::FirstDayOfWeekProperty(), std::optional<int>(0));
    f.K->SetValue(Calendar::ShowWeekNumbersProperty(), true);
    // A range with equal ends blocks exactly one day.
    f.K->BlackoutDates().Add(CalendarDateRange(T(2025, 1, 5), T(2025, 1, 5)));
    f.Layout();

    auto& heute = f.Tag(T(2025, 1, 5));
    ASSERT_TRUE(heute.IsToday());
    ASSERT_TRUE(heute.IsBlackedOut());
    auto* peer = PeerVon(heute);
    ASSERT_EQ(Muster<IGridItemProvider>(heute, P::GridItem)->Column(), 0);
    // Block 0, row 1. January 2025 starts on a Wednesday, which leaves three blanks in a week from
    // Sunday, so the 5th has index 3 + 4 = 7 and opens the second row.
    const int woche = f.K->Wochennummer(0, 1);
    EXPECT_GT(woche, 0);
    // Fixes the order of the parts (today, not available, week) and their separator. The next
    // check repeats it with literal German words, so a changed standard text is noticed too.
    EXPECT_EQ(peer->GetHelpText(), Text(Standardtext::Heute) + "; " + Text(Standardtext::NichtVerfuegbar) + "; " +
                                       Text(Standardtext::Kalenderwoche) + " " + std::to_string(woche));
    EXPECT_EQ(peer->GetHelpText(), "Heute; Nicht verfügbar; Kalenderwoche " + std::to_string(woche));
    EXPECT_FALSE(Hat(peer->GetZustand(), Z::Aktiv));
    EXPECT_TRUE(heute.IsEnabled()) << "a blocked day stays enabled, only automation sees it inactive";

    // Its own help text comes first; a cell outside column 0 names no week.
    heute.AutomationDaten().SetzeHelpText("Feiertag");
    // rfind with start position 0 can only match at the beginning, which makes this a prefix test.
    EXPECT_EQ(peer->GetHelpText().rfind("Feiertag; Heute; ", 0), 0u);
    EXPECT_EQ(PeerVon(f.Tag(T(2025, 1, 6)))->GetHelpText(), "");
    EXPECT_TRUE(Hat(PeerVon(f.Tag(T(2025, 1, 6)))->GetZustand(), Z::Aktiv));

    // Selecting it fails with the action's name; invoking it does nothing.
    auto& wahl = f.Wahl(T(2025, 1, 5));
    // Each action puts its own name in the message, followed by the reason, so a client can tell
    // which call failed.
    EXPECT_EQ(Meldung<ElementNotEnabledException>([&] { wahl.Select(); }), "Auswählen ist nicht möglich: Nicht verfügbar.");
    EXPECT_EQ(Meldung<ElementNotEnabledException>([&] { wahl.AddToSelection(); }),
              "Zur Auswahl hinzufügen ist nicht möglich: Nicht verfügbar.");
    EXPECT_EQ(Meldung<ElementNotEnabledException>([&] { wahl.RemoveFromSelection(); }),
              "Aus der Auswahl entfernen ist nicht möglich: Nicht verfügbar.");
    EXPECT_NO_THROW(Muster<IInvokeProvider>(heute, P::Invoke)->Invoke());
    // Lays out again before reading, so that a selection made by Invoke() would have taken effect
    // and be seen here.
    f.Layout();
    EXPECT_TRUE(f.Auswahl().empty());
}

TEST(KalenderpeerTest, InaktiverTagVerweigertJedeAktion) {
    Kalenderfenster f;
    auto& tag = f.Tag(T(2026, 2, 10));
    // Only the calendar is disabled, not the day. The cell must take over that state for its peer
    // to refuse.
    f.K->SetValue(UIElement::IsEnabledProperty(), false);
    f.Layout();
    auto& wahl = f.Wahl(T(2026, 2, 10));
    // Unlike a blocked day, where Invoke() quietly does nothing, an inactive one throws for all
    // four actions, and the reason given is the inactive element.
    const std::pair<const char*, std::function<void()>> faelle[] = {
        {"Auslösen", [&] { Muster<IInvokeProvider>(tag, P::Invoke)->Invoke(); }},
        {"Auswählen", [&] { wahl.Select(); }},
        {"Zur Auswahl hinzufügen", [&] { wahl.AddToSelection(); }},
        {"Aus der Auswahl entfernen", [&] { wahl.RemoveFromSelection(); }},
    };
    for (const auto& [aktion, aufruf] : faelle)
        EXPECT_EQ(Meldung<ElementNotEnabledException>(aufruf), std::string(aktion) + " ist nicht möglich: Das Element ist nicht aktiv.");
    EXPECT_TRUE(f.Auswahl().empty());
}

TEST(KalenderpeerTest, AuswahlJeAuswahlart) {
    Kalenderfenster f(2);
    // a and b are neighbours, while c lies apart from them in the second month. That distance
    // separates the range modes below.
    const Datum a = T(2026, 2, 10), b = T(2026, 2, 11), c = T(2026, 3, 3);
    auto* kalender = Muster<ISelectionProvider>(*f.K, P::Selection);
    ASSERT_NE(kalender, nullptr);

    // Select(a), then AddToSelection(b) next to it, then AddToSelection(c) in the next month.
    struct Fall {
        CalendarSelectionMode Art;
        bool Mehrfach;
        std::vector<Datum> NachB, NachC;
    };
    // SingleDate replaces the day each time. SingleRange grows to {a, b} because b adjoins a, but
    // starts over with c. MultipleRange keeps the first range and adds c.
    for (const Fall& fall : {Fall{CalendarSelectionMode::SingleDate, false, {b}, {c}},
                             Fall{CalendarSelectionMode::SingleRange, true, {a, b}, {c}},
                             Fall{CalendarSelectionMode::MultipleRange, true, {a, b}, {a, b, c}}}) {
        SCOPED_TRACE(static_cast<int>(fall.Art));
        f.K->SetValue(Calendar::SelectionModeProperty(), fall.Art);
        EXPECT_EQ(kalender->CanSelectMultiple(), fall.Mehrfach);
        // Select() must replace whatever the previous round left over, so each mode starts from
        // exactly {a}.
        f.Wahl(a).Select();
        f.Layout();
        EXPECT_EQ(f.Auswahl(), std::vector<Datum>{a});
        EXPECT_TRUE(Hat(PeerVon(f.Tag(a))->GetZustand(), Z::Ausgewaehlt));
        EXPECT_FALSE(Hat(PeerVon(f.Tag(b))->GetZustand(), Z::Ausgewaehlt));
        f.Wahl(b).AddToSelection();
        f.Layout();
        EXPECT_EQ(f.Auswahl(), fall.NachB);
        EXPECT_EQ(f.PeerAuswahl(), fall.NachB);
        f.Wahl(c).AddToSelection();
        f.Layout();
        EXPECT_EQ(f.Auswahl(), fall.NachC);
        EXPECT_EQ(f.PeerAuswahl(), fall.NachC) << "the peer lists the selected cells in month and cell order";
        f.Wahl(c).RemoveFromSelection();
        f.Layout();
        // c is in all three lists, so removing it leaves 0, 0 and 2 days.
        EXPECT_EQ(f.Auswahl().size(), fall.NachC.size() - 1);
        EXPECT_FALSE(Hat(PeerVon(f.Tag(c))->GetZustand(), Z::Ausgewaehlt));
    }

    f.K->SetValue(Calendar::SelectionModeProperty(), CalendarSelectionMode::None);
    EXPECT_FALSE(kalender->CanSelectMultiple());
    // With mode None the day is still enabled, so the error is an invalid operation about the mode
    // rather than ElementNotEnabledException.
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { f.Wahl(a).Select(); }),
              "Der Kalender erlaubt keine Auswahl (SelectionMode = None).");

    // Outside the month view the selection is empty, even with selected days.
    f.K->SetValue(Calendar::SelectionModeProperty(), CalendarSelectionMode::SingleDate);
    f.Wahl(a).Select();
    f.K->SetValue(Calendar::DisplayModeProperty(), CalendarMode::Year);
    f.Layout();
    EXPECT_EQ(f.Auswahl().size(), 1u);
    // The year view shows no day cells that GetSelection() could return. The calendar keeps its
    // selected day all the same, as the line above shows.
    EXPECT_TRUE(kalender->GetSelection().empty());
}

TEST(KalenderpeerTest, KalenderHeisstNachSeinemZeitraum) {
    Kalenderfenster f(2);
    auto* peer = PeerVon(*f.K);
    EXPECT_EQ(peer->GetName(), f.K->Zeitraum());
    EXPECT_EQ(peer->GetName(), "Februar 2026 \u2013 März 2026");
    f.K->AutomationDaten().SetzeName("Termine");
    // A name set on the element takes precedence over the period shown.
    EXPECT_EQ(peer->GetName(), "Termine");
    for (const P id : {P::Grid, P::SelectionItem, P::Invoke}) EXPECT_EQ(peer->GetPattern(id), nullptr);
}

TEST(KalenderpeerTest, GitterZeilenUndKoepfe) {
    {
        Kalenderfenster f(1);
        auto& gitter = *f.K->Block(0).Gitter;
        // With one month the grid keeps the name set on it. With two or more the grids need
        // telling apart, so below each is named after its month.
        gitter.AutomationDaten().SetzeName("Tage");
        EXPECT_EQ(PeerVon(gitter)->GetName(), "Tage") << "one month: the base name";
    }
    Kalenderfenster f(2);
    for (int m = 0; m < 2; ++m) {
        auto& gitter = *f.K->Block(m).Gitter;
        auto* peer = PeerVon(gitter);
        EXPECT_EQ(peer->GetRolle(), AutomationRolle::Tabelle);
        EXPECT_EQ(peer->GetName(), m == 0 ? "Februar 2026" : "März 2026");
        auto* raster = Muster<IGridProvider>(gitter, P::Grid);
        ASSERT_NE(raster, nullptr);
        // Six rows are reported even where fewer are needed: February 2026 has six blanks and 28
        // days, 34 cells, which fit into five.
        EXPECT_EQ(raster->RowCount(), 6);
        EXPECT_EQ(raster->ColumnCount(), 7);
        EXPECT_NE(peer->GetPattern(P::Table), nullptr);
        EXPECT_EQ(peer->GetPattern(P::GridItem), nullptr);
    }

    const auto& block = f.K->Block(0);
    ASSERT_EQ(block.Zeilen.size(), 6u);
    for (int r = 0; r < 6; ++r) {
        auto* peer = PeerVon(*block.Zeilen[static_cast<std::size_t>(r)]);
        EXPECT_EQ(peer->GetRolle(), AutomationRolle::Tabellenzeile);
        EXPECT_EQ(peer->GetPositionInSet(), r + 1);
        EXPECT_EQ(peer->GetSizeOfSet(), 6);
    }

    // de-CH starts the week on Monday; a Sunday start shifts every head by one.
    ASSERT_EQ(block.Koepfe.size(), 7u);
    // Fetches the peer at each call, so the checks after the new first weekday read the current
    // name.
    auto kopf = [&](int spalte) { return PeerVon(*block.Koepfe[static_cast<std::size_t>(spalte)]); };
    EXPECT_EQ(kopf(0)->GetName(), "Montag");
    EXPECT_EQ(kopf(6)->GetName(), "Sonntag");
    EXPECT_EQ(kopf(6)->GetRolle(), AutomationRolle::Spaltenkopf);
    EXPECT_EQ(kopf(6)->GetPositionInSet(), 7);
    EXPECT_EQ(kopf(6)->GetSizeOfSet(), 7);
    f.K->SetValue(Calendar::FirstDayOfWeekProperty(), std::optional<int>(0));
    f.Layout();
    EXPECT_EQ(kopf(0)->GetName(), "Sonntag");
    EXPECT_EQ(kopf(6)->GetName(), "Samstag");
    // A head that belongs to no calendar cannot work out its weekday and so has an empty name.
    Kalenderkopf lose(3);
    EXPECT_EQ(PeerVon(lose)->GetName(), "");
}

TEST(KalenderpeerTest, NavigationsknoepfeHeissenNachAnsicht) {
    Kalenderfenster f;
    // These references are taken once and used in all three views, so the calendar must reuse its
    // header buttons when the view changes.
    auto& zurueck = f.Knopf(f.K->Block(0).Zurueck);
    auto& vor = f.Knopf(f.K->Block(0).Vor);
    auto& titel = f.Knopf(f.K->Block(0).Titel);
    struct Fall {
        CalendarMode Modus;
        Standardtext Zurueck, Vor;
    };
    // The step buttons are named after the unit they move by: month, year or decade. The title
    // button instead takes the name of the period on show.
    for (const Fall& fall : {Fall{CalendarMode::Month, Standardtext::VorherigerMonat, Standardtext::NaechsterMonat},
                             Fall{CalendarMode::Year, Standardtext::VorherigesJahr, Standardtext::NaechstesJahr},
                             Fall{CalendarMode::Decade, Standardtext::VorherigesJahrzehnt, Standardtext::NaechstesJahrzehnt}}) {
        f.K->SetValue(Calendar::DisplayModeProperty(), fall.Modus);
        f.Layout();
        EXPECT_EQ(PeerVon(zurueck)->GetName(), Text(fall.Zurueck));
        EXPECT_EQ(PeerVon(vor)->GetName(), Text(fall.Vor));
        EXPECT_EQ(PeerVon(titel)->GetName(), f.K->Zeitraum());
        EXPECT_EQ(PeerVon(vor)->GetHelpText(), "");
    }
    f.K->SetValue(Calendar::DisplayModeProperty(), CalendarMode::Month);
    f.Layout();
    EXPECT_EQ(PeerVon(zurueck)->GetName(), "Vorheriger Monat");
    EXPECT_EQ(PeerVon(titel)->GetName(), "Februar 2026");
    EXPECT_EQ(PeerVon(titel)->GetHelpText(), "Ansicht wechseln");

    ASSERT_NE(f.K->Heuteknopf(), nullptr);
    // The date comes from the hand clock, not from the displayed month, February 2026.
    EXPECT_EQ(PeerVon(*f.K->Heuteknopf())->GetName(), "Heute: 05.01.2025");

    Muster<IInvokeProvider>(vor, P::Invoke)->Invoke();
    f.Layout();
    // One step forward from February 2026 gives month 3.
    EXPECT_EQ(f.K->DisplayDate().Monat(), 3) << "invoking a navigation button clicks it";

    Kalenderknopf lose;
    lose.AutomationDaten().SetzeName("Weiter");
    // Without a calendar there is no view to derive a name from, so the button's own name is used.
    EXPECT_EQ(PeerVon(lose)->GetName(), "Weiter");
}

TEST(KalenderpeerTest, MonatsUndJahreszellen) {
    Kalenderfenster f;
    // Selected while the month view still has day cells. The year view then has to mark the month
    // that holds this day.
    f.Wahl(T(2026, 2, 10)).Select();
    f.K->SetValue(Calendar::DisplayModeProperty(), CalendarMode::Year);
    f.Layout();
    // Monatsknopf counts from 0, so 1 is February and 5 is June.
    auto& feb = *f.K->Monatsknopf(1);
    auto& jun = *f.K->Monatsknopf(5);
    auto* peer = PeerVon(feb);
    EXPECT_EQ(peer->GetRolle(), AutomationRolle::Tabellenzelle);
    EXPECT_EQ(peer->GetName(), "Februar 2026");
    EXPECT_TRUE(Hat(peer->GetZustand(), Z::Ausgewaehlt)) << "it holds the selected day";
    EXPECT_FALSE(Hat(PeerVon(jun)->GetZustand(), Z::Ausgewaehlt));
    auto* zelle = Muster<IGridItemProvider>(jun, P::GridItem);
    ASSERT_NE(zelle, nullptr);
    // The year view has four columns, so index 5 gives row 5 / 4 = 1 and column 5 % 4 = 1, which
    // is position 2 of 4 in its row.
    EXPECT_EQ(zelle->Row(), 1);
    EXPECT_EQ(zelle->Column(), 1);
    EXPECT_EQ(PeerVon(jun)->GetPositionInSet(), 2);
    EXPECT_EQ(PeerVon(jun)->GetSizeOfSet(), 4);
    ASSERT_NE(f.K->Tabelle(), nullptr);
    EXPECT_EQ(zelle->ContainingGrid(), f.K->Tabelle());
    for (const P id : {P::Invoke, P::GridItem, P::TableItem}) EXPECT_NE(peer->GetPattern(id), nullptr);
    // A month cell can show as selected but offers no way to select it; opening it through
    // Invoke() is the action it has.
    EXPECT_EQ(peer->GetPattern(P::SelectionItem), nullptr);

    auto* raster = PeerVon(*f.K->Tabelle());
    EXPECT_EQ(raster->GetRolle(), AutomationRolle::Tabelle);
    auto* gitter = static_cast<IGridProvider*>(raster->GetPattern(P::Grid));
    ASSERT_NE(gitter, nullptr);
    EXPECT_EQ(gitter->RowCount(), 3);
    EXPECT_EQ(gitter->ColumnCount(), 4);

    f.K->SetValue(Calendar::DisplayModeProperty(), CalendarMode::Decade);
    f.Layout();
    EXPECT_EQ(PeerVon(*f.K->Monatsknopf(1))->GetName(), "2020") << "a decade view's second cell is its first year";

    // Invoking a month cell opens that month.
    f.K->SetValue(Calendar::DisplayModeProperty(), CalendarMode::Year);
    f.Layout();
    // jun was fetched before the switch to the decade view and back, so the cell objects must
    // survive changes between these views.
    Muster<IInvokeProvider>(jun, P::Invoke)->Invoke();
    f.Layout();
    EXPECT_EQ(f.K->DisplayMode(), CalendarMode::Month);
    EXPECT_EQ(f.K->DisplayDate().Monat(), 6);

    CalendarButton lose;
    EXPECT_EQ(PeerVon(lose)->GetName(), "");
    // A loose cell still offers the GridItem pattern; only its grid is null, so clients must check
    // the container.
    EXPECT_EQ(Muster<IGridItemProvider>(lose, P::GridItem)->ContainingGrid(), nullptr);
}

}  // namespace
}  // namespace orvane::ui
