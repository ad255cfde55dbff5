// The calendar on a window root with a hand clock standing at 5 January 2025, 12:00 UTC: its
// cells and titles, paging, mode switches, selection in each mode, blocked days, the coercion
// of the display date and the single tab stop among its cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/ui/controls/Kalenderfenster.h"
#include "tests/ui/controls/Kalenderhilfen.h"
#include "tests/ui/controls/Popuphilfen.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/Kalendergitter.h"
#include "ui/controls/Kalenderkopf.h"
#include "ui/controls/Zelltext.h"

namespace orvane::ui {
namespace {

using attrappen::Meldung;

Datum T(int jahr, int monat, int tag) { return Datum::Aus(jahr, monat, tag); }

// Adds an event log, selection helpers and a tab stop count to the shared window of the same name.
// Both handlers are attached before the window is shown, so a mode or selection event raised
// during showing would be logged too; tests that compare the whole log or its first entry rely on
// there being none.
struct Kalenderfenster : test::Kalenderfenster {
    std::vector<std::string> Ereignisse;

    // The default month, February 2026, lies away from the clock's 5 January 2025, so no cell is
    // today until a test moves the display there.
    explicit Kalenderfenster(int quer = 1, Datum anzeige = T(2026, 2, 10)) : test::Kalenderfenster(quer, anzeige) {
        K->AddHandler(Calendar::DisplayModeChangedEvent(),
                      MacheHandler<CalendarModeChangedEventArgs>([this](OrvaneObject*, CalendarModeChangedEventArgs& a) {
                          // Modes are logged by their numeric values: 0 is the month view, 1 the
                          // year view and 2 the decade view.
                          Ereignisse.push_back("Modus " + std::to_string(static_cast<int>(a.OldMode)) + "→" +
                                               std::to_string(static_cast<int>(a.NewMode)));
                      }));
        K->AddHandler(Calendar::SelectedDatesChangedEvent(),
                      MacheHandler<SelectionChangedEventArgs>([this](OrvaneObject*, SelectionChangedEventArgs& a) {
                          Ereignisse.push_back("Auswahl +" + std::to_string(a.AddedItems.size()) + " -" +
                                               std::to_string(a.RemovedItems.size()));
                      }));
        Zeige();
    }
    // A block holds 42 cells in six rows of seven, so the index is row times 7 plus column. An
    // index past the end throws through at() instead of reading a wrong cell.
    CalendarDayButton& Zelle(int block, int zelle) const { return *K->Block(block).Tage.at(static_cast<std::size_t>(zelle)); }
    // OnClick takes no modifier keys, so the toggle and extend flags have to be set just before
    // it. The layout pass afterwards lets the cells catch up with a click that pages or changes
    // the view.
    void Klicke(const Datum& d, bool umschalten = false, bool erweitern = false) {
        K->SetzeKlickflags(umschalten, erweitern);
        Tag(d).OnClick();
        Layout();
    }
    // Keeps the order of the collection, so comparing the result with a list checks the order of
    // the days as well as their number.
    std::vector<Datum> Auswahl() const {
        std::vector<Datum> l;
        for (int i = 0; i < K->SelectedDates().Count(); ++i) l.push_back(K->SelectedDates()[i]);
        return l;
    }
    std::string Titel(int block = 0) const { return K->Block(block).Titeltext->Text(); }
    // Adds up the day cells of all blocks and the twelve month buttons without looking at their
    // visibility. A result of 1 therefore also shows that the view now hidden has given up its tab
    // stop.
    int TabStops() const {
        int n = 0;
        for (int b = 0; b < K->Blockzahl(); ++b)
            for (auto& t : K->Block(b).Tage) n += t->IsTabStop();
        for (int i = 0; i < 12; ++i) n += K->Monatsknopf(i)->IsTabStop();
        return n;
    }
};

TEST(CalendarTest, MonatsrasterKoepfeUndHeute) {
    Kalenderfenster f;
    ASSERT_EQ(f.K->Blockzahl(), 1);
    // 1 February 2026 is a Sunday: with Monday first, row 0 runs from 26 January to 1 February.
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(f.Zelle(0, c).Tag(), T(2026, 1, 26).PlusTage(c).value()) << c;
        // Columns 0 to 5 are the January days 26 to 31; column 6 is 1 February and belongs to the
        // shown month.
        EXPECT_EQ(f.Zelle(0, c).IsInactive(), c < 6) << c;
        EXPECT_EQ(f.Zelle(0, c).Visibility(), Visibility::Visible);
    }
    EXPECT_EQ(f.Zelle(0, 0).Text().Text(), "26");
    EXPECT_EQ(f.Zelle(0, 6).Text().Text(), "1");
    // Cell 41 lies 41 days after 26 January: 6 days lead to 1 February and 35 more to 8 March, as
    // February 2026 has 28 days.
    EXPECT_EQ(f.Zelle(0, 41).Tag(), T(2026, 3, 8));  // trailing days of the only block
    EXPECT_EQ(f.K->Block(0).Koepfe[0]->Text().Text(), "Mo");
    EXPECT_EQ(f.K->Block(0).Koepfe[6]->Text().Text(), "So");
    EXPECT_EQ(f.Titel(), "Februar 2026");
    // The today text comes from the clock and not from the displayed month.
    EXPECT_EQ(f.K->HeuteName(), "Heute: 05.01.2025");
    EXPECT_EQ(f.K->KnopfName(3, 0), "Heute: 05.01.2025");
    EXPECT_EQ(f.K->KnopfName(0, 0), "Vorheriger Monat");
    ASSERT_NE(f.K->Heuteknopf(), nullptr);
    EXPECT_EQ(f.K->Heuteknopf()->VisualParent(), nullptr) << "the today part is taken out of the template";

