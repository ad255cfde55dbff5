#include "helfer/fremdbau/Prozessfalle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

#include "helfer/fremdbau/Sandboxfalle.h"
#include "plattform/Prozess.h"
#include "plattform/ProzessListe.h"

namespace orvane::helfer {
namespace {

using namespace std::chrono_literals;

std::vector<pid_t> sleepIn(pid_t gruppe) {
    std::vector<pid_t> ids;
    for (const auto& p : plattform::ProzessListe::Alle())
        if (p.Gruppe == gruppe && p.Zustand != 'Z' && p.Name == "sleep") ids.push_back(p.Pid);
    return ids;
}

// A step that leaves a background process behind and exits; the trap must find and end it.
TEST(Prozessfalle, EndetWasDerSchrittZuruecklaesst) {
    for (std::string_view system : {"linux", "windows"}) {
        auto p = plattform::Prozess::Starte({.Programm = "sh", .Argumente = {"-c", "sleep 300 & echo los"},
                                             .AufZeile = [](std::string_view, plattform::Kanal) {}});
        auto falle = Prozessfalle::UmJob(p.Pid(), system);
        ASSERT_TRUE(p.Warte(10s));
        ASSERT_EQ(sleepIn(p.Pid()).size(), 1u) << system;
        EXPECT_EQ(falle->AllesBeendenAsync(), 1) << system;
        for (int i = 0; i < 50 && !sleepIn(p.Pid()).empty(); ++i) std::this_thread::sleep_for(20ms);
        EXPECT_TRUE(sleepIn(p.Pid()).empty()) << system;
        falle->Dispose();
    }
}

TEST(Prozessfalle, NichtsZurueckgelassenGibtNull) {
    auto p = plattform::Prozess::Starte({.Programm = "true", .AufZeile = [](std::string_view, plattform::Kanal) {}});
    auto falle = Prozessfalle::UmJob(p.Pid(), "linux");
    ASSERT_TRUE(p.Warte(10s));
    EXPECT_EQ(falle->AllesBeendenAsync(), 0);
}

TEST(Prozessfalle, PsZeilen) {
    auto aufnahme = Prozessfalle::AusPs(
        "  10     1    10 Ss\n"
        "  11    10    10 Z+\n"      // zombie
        "  12    10    10\n"         // three parts
        "  xy    10    10 S\n"       // not a number
        "  13    10    13 R+ extra\n"
        "\n");
    EXPECT_EQ(aufnahme, (Prozessfalle::Momentaufnahme{{10, 1, 10}, {13, 10, 13}}));
}

TEST(Prozessfalle, NachkommenOhneWurzelnUndKleineIds) {
    Prozessfalle::Momentaufnahme a{{100, 1, 100}, {101, 100, 100}, {102, 101, 102}, {1, 100, 100}, {103, 1, 103}};
    EXPECT_EQ(Prozessfalle::Nachkommen(a, {100}), (std::set<std::int32_t>{101, 102}));
}

// Scripted snapshots, so no real process is ever signalled: ids reused by another process, the
// helper itself and ids 0 and 1 are no targets.
TEST(Prozessfalle, ZieleUebergehenWiederverwendeteIdsUndDenHelfer) {
    const std::int32_t wurzel = 400000, kind = 400001, fremd = 400002;
    const std::int32_t selbst = static_cast<std::int32_t>(::getpid());
    Prozessfalle falle(wurzel, nullptr);
    falle.AllesBeendenAsync();  // stops the real watcher; the seams drive the rest
    auto t0 = std::chrono::system_clock::time_point(1000s);
    Prozessfalle::Momentaufnahme jetzt{{kind, wurzel, kind}, {fremd, wurzel, fremd}};
    std::map<std::int32_t, Prozessfalle::Zeitpunkt> zeiten{{kind, t0}, {fremd, t0}};
    falle.Aufnehmen = [&] { return jetzt; };
    falle.StartzeitVon = [&](std::int32_t id) -> std::optional<Prozessfalle::Zeitpunkt> {
        auto it = zeiten.find(id);
        if (it == zeiten.end()) return std::nullopt;
        return it->second;
    };
    falle.Beobachte();
    EXPECT_EQ(falle.Bekannte().size(), 2u);

    // `fremd` exits and its id goes to an unrelated process; the helper and ids 0 and 1 appear in
    // the step's group.
    zeiten[fremd] = t0 + 5s;
    jetzt = {{kind, 1, kind}, {fremd, 1, fremd}, {selbst, wurzel, wurzel}, {1, wurzel, wurzel}, {0, wurzel, wurzel}};
    auto [ziele, gruppe] = falle.Ziele();
    EXPECT_EQ(ziele, (std::set<std::int32_t>{kind}));
    EXPECT_TRUE(gruppe);
}

TEST(Sandboxfalle, AusserhalbVonMacosNichts) {
    EXPECT_EQ(Sandboxfalle::AllesBeendenAsync("windows", "/", {}), std::make_pair(0, 0));
    EXPECT_EQ(Sandboxfalle::AllesBeendenAsync("linux", "/", {}), std::make_pair(0, 0));
}

}  // namespace
}  // namespace orvane::helfer
