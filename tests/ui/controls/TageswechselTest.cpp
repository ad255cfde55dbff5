#include "ui/controls/Tageswechsel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/ui/controls/Kalenderhilfen.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui {
namespace {

using attrappen::Meldung;
using plattform::DatumZeit;

constexpr std::int64_t Sekunde = 10'000'000;
constexpr std::int64_t Stunde = 3600 * Sekunde;

struct Kalender final : ITageswechselZiel {
    int Geprueft = 0;
    bool Wirft = false;
    void PruefeHeute() override {
        ++Geprueft;
        if (Wirft) throw plattform::FormatFehler("Kalender kaputt");
    }
};

TEST(TageswechselTest, SpanneBisNachMitternacht) {
    struct Fall {
        const char* Zone;
        DatumZeit Jetzt;
        std::int64_t Spanne;
    };
    const Fall faelle[] = {
        // Half a second before midnight: midnight plus one second.
        {"Europe/Zurich", DatumZeit::Aus(2026, 12, 28, 23, 59, 59, 5'000'000, 60), 15'000'000},
        {"Europe/Zurich", DatumZeit::Aus(2026, 12, 28, 12, 0, 0, 0, 60), 12 * Stunde + Sekunde},
        // Midnight of 6 September 2026 does not exist in Santiago: the clocks jump to 01:00.
        {"America/Santiago", DatumZeit::Aus(2026, 9, 5, 23, 0, 0, 0, -240), Stunde + Sekunde},
        // The night the clocks go back from 24:00 to 23:00 lasts an hour longer.
        {"America/Santiago", DatumZeit::Aus(2026, 4, 4, 22, 30, 0, 0, -180), 2 * Stunde + 30 * 60 * Sekunde + Sekunde},
        {"UTC", DatumZeit::Aus(9999, 12, 31, 12, 0), 12 * Stunde + Sekunde},
    };
    test::Kalenderuhr uhr;
    for (const auto& f : faelle) {
        test::Zeitzone zone(f.Zone);
        uhr.Uhr->Stelle(f.Jetzt);
        EXPECT_EQ(Tageswechsel::BisNaechsteMitternacht(), f.Spanne) << f.Zone << " " << f.Jetzt.Iso();
    }
    {
        // The wake-up after the gap is one second past 01:00 on the new day's local clock.
        test::Zeitzone zone("America/Santiago");
        uhr.Uhr->Stelle(DatumZeit::Aus(2026, 9, 5, 23, 0, 0, 0, -240));
        const auto wach = DatumZeit::AusUtcTicks(uhr.Uhr->UtcTicks + Tageswechsel::BisNaechsteMitternacht()).Lokal();
        EXPECT_EQ(wach.Iso(), "2026-09-06T01:00:01-03:00");
    }
    uhr.Uhr->Kaputt = true;
    EXPECT_EQ(Tageswechsel::BisNaechsteMitternacht(), Stunde);
}

// Runs `f` on a fresh UI thread with a recording dispatcher clock.
template <class F>
void AufUiFaden(F&& f) {
    std::thread([&] {
        auto uhr = std::make_shared<test::Weckeruhr>();
        auto d = Dispatcher::Erzeuge(uhr);
        f(*d, *uhr);
        d->Dispose();
    }).join();
}

void Feuere(Dispatcher& d, test::Weckeruhr& uhr) {
    uhr.Zeit = uhr.Gestellt.back();
    d.WeckePruefung();
    d.Abarbeiten();
}

TEST(TageswechselTest, EinTimerJeFadenBisDerLetzteKalenderGeht) {
    test::Zeitzone zone("Europe/Zurich");
    test::Kalenderuhr kalenderuhr;
    kalenderuhr.Uhr->Stelle(DatumZeit::Aus(2026, 12, 28, 23, 0, 0, 0, 60));
    AufUiFaden([](Dispatcher& d, test::Weckeruhr& uhr) {
        auto eins = std::make_shared<Kalender>(), zwei = std::make_shared<Kalender>();
        Tageswechsel::Melde(eins);
        Tageswechsel::Melde(eins);  // kept once
        Tageswechsel::Melde(zwei);
        ASSERT_FALSE(uhr.Gestellt.empty());
        EXPECT_EQ(uhr.Gestellt.back(), uhr.Zeit + 3'601'000);  // milliseconds to one second past midnight

        Feuere(d, uhr);
        EXPECT_EQ(eins->Geprueft, 1);
        EXPECT_EQ(zwei->Geprueft, 1);
        EXPECT_EQ(uhr.Gestellt.back(), uhr.Zeit + 3'601'000);  // planned anew

        eins.reset();
        Feuere(d, uhr);
        EXPECT_EQ(zwei->Geprueft, 2);

        // The last calendar is released: the next tick stops the timer and retires the entry.
        zwei.reset();
        Feuere(d, uhr);
        EXPECT_EQ(uhr.Gestellt.back(), Uhr::NichtsGestellt);

        // A new registration starts a new entry with a running timer.
        auto drei = std::make_shared<Kalender>();
        Tageswechsel::Melde(drei);
        ASSERT_NE(uhr.Gestellt.back(), Uhr::NichtsGestellt);
        Feuere(d, uhr);
        EXPECT_EQ(drei->Geprueft, 1);
    });
}

TEST(TageswechselTest, FehlerEinesKalendersHaeltDieAnderenNichtAuf) {
    test::Kalenderuhr kalenderuhr;
    kalenderuhr.Uhr->Stelle(DatumZeit::Aus(2026, 12, 28, 12, 0));
    test::Meldungen gemeldet;
    AufUiFaden([](Dispatcher& d, test::Weckeruhr& uhr) {
        auto gut = std::make_shared<Kalender>(), kaputt = std::make_shared<Kalender>();
        kaputt->Wirft = true;
        Tageswechsel::Melde(gut);
        Tageswechsel::Melde(kaputt);  // served first: the walk runs from the last to the first
        Feuere(d, uhr);
        EXPECT_EQ(kaputt->Geprueft, 1);
        EXPECT_EQ(gut->Geprueft, 1);
        EXPECT_NE(uhr.Gestellt.back(), Uhr::NichtsGestellt);
    });
    EXPECT_EQ(gemeldet.Texte, std::vector<std::string>{"Kalender kaputt"});
}

// A registration on one thread retires another thread's entry whose calendars are all gone.
TEST(TageswechselTest, FremdeLeereEintraegeWerdenBeimMeldenAufgeraeumt) {
    test::Kalenderuhr kalenderuhr;
    kalenderuhr.Uhr->Stelle(DatumZeit::Aus(2026, 12, 28, 12, 0));
    std::latch verlassen(1), aufgeraeumt(1);
    std::atomic<std::int64_t> zuletztGestellt{0};
    std::thread a([&] {
        auto uhr = std::make_shared<test::Weckeruhr>();
        auto d = Dispatcher::Erzeuge(uhr);
        auto k = std::make_shared<Kalender>();
        Tageswechsel::Melde(k);
        k.reset();
        verlassen.count_down();
        aufgeraeumt.wait();
        zuletztGestellt = uhr->Gestellt.back();
        d->Dispose();
    });
    verlassen.wait();
    AufUiFaden([](Dispatcher&, test::Weckeruhr&) { Tageswechsel::Melde(std::make_shared<Kalender>()); });
    aufgeraeumt.count_down();
    a.join();
    EXPECT_EQ(zuletztGestellt, Uhr::NichtsGestellt);
}

// A real calendar registers itself at its first drawing, moves its today mark at the tick after
// midnight, and once it is released the next tick stops the timer.
TEST(TageswechselTest, EchterKalenderFolgtMitternachtUndGehtMitDemLetztenTick) {
    test::Zeitzone zone("Europe/Zurich");
    test::Kalenderuhr kalenderuhr;
    kalenderuhr.Uhr->Stelle(DatumZeit::Aus(2026, 12, 28, 23, 0, 0, 0, 60));
    AufUiFaden([&](Dispatcher& d, test::Weckeruhr& uhr) {
        auto k = std::make_shared<Calendar>();
        k->SetValue(Calendar::DisplayDateProperty(), Datum::Aus(2026, 12, 1));
        k->Measure(400, 400);
        k->Arrange(0, 0, 400, 400);
        auto heute = [&] {
            for (const auto& t : k->Block(0).Tage)
                if (t->IsToday()) return t->Tag().Tag();
            return 0;
        };
        ASSERT_TRUE(uhr.Gestellt.empty());
        DrawingContext dc;
        k->Zeichne(&dc);
        ASSERT_FALSE(uhr.Gestellt.empty());
        EXPECT_EQ(heute(), 28);

        kalenderuhr.Uhr->Stelle(DatumZeit::Aus(2026, 12, 29, 0, 0, 1, 0, 60));
        Feuere(d, uhr);
        EXPECT_EQ(heute(), 29);
        EXPECT_EQ(k->HeuteName().substr(k->HeuteName().size() - 10), "29.12.2026");

        k.reset();
        Feuere(d, uhr);
        EXPECT_EQ(uhr.Gestellt.back(), Uhr::NichtsGestellt);
    });
}

TEST(TageswechselTest, OhneDispatcherNichtsUndOhneKalenderFehler) {
    auto k = std::make_shared<Kalender>();
    std::thread([&] { Tageswechsel::Melde(k); }).join();
    EXPECT_EQ(k.use_count(), 1);
    EXPECT_EQ(Meldung<plattform::ArgumentFehler>([] { Tageswechsel::Melde(nullptr); }),
              "Der Wert für „kalender“ fehlt.");
}

}  // namespace
}  // namespace orvane::ui