    // Sunday first and today highlighted in January 2025.
    f.K->SetValue(Calendar::FirstDayOfWeekProperty(), std::optional<int>(0));
    // Moves to the clock's month, as 5 January 2025 needs a cell before its today mark can be
    // tested.
    f.K->SetValue(Calendar::DisplayDateProperty(), T(2025, 1, 20));
    EXPECT_EQ(f.K->Block(0).Koepfe[0]->Text().Text(), "So");
    EXPECT_TRUE(f.Tag(T(2025, 1, 5)).IsToday());
    f.K->SetValue(Calendar::IsTodayHighlightedProperty(), false);
    EXPECT_FALSE(f.Tag(T(2025, 1, 5)).IsToday());
    // Weekdays run from 0 for Sunday to 6, so 7 is the first value refused. The message prints a
    // question mark in place of the value.
    EXPECT_EQ(Meldung<plattform::ArgumentFehler>([&] { f.K->SetValue(Calendar::FirstDayOfWeekProperty(), std::optional<int>(7)); }),
              "Der Wert „?“ ist für Calendar.FirstDayOfWeek ungültig.");
    // One past the decade view's value 2, reached only by the cast.
    EXPECT_EQ(Meldung<plattform::ArgumentFehler>([&] { f.K->SetValue(Calendar::DisplayModeProperty(), static_cast<CalendarMode>(3)); }),
              "Der Wert „?“ ist für Calendar.DisplayMode ungültig.");
}

TEST(CalendarTest, MehrereMonateZeigenRanddatenNurAussen) {
    Kalenderfenster f(2);
    ASSERT_EQ(f.K->Blockzahl(), 2);
    EXPECT_EQ(f.K->Anzahl(), 2);
    // The first block shows leading days but no trailing ones, the last block the opposite.
    EXPECT_TRUE(f.Zelle(0, 0).HatDatum());
    // By position this cell would be 8 March, which the second block shows itself; without the
    // rule the first days of March would appear twice.
    EXPECT_FALSE(f.Zelle(0, 41).HatDatum());
    EXPECT_EQ(f.Zelle(0, 41).Visibility(), Visibility::Hidden);
    EXPECT_FALSE(f.Zelle(1, 0).HatDatum()) << "March 2026 starts on a Sunday: six leading days hidden";
    // March's grid would begin on Monday 23 February, so its cell 41 is 5 April, a trailing day
    // that no later block shows.
    EXPECT_TRUE(f.Zelle(1, 41).HatDatum());
    EXPECT_EQ(f.Titel(1), "März 2026");
    // A range of months is joined by an en dash with spaces, while the decade titles use the dash
    // without them.
    EXPECT_EQ(f.K->Zeitraum(), "Februar 2026 \u2013 März 2026");
    EXPECT_EQ(f.K->Monatstitel(1), "März 2026");
    // The previous button only in the first block, the next button only in the last one of the row.
    EXPECT_EQ(f.K->Block(0).Zurueck->Visibility(), Visibility::Visible);
    EXPECT_EQ(f.K->Block(1).Zurueck->Visibility(), Visibility::Hidden);
    EXPECT_EQ(f.K->Block(0).Vor->Visibility(), Visibility::Hidden);
    EXPECT_EQ(f.K->Block(1).Vor->Visibility(), Visibility::Visible);
}

TEST(CalendarTest, Wochennummern) {
    // 1 January 2021 is a Friday, so row 0 runs from Monday 28 December to Sunday 3 January.
    Kalenderfenster f(1, T(2021, 1, 15));
    // Off by default, and collapsed rather than hidden, so the week column takes no room.
    EXPECT_EQ(f.K->Block(0).Wochen[0]->Visibility(), Visibility::Collapsed);
    f.K->SetValue(Calendar::ShowWeekNumbersProperty(), true);
    EXPECT_EQ(f.K->Block(0).Wochen[0]->Visibility(), Visibility::Visible);
    EXPECT_EQ(f.K->Block(0).Wochen[0]->Text(), "53") << "row 0 of January 2021 holds Thursday 31 December 2020";
    // Row 1 starts on 4 January. A week counts towards the year that holds its Thursday, here 7
    // January 2021, which makes it week 1.
    EXPECT_EQ(f.K->Block(0).Wochen[1]->Text(), "1");
    EXPECT_EQ(f.K->Wochennummer(0, 0), 53);
    EXPECT_EQ(f.K->Block(0).WochenKopf->Text(), "") << "the head shows the week word only when the theme asks";
}

TEST(CalendarTest, Titel) {
    struct Fall {
        Datum Anzeige;
        CalendarMode Modus;
        const char* Titel;
    };
    // The last two rows are the ends of the date range: the decade of year 3 would begin with year
    // 0, which does not exist, so its title starts at 1. The decade of 9995 still ends regularly
    // at 9999.
    const Fall faelle[] = {
        {T(2026, 2, 10), CalendarMode::Month, "Februar 2026"},
        {T(2026, 2, 10), CalendarMode::Year, "2026"},
        {T(2026, 2, 10), CalendarMode::Decade, "2020\u20132029"},
        {T(3, 6, 1), CalendarMode::Decade, "1\u20139"},
        {T(9995, 1, 1), CalendarMode::Decade, "9990\u20139999"},
    };
    // One calendar goes through all the cases, so each starts in the state the one before left.
    // The checks after the loop need the last case, the decade view at 9995.
    Kalenderfenster f;
    for (const auto& fall : faelle) {
        f.K->SetValue(Calendar::DisplayModeProperty(), fall.Modus);
        f.K->SetValue(Calendar::DisplayDateProperty(), fall.Anzeige);
        EXPECT_EQ(f.Titel(), fall.Titel);
        EXPECT_EQ(f.K->Zeitraum(), fall.Titel);
    }
    // At the end of the range: the decade 9990 shows no year 10000 and cannot page on.
    EXPECT_FALSE(f.K->Monatsknopf(11)->HatDatum());
    EXPECT_FALSE(f.K->Block(0).Vor->IsEnabled());
    EXPECT_EQ(f.K->KnopfName(1, 0), "Nächstes Jahrzehnt");
}

TEST(CalendarTest, BlaetternUndGrenzen) {
    {
        Kalenderfenster f;
        // Paging from 10 February lands on the first of the next month; the day of the month is
        // not carried along.
        f.K->Block(0).Vor->OnClick();
        EXPECT_EQ(f.K->DisplayDate(), T(2026, 3, 1));
        f.K->Block(0).Zurueck->OnClick();
        f.K->Block(0).Zurueck->OnClick();
        EXPECT_EQ(f.K->DisplayDate(), T(2026, 1, 1));
        f.K->SetValue(Calendar::DisplayModeProperty(), CalendarMode::Decade);
        // One page in the decade view is ten years, from 2026 to 2036.
        f.K->Block(0).Vor->OnClick();
        EXPECT_EQ(f.K->DisplayDate().Jahr(), 2036);
    }
    {
        // Three months across with the end inside the last visible month: no room to page.
        Kalenderfenster f(3);
        // February, March and April are visible, so 20 April already lies in the last block.
        f.K->SetValue(Calendar::DisplayDateEndProperty(), std::optional<Datum>(T(2026, 4, 20)));
        ASSERT_EQ(f.K->Blockzahl(), 3);
        EXPECT_FALSE(f.K->Block(2).Vor->IsEnabled());
        // OnClick is called directly although the button is disabled, so the calendar itself has
        // to refuse the step and leave even the day of the display date alone.
        f.K->Block(2).Vor->OnClick();
        EXPECT_EQ(f.K->DisplayDate(), T(2026, 2, 10));
        // April's grid starts on 30 March, so its cell 41 would be 10 May, past the end of 20
        // April.
        EXPECT_FALSE(f.Zelle(2, 41).HatDatum()) << "days after the end have no date";
        // With room for one month the step of one goes through.
        f.K->SetValue(Calendar::DisplayDateEndProperty(), std::optional<Datum>(T(2026, 5, 3)));
        f.K->Block(2).Vor->OnClick();
        EXPECT_EQ(f.K->DisplayDate(), T(2026, 3, 1));
        f.K->Block(2).Vor->OnClick();
        EXPECT_EQ(f.K->DisplayDate(), T(2026, 3, 1));
    }
}

TEST(CalendarTest, AnzeigedatumWirdInDenBereichGezwungen) {
    Kalenderfenster f;
    f.K->SetValue(Calendar::DisplayDateStartProperty(), std::optional<Datum>(T(2026, 3, 15)));
    // The display date of 10 February lies before the new start and is raised to it.
    EXPECT_EQ(f.K->DisplayDate(), T(2026, 3, 15));
    EXPECT_FALSE(f.Zelle(0, 0).HatDatum()) << "days before the start have no date";
    EXPECT_FALSE(f.K->Block(0).Zurueck->IsEnabled());
    f.K->SetValue(Calendar::DisplayDateProperty(), T(2027, 1, 1));
    // The end of 10 March is below the start of 15 March. Raised to the start, it leaves a range
    // of one day, which is then the only possible display date, although 1 January 2027 was set.
    f.K->SetValue(Calendar::DisplayDateEndProperty(), std::optional<Datum>(T(2026, 3, 10)));
    EXPECT_EQ(f.K->DisplayDateEnd(), T(2026, 3, 15)) << "an end before the start is raised to the start";
    EXPECT_EQ(f.K->DisplayDate(), T(2026, 3, 15));

    // A selected day outside pulls the start back to it.
    f.K->ClearValue(Calendar::DisplayDateEndProperty());
    // 2 March lies before the start of 15 March. The selection is not refused; the start gives way
    // to it.
    f.K->SetValue(Calendar::SelectedDateProperty(), std::optional<Datum>(T(2026, 3, 2)));
    EXPECT_EQ(f.K->DisplayDateStart(), T(2026, 3, 2));

    // Year view: a month that ends before the start is disabled; decade view: the neighbouring
    // years are inactive but enabled.
    f.K->SetValue(Calendar::DisplayDateStartProperty(), std::optional<Datum>(T(2026, 3, 1)));
    // Coercion limits only the effective value. The 1 January 2027 set earlier was kept underneath
    // and returns once no end holds it back.
    EXPECT_EQ(f.K->DisplayDate(), T(2027, 1, 1)) << "without the end the local value applies again";
    // Returns from 2027 to 2026, so that the year view below shows the months around the start and
    // the selected day.
    f.K->SetValue(Calendar::DisplayDateProperty(), T(2026, 3, 20));
    f.K->SetValue(Calendar::DisplayModeProperty(), CalendarMode::Year);
    // Button 1 is February, which is over before the start of 1 March; button 2 is March, which
    // begins on it.
    EXPECT_FALSE(f.K->Monatsknopf(1)->IsEnabled());
    EXPECT_TRUE(f.K->Monatsknopf(2)->IsEnabled());
    // The selected 2 March marks its month, while April has no selected day.
    EXPECT_TRUE(f.K->Monatsknopf(2)->HasSelectedDays());
    EXPECT_FALSE(f.K->Monatsknopf(3)->HasSelectedDays());
    EXPECT_EQ(f.K->Monatsknopf(0)->Text().Text(), "Jan");
    // The start has to go first: 2019 ends before March 2026, and the check that its button is
    // enabled could not hold.
    f.K->ClearValue(Calendar::DisplayDateStartProperty());
    f.K->SetValue(Calendar::DisplayModeProperty(), CalendarMode::Decade);
    EXPECT_TRUE(f.K->Monatsknopf(0)->IsInactive());
    EXPECT_TRUE(f.K->Monatsknopf(0)->IsEnabled());
    EXPECT_TRUE(f.K->Monatsknopf(11)->IsInactive());
    EXPECT_EQ(f.K->Monatsknopf(0)->Text().Text(), "2019");
    // Button 5 is 2024, inside the decade 2020 to 2029; buttons 0 and 11 are its neighbours 2019
    // and 2030.
    EXPECT_FALSE(f.K->Monatsknopf(5)->IsInactive());
}

TEST(CalendarTest, AnsichtenWechselnPerKlick) {
    Kalenderfenster f;
    // Each click on the title goes one view up, from month to year to decade.
    f.K->Block(0).Titel->OnClick();
    EXPECT_EQ(f.K->DisplayMode(), CalendarMode::Year);
    // The day grid is hidden and not collapsed, so it keeps its room while the month buttons are
    // shown.
    EXPECT_EQ(f.K->Block(0).Gitter->Visibility(), Visibility::Hidden);
    f.K->Block(0).Titel->OnClick();
    EXPECT_EQ(f.K->DisplayMode(), CalendarMode::Decade);
    f.K->Block(0).Titel->OnClick();
    EXPECT_EQ(f.K->DisplayMode(), CalendarMode::Decade) << "the decade is the top";
    f.K->Monatsknopf(4)->OnClick();  // 2023
    f.Layout();
    EXPECT_EQ(f.K->DisplayMode(), CalendarMode::Year);
    // Picking a year replaces only the year: February stays from the old display date, and the day
    // becomes the first.
    EXPECT_EQ(f.K->DisplayDate(), T(2023, 2, 1));
    f.K->Monatsknopf(6)->OnClick();  // July
    f.Layout();
    EXPECT_EQ(f.K->DisplayMode(), CalendarMode::Month);
    EXPECT_EQ(f.K->DisplayDate(), T(2023, 7, 1));
    EXPECT_EQ(f.K->Block(0).Gitter->Visibility(), Visibility::Visible);
    EXPECT_EQ(f.Titel(), "Juli 2023");
    // The full list proves that each change was reported once, that the third title click reported
    // none, and that moving through the views selected no day.
    EXPECT_EQ(f.Ereignisse, (std::vector<std::string>{"Modus 0→1", "Modus 1→2", "Modus 2→1", "Modus 1→0"}));
}

TEST(CalendarTest, AuswahlJeArt) {
    Kalenderfenster f;
    const Datum a = T(2026, 2, 10), b = T(2026, 2, 13), c = T(2026, 2, 20);
    f.Klicke(a);
    // In the default mode a second plain click replaces the first day instead of adding to it.
    f.Klicke(b);
    EXPECT_EQ(f.Auswahl(), std::vector<Datum>{b});
    EXPECT_EQ(f.K->SelectedDate(), b);
    EXPECT_TRUE(f.Tag(b).IsSelected());
    EXPECT_FALSE(f.Tag(a).IsSelected());
    // The same day without the toggle flag would stay selected.
    f.Klicke(b, true);
    EXPECT_TRUE(f.Auswahl().empty()) << "the toggle flag deselects";
    EXPECT_EQ(f.K->SelectedDate(), std::nullopt);

    f.K->SetValue(Calendar::SelectionModeProperty(), CalendarSelectionMode::SingleRange);
    f.Klicke(a);
    // Extends from the last plain click, the 10th, to the 13th with both ends included, which
    // makes four days.
    f.Klicke(b, false, true);
    EXPECT_EQ(f.Auswahl(), (std::vector<Datum>{a, T(2026, 2, 11), T(2026, 2, 12), b}));
    // A click without flags drops the whole range and leaves one day.
    f.Klicke(c);
    EXPECT_EQ(f.Auswahl(), std::vector<Datum>{c});

    f.K->SetValue(Calendar::SelectionModeProperty(), CalendarSelectionMode::MultipleRange);
    EXPECT_TRUE(f.Auswahl().empty()) << "a new mode clears the selection";
    f.Klicke(a);
    f.Klicke(T(2026, 2, 11), false, true);
    // Toggling in this mode adds a single day and keeps the existing range.
    f.Klicke(c, true);
    EXPECT_EQ(f.Auswahl(), (std::vector<Datum>{a, T(2026, 2, 11), c}));
    // The anchor is still the 10th, as the toggle click on the 20th did not move it: 10 to 19 are
    // ten days, and the kept 20th is the eleventh. With an anchor on the 20th, only 10, 11, 19 and
    // 20 would remain.
    f.Klicke(T(2026, 2, 19), true, true);  // extend from the anchor and keep the rest
    EXPECT_EQ(f.Auswahl().size(), 11u) << "10 to 19 and 20";

    f.K->SetValue(Calendar::SelectionModeProperty(), CalendarSelectionMode::None);
    f.Klicke(a);
    EXPECT_TRUE(f.Auswahl().empty());
    EXPECT_EQ(f.K->Fokusdatum(), a) << "the click still moves the focus day";
    // A click in this mode is silently ignored for the selection, while the two Peer calls throw,
    // so that their caller learns of the refusal.
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { f.K->PeerWaehle(a); }),
              "Der Kalender erlaubt keine Auswahl (SelectionMode = None).");
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { f.K->PeerFuegeHinzu(a); }),
              "Der Kalender erlaubt keine Auswahl (SelectionMode = None).");
    {
        // Setting SelectedDate fails, is reported and restored.
        test::Meldungen gemeldet;
        f.K->SetValue(Calendar::SelectedDateProperty(), std::optional<Datum>(a));
        EXPECT_EQ(f.K->SelectedDate(), std::nullopt);
        EXPECT_EQ(gemeldet.Texte, std::vector<std::string>{"Der Kalender erlaubt keine Auswahl (SelectionMode = None)."});
    }
    // The first click found nothing selected, so one day was added and none removed.
    EXPECT_EQ(f.Ereignisse.front(), "Auswahl +1 -0");
}

