#include "ui/kern/Dispatcher.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "plattform/Fehler.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/DispatcherTimer.h"
#include "ui/kern/Systemuhr.h"
#include "tests/attrappen/Fehlermeldung.h"

namespace orvane::ui {
namespace {

// A clock the test moves by hand; it records what the dispatcher armed.
struct TestUhr : Uhr {
    std::int64_t Zeit = 1000;
    std::vector<std::int64_t> Gestellt;
    std::int64_t Jetzt() override { return Zeit; }
    void WeckeUm(std::int64_t faellig, Dispatcher&) override { Gestellt.push_back(faellig); }
    void Loese(Dispatcher&) override {}
};

using attrappen::Meldung;

TEST(DispatcherTest, HoeherePrioritaetZuerstSonstReihenfolge) {
    auto d = Dispatcher::ErzeugeFrei(std::make_shared<TestUhr>(), 1024, 16);
    std::string lauf;
    for (char c : {'a', 'b', 'c'}) d->Post(DispatcherPrioritaet::Hintergrund, [&, c] { lauf += c; });
    d->Post(DispatcherPrioritaet::Rendern, [&] { lauf += 'r'; });
    d->Post(DispatcherPrioritaet::Eingabe, [&] { lauf += 'E'; });
    EXPECT_EQ(d->Abarbeiten(DispatcherPrioritaet::Layout), 1u);
    EXPECT_EQ(lauf, "E");
    EXPECT_EQ(d->Anzahl(), 4u);
    EXPECT_EQ(d->Abarbeiten(), 4u);
    EXPECT_EQ(lauf, "Erabc");
}

TEST(DispatcherTest, WeckereignisNurBeiLeererSchlangeOderFremdemThread) {
    auto d = Dispatcher::ErzeugeFrei(std::make_shared<TestUhr>(), 1024, 16);
    d->Post(DispatcherPrioritaet::Normal, [] {});
    EXPECT_TRUE(d->NimmWecken());
    d->Post(DispatcherPrioritaet::Normal, [] {});
    EXPECT_FALSE(d->NimmWecken());
    std::thread([&] { d->Post(DispatcherPrioritaet::Normal, [] {}); }).join();
    EXPECT_TRUE(d->NimmWecken());
}

TEST(DispatcherTest, VolleSchlangeUndKontextUeberlauf) {
    auto d = Dispatcher::ErzeugeFrei(std::make_shared<TestUhr>(), Dispatcher::StandardSchlangenGrenze, 16);
    for (std::size_t i = 0; i < Dispatcher::StandardSchlangenGrenze; ++i) d->Post(DispatcherPrioritaet::Hintergrund, [] {});
    EXPECT_EQ(Meldung([&] { d->Post(DispatcherPrioritaet::Normal, [] {}); }), "Mehr als 1048576 Arbeiten eingereiht.");
    std::vector<std::string> gemeldet;
    auto h = MacheRueckruf<void(const void*, UnbehandelteAusnahmeEventArgs&)>(
        [&](const void*, UnbehandelteAusnahmeEventArgs& a) { gemeldet.push_back(Meldung([&] { std::rethrow_exception(a.Ausnahme); })); });
    Anwendung::FuegeUnhandledExceptionHinzu(h);
    auto nichts = MacheRueckruf<void(const std::shared_ptr<void>&)>([](const std::shared_ptr<void>&) {});
    EXPECT_FALSE(d->Kontext()->Post(nichts, nullptr));
    EXPECT_FALSE(d->Kontext()->Post(nichts, nullptr));
    ASSERT_EQ(gemeldet.size(), 1u);
    EXPECT_EQ(gemeldet[0], "Mehr als 1048576 Arbeiten eingereiht; weitere Lieferungen werden verworfen.");
    EXPECT_EQ(d->Abarbeiten(DispatcherPrioritaet::Hintergrund), Dispatcher::StandardSchlangenGrenze);
    Anwendung::EntferneUnhandledException(h);
}

TEST(DispatcherTest, FalscheArgumenteUndFremderThread) {
    auto d = Dispatcher::ErzeugeFrei(std::make_shared<TestUhr>(), 16, 16);
    EXPECT_THROW(d->Post(DispatcherPrioritaet::Normal, std::function<void()>{}), plattform::ArgumentFehler);
    EXPECT_EQ(Meldung([&] { d->Post(static_cast<DispatcherPrioritaet>(5), [] {}); }), "Unbekannter Vorrang.");
    std::string fremd;
    std::thread([&] { fremd = Meldung([&] { d->Abarbeiten(); }); }).join();
    EXPECT_EQ(fremd.rfind("Der Dispatcher gehört Thread ", 0), 0u) << fremd;
    EXPECT_NE(fremd.find(" darf ihn nicht abarbeiten."), std::string::npos);
}

TEST(DispatcherTest, ErzeugeEinmalProThreadUndBeenden) {
    std::thread([] {
        auto d = Dispatcher::Erzeuge(std::make_shared<TestUhr>());
        EXPECT_EQ(Dispatcher::Aktuell(), d);
        EXPECT_EQ(DispatcherKontext::Aktuell(), d->Kontext());
        EXPECT_EQ(Meldung([] { Dispatcher::Erzeuge(); }), "Dieser Thread hat schon einen Dispatcher.");
        d->Dispose();
        d->Dispose();
        EXPECT_EQ(Dispatcher::Aktuell(), nullptr);
        EXPECT_EQ(DispatcherKontext::Aktuell(), nullptr);
        EXPECT_EQ(Meldung([&] { d->Post(DispatcherPrioritaet::Normal, [] {}); }), "Der Dispatcher ist beendet.");
    }).join();
}

TEST(DispatcherTest, InvokeLaeuftAufDemBesitzerUndTraegtFehlerZurueck) {
    auto d = Dispatcher::ErzeugeFrei(std::make_shared<TestUhr>(), 16, 16);
    int lief = 0;
    d->Invoke([&] { ++lief; });  // inline on the owner
    EXPECT_EQ(lief, 1);
    std::string fehler;
    std::atomic<bool> fertig{false};
    std::thread rufer([&] {
        d->Invoke([&] { ++lief; });
        fehler = Meldung([&] { d->Invoke([] { throw plattform::FormatFehler("kaputt"); }); });
        fertig = true;
    });
    while (!fertig) d->Abarbeiten();
    rufer.join();
    EXPECT_EQ(lief, 2);
    EXPECT_EQ(fehler, "kaputt");
}

// A waiting Invoke caller is released when the dispatcher ends: by Dispose, and also when the
// owning thread ends without one.
TEST(DispatcherTest, EndeGibtWartendeInvokeFrei) {
    for (bool mitDispose : {true, false}) {
        std::shared_ptr<Dispatcher> d;
        std::atomic<bool> bereit{false}, weiter{false};
        std::thread besitzer([&] {
            d = Dispatcher::Erzeuge(std::make_shared<TestUhr>());
            bereit = true;
            while (!weiter || d->Anzahl() == 0) std::this_thread::yield();
            if (mitDispose) d->Dispose();
        });
        while (!bereit) std::this_thread::yield();
        weiter = true;
        const std::string m = Meldung([&] { d->Invoke([] {}); });
        besitzer.join();
        EXPECT_EQ(m, "Der Dispatcher wurde beendet, bevor die Arbeit lief.") << mitDispose;
        EXPECT_TRUE(d->Beendet());
    }
}

TEST(DispatcherTest, FehlerInDerArbeitGehtAnDieAnwendung) {
    auto d = Dispatcher::ErzeugeFrei(std::make_shared<TestUhr>(), 16, 16);
    int gemeldet = 0;
    bool behandeln = true;
    auto h = MacheRueckruf<void(const void*, UnbehandelteAusnahmeEventArgs&)>(
        [&](const void*, UnbehandelteAusnahmeEventArgs& a) { ++gemeldet; a.Handled = behandeln; });
    Anwendung::FuegeUnhandledExceptionHinzu(h);
    int danach = 0;
    d->Post(DispatcherPrioritaet::Normal, [] { throw plattform::FormatFehler("x"); });
    d->Post(DispatcherPrioritaet::Normal, [&] { ++danach; });
    EXPECT_EQ(d->Abarbeiten(), 2u);
    behandeln = false;
    d->Post(DispatcherPrioritaet::Normal, [] { throw plattform::FormatFehler("y"); });
    d->Post(DispatcherPrioritaet::Normal, [&] { ++danach; });
    EXPECT_THROW(d->Abarbeiten(), plattform::FormatFehler);
    EXPECT_EQ(gemeldet, 2);
    EXPECT_EQ(d->Abarbeiten(), 1u);
    EXPECT_EQ(danach, 2);
    Anwendung::EntferneUnhandledException(h);
}

TEST(DispatcherTest, ZeitgeberMitGleicherFaelligkeitInPlanungsreihenfolge) {
    auto uhr = std::make_shared<TestUhr>();
    auto d = Dispatcher::ErzeugeFrei(uhr, 1024, 2);
    std::string lauf;
    std::vector<std::shared_ptr<DispatcherTimer>> timer;
    for (char c : {'a', 'b'}) {
        auto t = std::make_shared<DispatcherTimer>(d);
        t->SetzeInterval(0);
        t->FuegeTickHinzu(MacheRueckruf<void(DispatcherTimer&)>([&, c](DispatcherTimer&) { lauf += c; }));
        t->Start();
        timer.push_back(t);
    }
    auto dritter = std::make_shared<DispatcherTimer>(d);
    EXPECT_EQ(Meldung([&] { dritter->Start(); }), "Mehr als 2 Timer laufen gleichzeitig; ein weiterer startet nicht.");
    d->Abarbeiten();
    d->Abarbeiten();
    EXPECT_EQ(lauf, "abab");  // interval 0 ticks in every pass
    // Stopping after the tick was queued drops that tick.
    timer[0]->SetzeInterval(1);  // 100 ns counts as 1 ms
    uhr->Zeit += 1;
    d->Post(DispatcherPrioritaet::Eingabe, [&] { timer[0]->Stop(); });
    lauf.clear();
    d->Abarbeiten();
    EXPECT_EQ(lauf, "b");
    EXPECT_FALSE(timer[0]->IsEnabled());
    EXPECT_EQ(Meldung([&] { timer[0]->SetzeInterval(-1); }),
              "Das Intervall muss zwischen 0 und 2147483647 Millisekunden liegen.");
}

TEST(DispatcherTest, WeckPruefungReihtEinePruefungEin) {
    auto uhr = std::make_shared<TestUhr>();
    auto d = Dispatcher::ErzeugeFrei(uhr, 1024, 16);
    auto t = std::make_shared<DispatcherTimer>(d, DispatcherPrioritaet::Rendern);
    int ticks = 0;
    t->FuegeTickHinzu(MacheRueckruf<void(DispatcherTimer&)>([&](DispatcherTimer&) { ++ticks; }));
    t->SetzeInterval(50 * 10'000);
    t->Start();
    ASSERT_FALSE(uhr->Gestellt.empty());
    EXPECT_EQ(uhr->Gestellt.back(), 1050);
    uhr->Zeit = 1050;
    d->NimmWecken();
    d->WeckePruefung();
    d->WeckePruefung();  // only one check is queued
    EXPECT_EQ(d->Anzahl(), 1u);
    EXPECT_TRUE(d->NimmWecken());
    EXPECT_EQ(d->Abarbeiten(), 2u);  // the check and the tick
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(uhr->Gestellt.back(), 1100);
}

TEST(DispatcherTest, EchterZeitgeberWecktDenPollendenThread) {
    auto d = Dispatcher::ErzeugeFrei(std::make_shared<Systemuhr>(), 1024, 16);
    auto t = std::make_shared<DispatcherTimer>(d);
    int ticks = 0;
    t->FuegeTickHinzu(MacheRueckruf<void(DispatcherTimer&)>([&](DispatcherTimer& s) { ++ticks; s.Stop(); }));
    t->SetzeInterval(100 * 10'000);
    const auto anfang = Systemuhr::Monoton();
    t->Start();
    while (ticks == 0) {
        pollfd p{.fd = d->WeckDatei(), .events = POLLIN, .revents = 0};
        ASSERT_EQ(::poll(&p, 1, 5000), 1);
        d->NimmWecken();
        d->Abarbeiten();
    }
    EXPECT_GE(Systemuhr::Monoton() - anfang, 100);
    d->Dispose();
}

// Many timers, some stopped again: the rest tick in order of due time, then start order.
TEST(DispatcherTest, ZeitgeberHeapOrdnetNachFaelligkeit) {
    auto uhr = std::make_shared<TestUhr>();
    auto d = Dispatcher::ErzeugeFrei(uhr, 4096, 1000);
    std::vector<std::shared_ptr<DispatcherTimer>> timer;
    std::vector<std::pair<int, int>> erwartet;  // (interval, start order)
    std::vector<int> lauf;
    unsigned zufall = 12345;
    for (int i = 0; i < 300; ++i) {
        zufall = zufall * 1103515245u + 12345u;
        const int ms = static_cast<int>((zufall >> 16) % 40) + 1;
        auto t = std::make_shared<DispatcherTimer>(d);
        t->SetzeInterval(static_cast<std::int64_t>(ms) * 10'000);
        t->FuegeTickHinzu(MacheRueckruf<void(DispatcherTimer&)>([&lauf, i](DispatcherTimer& s) {
            lauf.push_back(i);
            s.Stop();
        }));
        t->Start();
        timer.push_back(t);
        erwartet.emplace_back(ms, i);
    }
    for (int i = 0; i < 300; i += 3) timer[static_cast<std::size_t>(i)]->Stop();
    std::erase_if(erwartet, [](const auto& e) { return e.second % 3 == 0; });
    std::sort(erwartet.begin(), erwartet.end());
    uhr->Zeit += 100;
    d->Abarbeiten();
    ASSERT_EQ(lauf.size(), erwartet.size());
    for (std::size_t i = 0; i < lauf.size(); ++i) EXPECT_EQ(lauf[i], erwartet[i].second) << i;
    EXPECT_EQ(uhr->Gestellt.back(), Uhr::NichtsGestellt);
}

// The clock's worker may be running a wake-up check while the dispatcher ends; ending waits for
// it, so no check touches a freed dispatcher (the sanitizer build would see one).
TEST(DispatcherTest, EndeWartetAufLaufendeWeckPruefung) {
    auto uhr = std::make_shared<Systemuhr>();
    for (int i = 0; i < 200; ++i) {
        auto d = Dispatcher::ErzeugeFrei(uhr, 1024, 16);
        auto t = std::make_shared<DispatcherTimer>(d);
        t->Start();  // due at once: the worker's check races the end below
        if (i % 2 == 0) std::this_thread::yield();
        d->Dispose();
        EXPECT_FALSE(t->IsEnabled());
    }
}

}  // namespace
}  // namespace orvane::ui
