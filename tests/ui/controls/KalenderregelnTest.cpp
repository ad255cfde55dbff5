/*
 * Checks the calendar arithmetic against known dates: day numbers, the month, year and decade
 * grids, week numbers, the coercion of display, start and end dates, and today's date. The month
 * tests build a grid for one date and then ask it both by cell and by date, so the two directions
 * of the mapping are held against each other. Many expectations sit at edges: months that begin on
 * the first weekday, the first and last years of the range, indices outside a grid. The last two
 * tests touch application-wide state, the failure handler and the calendar's clock, through
 * helpers that undo it at scope end.
 */
#include "ui/controls/Kalenderregeln.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "tests/attrappen/Fehlermeldung.h"
#include "tests/ui/controls/Kalenderhilfen.h"
#include "ui/controls/Jahresraster.h"
#include "ui/controls/Jahrzehntraster.h"
#include "ui/controls/Kalenderdienst.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/Monatsraster.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {
namespace {

using attrappen::Meldung;

// Gives midnight of the day, so comparing ticks with a result reveals a leftover time of day.
Datum tag(int j, int m, int t, Datumsart art = Datumsart::Unbestimmt) { return Datum::Aus(j, m, t, 0, 0, 0, art); }

using test::Meldungen;

TEST(KalenderregelnTest, DatumRechnetUeberDenGanzenBereich) {
    EXPECT_EQ(tag(2025, 1, 5).Wochentag(), 0);
    EXPECT_EQ(tag(1, 1, 1).Wochentag(), 1);
    EXPECT_EQ(Datum::AusTicks(Datum::HoechsteTicks).Kalender().Jahr, 9999);
    // Steps of 997 days sample the whole range; each day number must survive the way to year,
    // month and day and back.
    for (std::int64_t n = 0; n < Datum::TageGesamt; n += 997) {
        const auto k = Datum::KalenderAus(n);
        ASSERT_EQ(Datum::TagnummerVon(k.Jahr, k.Monat, k.Tag), n);
    }
    const Datum spaet = Datum::Aus(2024, 2, 29, 13, 45, 30, Datumsart::Utc);
    // The two sides differ in kind, Utc and Unbestimmt, and still compare equal, so the kind needs
    // its own check.
    EXPECT_EQ(spaet.DatumsTeil(), tag(2024, 2, 29));
    EXPECT_EQ(spaet.DatumsTeil().Art(), Datumsart::Utc);
    EXPECT_EQ(spaet.PlusTage(1)->Kalender().Monat, 3);
    // Adding days past either end gives an empty result, while building an impossible date or tick
    // count throws.
    EXPECT_FALSE(tag(9999, 12, 31).PlusTage(1));
    EXPECT_FALSE(tag(1, 1, 1).PlusTage(-1));
    EXPECT_THROW(tag(2025, 2, 29), plattform::BereichsFehler);
    EXPECT_THROW(Datum::AusTicks(Datum::HoechsteTicks + 1), plattform::BereichsFehler);
}

TEST(KalenderregelnTest, MonatsrasterNovemberUndFebruar) {
    const auto nov = Monatsraster::Fuer(Datum::Aus(2026, 11, 17, 9, 30, 0, Datumsart::Lokal), 1);
    // 1 November 2026 is a Sunday, the last column when weeks start on Monday: (0 - 1 + 7) % 7 = 6
    // leading cells, so cell 0 is 26 October.
    EXPECT_EQ(nov.Fuehrend(), 6);
    EXPECT_EQ(nov.TageImMonat(), 30);
    EXPECT_EQ(*nov.Start(), tag(2026, 10, 26));
    EXPECT_EQ(nov.Start()->Art(), Datumsart::Lokal);
    EXPECT_EQ(*nov.Tag(6), tag(2026, 11, 1));
    EXPECT_EQ(*nov.Tag(35), tag(2026, 11, 30));
    EXPECT_EQ(*nov.Tag(41), tag(2026, 12, 6));
    EXPECT_FALSE(nov.Tag(42));
    EXPECT_FALSE(nov.Tag(-1));
    // The time of day plays no part in the lookup, and the days just before and after the 42 cells
    // give -1.
    EXPECT_EQ(nov.Zelle(Datum::Aus(2026, 11, 1, 23, 59)), 6);
    EXPECT_EQ(nov.Zelle(tag(2026, 10, 25)), -1);
    EXPECT_EQ(nov.Zelle(tag(2026, 12, 7)), -1);

    const auto feb = Monatsraster::Fuer(tag(2026, 2, 10), 0);
    // 1 February 2026 is a Sunday and the week starts on Sunday, so the remainder is 0; the grid
    // then shows a full row of the previous month, 7 cells instead of none.
    EXPECT_EQ(feb.Fuehrend(), 7);
    EXPECT_EQ(*feb.Tag(0), tag(2026, 1, 25));
    EXPECT_EQ(*feb.Tag(6), tag(2026, 1, 31));
    EXPECT_EQ(*feb.Tag(7), tag(2026, 2, 1));

    // The first weekday is reduced modulo 7 to 0 to 6, also for negative values: -8 + 14 = 6,
    // where a plain % in C++ would give -1.
    for (auto [gegeben, wirksam] : {std::pair{8, 1}, {-1, 6}, {-8, 6}, {14, 0}}) {
        const auto r = Monatsraster::Fuer(tag(2026, 11, 1), gegeben);
        EXPECT_EQ(r.ErsterTag(), wirksam) << gegeben;
        EXPECT_EQ(r.Fuehrend(), Monatsraster::Fuer(tag(2026, 11, 1), wirksam).Fuehrend());
    }
}

TEST(KalenderregelnTest, MonatsrasterAnDenEndenDesBereichs) {
    const auto anfang = Monatsraster::Fuer(tag(1, 1, 1), 1);
    EXPECT_EQ(anfang.Fuehrend(), 7);
    // The full leading row would lie before year 1, so its cells stay empty, and its week number
    // is 0.
    for (int z = 0; z < 7; ++z) EXPECT_FALSE(anfang.Tag(z)) << z;
    EXPECT_FALSE(anfang.Start());
    EXPECT_EQ(*anfang.Tag(7), tag(1, 1, 1));
    EXPECT_EQ(anfang.Zelle(tag(1, 1, 1)), 7);
    EXPECT_EQ(anfang.Wochennummer(0, Kalenderformat::Vorlagen::Finde("de-CH")), 0);
    EXPECT_EQ(anfang.Wochennummer(1, Kalenderformat::Vorlagen::Finde("de-CH")), 1);

    const auto ende = Monatsraster::Fuer(tag(9999, 12, 1), 1);  // 1 December 9999 is a Wednesday
    EXPECT_EQ(ende.Fuehrend(), 2);
    // With two leading cells, 31 December falls in cell 2 + 30 = 32. Row 5 begins at cell 35 and
    // holds no date, hence week 0.
    EXPECT_EQ(*ende.Tag(32), tag(9999, 12, 31));
    EXPECT_FALSE(ende.Tag(33));
    EXPECT_EQ(ende.Wochennummer(5, Kalenderformat::Vorlagen::Finde("de-CH")), 0);
    // Row 4 holds 27 to 31 December; Thursday the 30th is in ISO week 52.
    EXPECT_EQ(ende.Wochennummer(4, Kalenderformat::Vorlagen::Finde("de-CH")), 52);
}

TEST(KalenderregelnTest, Wochennummern) {
    const auto de = Kalenderformat::Vorlagen::Finde("de-CH");
    const auto januar = Monatsraster::Fuer(tag(2021, 1, 1), 1);
    EXPECT_EQ(januar.Wochennummer(0, de), 53);  // Thursday 31 December 2020
    EXPECT_EQ(januar.Wochennummer(1, de), 1);
    EXPECT_EQ(januar.Wochennummer(6, de), 0);
    EXPECT_EQ(januar.Wochennummer(-1, de), 0);
    EXPECT_EQ(Meldung<plattform::ArgumentFehler>([&] { januar.Wochennummer(0, nullptr); }),
              "Der Wert für „format“ fehlt.");
    // The US format counts by the last column with the grid's own first day.
    const auto us = Kalenderformat::Vorlagen::Finde("en-US");
    // 1 January 2022 is a Saturday, so six December days lead and row 0 still counts as week 1.
    const auto j22 = Monatsraster::Fuer(tag(2022, 1, 1), 0);
    EXPECT_EQ(j22.Wochennummer(0, us), 1);  // ends on Saturday 1 January
    EXPECT_EQ(j22.Wochennummer(1, us), 2);
}

TEST(KalenderregelnTest, JahrUndJahrzehnt) {
    const auto jahr = Jahresraster::Fuer(Datum::Aus(2026, 5, 15, 8, 0, 0, Datumsart::Lokal));
    EXPECT_EQ(*jahr.Monat(0), tag(2026, 1, 1));
    EXPECT_EQ(jahr.Monat(11)->Art(), Datumsart::Lokal);
    EXPECT_EQ(*jahr.Monat(11), tag(2026, 12, 1));
    EXPECT_FALSE(jahr.Monat(12));

    // Cell i holds the start year - 1 + i, and years outside 1 to 9999 stay empty. From 0, cells 0
    // and 1 would be the years -1 and 0, so cell 2 is the first one filled.
    EXPECT_EQ(Jahrzehntraster(2020).Jahr(0), 2019);
    EXPECT_EQ(Jahrzehntraster(2020).Jahr(11), 2030);
    EXPECT_EQ(Jahrzehntraster(9990).Jahr(10), 9999);
    EXPECT_FALSE(Jahrzehntraster(9990).Jahr(11));
    EXPECT_FALSE(Jahrzehntraster(0).Jahr(0));
    EXPECT_FALSE(Jahrzehntraster(0).Jahr(1));
    EXPECT_EQ(Jahrzehntraster(0).Jahr(2), 1);
    EXPECT_FALSE(Jahrzehntraster(2020).Jahr(12));
}

TEST(KalenderregelnTest, Koerzierung) {
    using O = std::optional<Datum>;
    const Datum mai15 = Datum::Aus(2026, 5, 15, 14, 0), juni1 = tag(2026, 6, 1), mai10 = tag(2026, 5, 10);
    EXPECT_EQ(Kalenderregeln::KoerziereAnzeige(mai15, juni1, mai10), juni1);  // the start is tested first
    EXPECT_EQ(Kalenderregeln::KoerziereAnzeige(mai15, std::nullopt, mai10), mai10);
    EXPECT_EQ(Kalenderregeln::KoerziereAnzeige(mai15, std::nullopt, std::nullopt), tag(2026, 5, 15));
    EXPECT_EQ(Kalenderregeln::KoerziereAnzeige(mai15, std::nullopt, std::nullopt).Ticks(), tag(2026, 5, 15).Ticks());

    EXPECT_EQ(Kalenderregeln::KoerziereStart(std::nullopt, mai10), std::nullopt);
    // A start later than the second argument is pulled back to it; an earlier one stays and only
    // loses its time of day.
    EXPECT_EQ(Kalenderregeln::KoerziereStart(Datum::Aus(2026, 6, 1, 10, 0), mai10), mai10);
    EXPECT_EQ(Kalenderregeln::KoerziereStart(Datum::Aus(2026, 6, 1, 10, 0), tag(2026, 6, 2))->Ticks(), juni1.Ticks());

    struct Fall {
        O Ende, Start, Spaeteste, Erwartet;
    };
    // An absent end stays absent. An end before the start or before the latest selection is
    // raised, and one that needs no raising is only cut to midnight.
    const Fall faelle[] = {
        {std::nullopt, juni1, juni1, std::nullopt},
        {mai10, juni1, std::nullopt, juni1},
        {mai10, juni1, tag(2026, 6, 5), tag(2026, 6, 5)},  // both apply: the latest selection wins
        {mai10, juni1, tag(2026, 5, 8), juni1},
        {mai10, std::nullopt, tag(2026, 5, 12), tag(2026, 5, 12)},
        {Datum::Aus(2026, 7, 1, 18, 0), juni1, tag(2026, 6, 5), tag(2026, 7, 1)},
    };
    for (const auto& f : faelle) {
        const O e = Kalenderregeln::KoerziereEnde(f.Ende, f.Start, f.Spaeteste);
        // Stops here on a mismatch, because the tick comparison below reads both optionals.
        ASSERT_EQ(e.has_value(), f.Erwartet.has_value());
        if (e) {
            EXPECT_EQ(e->Ticks(), f.Erwartet->Ticks());
        }
    }
}

TEST(KalenderregelnTest, UeberlaufWirdGemeldetNichtGeworfen) {
    Meldungen m;
    Kalenderregeln::MeldeUeberlauf("Das Muster hat mehr als 32 Teile; gezeigt werden die ersten 32.");
    // Without a text the report carries the default message of the exception.
    Kalenderregeln::MeldeUeberlauf(std::nullopt);
    EXPECT_EQ(m.Texte, (std::vector<std::string>{"Das Muster hat mehr als 32 Teile; gezeigt werden die ersten 32.",
                                                 "Operation is not valid due to the current state of the object."}));
}

TEST(KalenderregelnTest, HeuteAusDerUhrUndBeiKaputterUhrVomSystem) {
    // The hand clock converts its UTC time to local time, so the expected day depends on this
    // zone: 23:30 UTC is already 1 January in Zurich.
    test::Zeitzone zone("Europe/Zurich");
    test::Kalenderuhr uhr;
    uhr.Uhr->Stelle(plattform::DatumZeit::Aus(2026, 12, 31, 23, 30));  // 00:30 in Zurich
    EXPECT_EQ(Kalenderdienst::Heute(), tag(2027, 1, 1));
    EXPECT_EQ(Kalenderdienst::Heute().Art(), Datumsart::Lokal);

    Meldungen m;
    // From here reading the clock throws; today must then come from the system date, with the
    // failure reported once instead of thrown.
    uhr.Uhr->Kaputt = true;
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    // localtime_r need not read TZ itself; `Zeitzone` has already called tzset.
    localtime_r(&jetzt, &lokal);
    const Datum heute = Kalenderdienst::Heute();
    EXPECT_EQ(heute, tag(lokal.tm_year + 1900, lokal.tm_mon + 1, lokal.tm_mday));
    EXPECT_EQ(m.Texte, std::vector<std::string>{"Die Uhr steht."});
}

}  // namespace
}  // namespace orvane::ui