TEST(CalendarTest, GesperrteTageLassenSichNichtWaehlen) {
    Kalenderfenster f;
    const Datum gesperrt = T(2026, 2, 12), geprueft = T(2026, 2, 17);
    // Blocks the 12th and the 13th, as both ends of the range count.
    f.K->BlackoutDates().Add(CalendarDateRange(gesperrt, T(2026, 2, 13)));
    int fragen = 0;
    // Blocks the 17th through a predicate and counts the questions, to show how often a refresh
    // asks it.
    f.K->SetValue(Calendar::IstGesperrtProperty(),
                  Calendar::Tagespruefung(std::make_shared<const std::function<bool(const Datum&)>>([&](const Datum& d) {
                      ++fragen;
                      return d == geprueft;
                  })));
    // The 42 shown cells less the two days of the range leave 40 questions. A second refresh or a
    // cell asked twice would raise the number.
    EXPECT_EQ(fragen, 40) << "asked once per shown day that no range blocks already";
    EXPECT_TRUE(f.Tag(gesperrt).IsBlackedOut());
    EXPECT_TRUE(f.Tag(geprueft).IsBlackedOut());
    fragen = 0;
    f.Klicke(gesperrt);
    f.Klicke(geprueft);
    EXPECT_TRUE(f.Auswahl().empty());
    EXPECT_NE(f.K->Fokusdatum(), geprueft) << "a blocked click changes nothing";

    // A range across blocked days leaves them out.
    f.K->SetValue(Calendar::SelectionModeProperty(), CalendarSelectionMode::MultipleRange);
    // The plain click sets the anchor on the 11th. Extending to the 14th passes over the blocked
    // 12th and 13th, so only the two ends are selected.
    f.Klicke(T(2026, 2, 11));
    f.Klicke(T(2026, 2, 14), false, true);
    EXPECT_EQ(f.Auswahl(), (std::vector<Datum>{T(2026, 2, 11), T(2026, 2, 14)}));

    {
        test::Meldungen gemeldet;
        f.K->SetValue(Calendar::SelectedDateProperty(), std::optional<Datum>(gesperrt));
        // The refused value leaves the earlier selection in place, whose first day is the 11th.
        EXPECT_EQ(f.K->SelectedDate(), T(2026, 2, 11));
        EXPECT_EQ(gemeldet.Texte, std::vector<std::string>{"Der Tag ist gesperrt und kann nicht gewählt werden."});

        // A throwing predicate is reported once per refresh and blocks nothing.
        f.K->SetValue(Calendar::IstGesperrtProperty(),
                      Calendar::Tagespruefung(std::make_shared<const std::function<bool(const Datum&)>>(
                          [](const Datum&) -> bool { throw plattform::FormatFehler("Prüfung kaputt"); })));
        // The first message is the refused selection above. The predicate fails for many days but
        // adds just one more.
        EXPECT_EQ(gemeldet.Texte.size(), 2u);
        EXPECT_EQ(gemeldet.Texte.back(), "Prüfung kaputt");
        // The 17th was blocked only by the predicate now replaced, so it becomes free again.
        EXPECT_FALSE(f.Tag(geprueft).IsBlackedOut());
    }
}

TEST(CalendarTest, HoechstensEinTabStopUndFokusFolgt) {
    Kalenderfenster f(2);
    // Exactly one among the 84 day cells and the twelve month buttons.
    EXPECT_EQ(f.TabStops(), 1);
    EXPECT_TRUE(f.Tag(T(2026, 2, 10)).IsTabStop()) << "the focus day";
    // Focusing a cell without a click moves the focus day too, and the tab stop goes with it into
    // the second block.
    ASSERT_TRUE(f.Tag(T(2026, 3, 4)).Focus());
    EXPECT_EQ(f.K->Fokusdatum(), T(2026, 3, 4));
    EXPECT_TRUE(f.Tag(T(2026, 3, 4)).IsTabStop());
    EXPECT_EQ(f.TabStops(), 1);

    // A click on a day of the next month pages so that it becomes the last visible month, and
    // the focus follows the cell that now shows it.
    f.Klicke(T(2026, 4, 2));
    EXPECT_EQ(f.K->DisplayDate(), T(2026, 3, 1));
    EXPECT_TRUE(f.Tag(T(2026, 4, 2)).HatFokus);
    EXPECT_EQ(f.TabStops(), 1);

    // Year view: only the current month button.
    f.K->SetValue(Calendar::DisplayModeProperty(), CalendarMode::Year);
    f.Layout();
    EXPECT_EQ(f.TabStops(), 1);
    // Button 3 is April, the month of the focus day 2 April, and not March, the display month.
    EXPECT_TRUE(f.K->Monatsknopf(3)->IsTabStop());
    EXPECT_TRUE(f.K->Monatsknopf(3)->HatFokus) << "the focus moves along to the current button";
    // Focusing another month button makes it the display month.
    ASSERT_TRUE(f.K->Monatsknopf(7)->Focus());
    // The focus day keeps its day of the month on the way from April to August, hence the 2nd.
    EXPECT_EQ(f.K->DisplayDate(), T(2026, 8, 2));
    EXPECT_TRUE(f.K->Monatsknopf(7)->IsTabStop());
    EXPECT_EQ(f.TabStops(), 1);
}

TEST(CalendarTest, NeueVorlageBautAllesNeu) {
    Kalenderfenster f;
    // Taken before the rebuild, so that the old cell can still be asked afterwards.
    auto alt = f.K->Block(0).Tage[0];
    f.K->SetzeMonateQuer(3);
    // The template is requested after the number of months has been set and then applied, which
    // replaces the single block with three.
    f.K->SetValue(Control::TemplateProperty(), f.K->StandardVorlage());
    f.Layout();
    ASSERT_EQ(f.K->Blockzahl(), 3);
    // An old cell that still knew the calendar could go on acting on it after the rebuild.
    EXPECT_EQ(alt->Kalender(), nullptr) << "the old cells are detached";
    // Counted from February, block 2 is April.
    EXPECT_EQ(f.Titel(2), "April 2026");
    EXPECT_EQ(f.TabStops(), 1);
}

}  // namespace
}  // namespace orvane::ui
