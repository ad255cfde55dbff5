// Supervision end to end: the real helper as the supervised program, its real local interface,
// the stand-in service with signed zip packages, real files and processes; only the round's time
// is stepped by hand.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>

#include "modell/ModellJson.h"
#include "plattform/HttpDienst.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/KleinePlatte.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/Rechtebestand.h"
#include "tests/attrappen/ZweitesKonto.h"
#include "tests/waechter/Fassungsbau.h"
#include "waechter/HelferZustand.h"
#include "waechter/Kindprozess.h"
#include "waechter/Lager.h"
#include "waechter/WaechterAufsicht.h"
#include "waechter/WaechterDienst.h"

namespace orvane::waechter {

namespace {

namespace fs = std::filesystem;
using attrappen::DienstAttrappe;
using attrappen::TempOrdner;
using plattform::DatumZeit;
using namespace std::chrono_literals;

using orvane::attrappen::FreierPort;

// Polls in real time, independent of the stepped round time. The condition runs about every 50 ms
// and must bear repeated calls. It is asked once more after the deadline, so a change during the
// last sleep still counts.
template <class F>
bool Bis(F&& bedingung, std::chrono::seconds frist = 20s) {
    auto ende = std::chrono::steady_clock::now() + frist;
    while (std::chrono::steady_clock::now() < ende) {
        if (bedingung()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return bedingung();
}

struct Ziel {
    std::mutex Mutex;
    std::optional<modell::FassungsAuftrag> Auftrag;
};

}  // namespace

// One story in stepped time: start, kill and restart, a healthy switch, then a switch that crashes
// and falls back. Each part builds on the state and the times of the one before, so the parts
// cannot be reordered or run alone.
TEST(Aufsicht, KeepsTheHelperRunningSwitchesOnProbationAndFallsBack) {
    TempOrdner ort;
    DienstAttrappe dienst;
    auto port = FreierPort();
    // The real helper reads this file through XDG_CONFIG_HOME, set on the child process below. Its
    // port must be the one HelferZustand asks, or the supervisor would never get an answer.
    ort.Schreibe("config/Orvane/Steuerhof/steuerhof.json",
                 R"({"dienst":")" + dienst.Adresse() + R"(","schluessel":"k","rechner":"pc1","port":)" +
                     std::to_string(port) + "}");
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})"));
    dienst.Antworte("POST", "/api/fassung/bericht", DienstAttrappe::Antwort::Leer(200));
    Ziel ziel;
    dienst.AntworteMit("GET", "/api/fassung", [&](const DienstAttrappe::Anfrage&) {
        std::lock_guard sperre(ziel.Mutex);
        if (!ziel.Auftrag) return DienstAttrappe::Antwort::Leer(204);
        return DienstAttrappe::Antwort::Json(modell::ModellJson::Schreibe(*ziel.Auftrag));
    });

    // Both good releases carry the same helper program, so the text of the second program is what
    // tells which release has been activated.
    auto helfer = TempOrdner::Lies(orvane::orte::HelferProgramm);
    auto p1 = test::Paket(ort, "p1", {{"orvane-steuerhof-helfer", helfer}, {"orvane-steuerhof-mcp", "mcp 1"}});
    auto p2 = test::Paket(ort, "p2", {{"orvane-steuerhof-helfer", helfer}, {"orvane-steuerhof-mcp", "mcp 2"}});
    auto p3 = test::Paket(ort, "p3", {{"orvane-steuerhof-helfer", "#!/bin/sh\necho kaputt\nexit 3\n"},
                                      {"orvane-steuerhof-mcp", "mcp 3"}});
    // The first release needs no download address: it is taken in from the local package before
    // the supervision begins.
    dienst.Antworte("GET", "/dateien/p2", DienstAttrappe::Antwort::Text(TempOrdner::Lies(p2)));
    dienst.Antworte("GET", "/dateien/p3", DienstAttrappe::Antwort::Text(TempOrdner::Lies(p3)));

    auto daten = ort / "daten";
    Lager lager(daten, "linux-x64", test::OeffentlichSchluessel());
    WaechterDienst kunde(dienst.Adresse(), "k");
    ASSERT_EQ(test::Erstfassung(lager, p1, kunde), std::nullopt);

    // The helper receives this process's pid and the path "auslaufen"; the supervisor below gets
    // the same path, and the two must agree. The environment points configuration and data into
    // the test folder, so the account's own settings stay out of play.
    Kindprozess kind(daten / "helfer.log", "Helfer",
                     {"--waechter", std::to_string(::getpid()), "--auslauf", (daten / "auslaufen").string()}, false,
                     {{"XDG_CONFIG_HOME", (ort / "config").string()}, {"XDG_DATA_HOME", (ort / "xdg").string()}},
                     true);
    HelferZustand zustand(port);
    auto teile = WaechterAufsicht::Erzeuge(lager, kind, zustand, kunde, "pc1", nullptr, std::nullopt,
                                           daten / "auslaufen");
    auto& aufsicht = *teile.Aufsicht;
    // True only when the helper answers and also says that it reached the service. No answer, or
    // an answer without that field, counts as not reached.
    auto erreicht = [&] {
        auto meldung = zustand.ZustandAsync({});
        return meldung && meldung->QuelleErreicht == true;
    };
    auto berichte = [&] { return dienst.Anfragen("POST", "/api/fassung/bericht"); };

    // All rounds take their time from this fixed moment. Minutes of pause or probation therefore
    // pass at once, while processes and requests still need real waiting through Bis.
    auto t = DatumZeit::Aus(2026, 12, 19, 12);
    // The first round starts the helper and reports.
    EXPECT_EQ(aufsicht.RundeAsync(t, {}), Rundenende::Weiter);
    ASSERT_TRUE(kind.Laeuft());
    ASSERT_TRUE(Bis(erreicht)) << kind.Protokoll(20);
    EXPECT_EQ(berichte().size(), 1u);

    // Killed, it comes back only 30 s after the previous start.
    ::kill(*kind.Pid(), SIGKILL);
    // The process ends asynchronously after the signal; without this wait the next round could
    // still find it running.
    ASSERT_TRUE(Bis([&] { return !kind.Laeuft(); }));
    // The pause counts from the start at t, not from the kill: at 10 s nothing may start, at 30 s
    // it must.
    aufsicht.RundeAsync(t + 10s, {});
    EXPECT_FALSE(kind.Laeuft());
    aufsicht.RundeAsync(t + 30s, {});
    EXPECT_TRUE(kind.Laeuft());
    ASSERT_TRUE(Bis(erreicht));

    // A new release: switched on probation, healthy after 10 minutes of answers.
    {
        // The lock has to be released before the round begins: the round asks the service, whose
        // answer takes the same mutex.
        std::lock_guard sperre(ziel.Mutex);
        ziel.Auftrag = test::Auftrag("1.0.0.2", p2, "linux-x64", "dateien/p2");
    }
    auto ts = t + 90s;
    aufsicht.RundeAsync(ts, {});
    EXPECT_EQ(aufsicht.Meldung(), "Umgeschaltet von 1.0.0.1 auf 1.0.0.2, Probe läuft.");
    EXPECT_EQ(lager.LiesStand().Probe->Fassung, "1.0.0.2");
    // The fixed copy, not just the stored state, must already come from the new release.
    EXPECT_EQ(TempOrdner::Lies(lager.Programm("orvane-steuerhof-mcp")), "mcp 2");
    // The downloaded package is of no use once the release has been taken in, and must be gone
    // after the switch.
    EXPECT_FALSE(fs::exists(daten / "laden-1.0.0.2.paket"));
    // The next rounds judge the helper by its answers, so it must really be answering before the
    // time is stepped on.
    ASSERT_TRUE(Bis(erreicht));
    // Halfway through the probation the release is still on trial; the round at 10 minutes ends
    // it.
    aufsicht.RundeAsync(ts + 5min, {});
    EXPECT_TRUE(lager.LiesStand().Probe);
    aufsicht.RundeAsync(ts + 10min, {});
    EXPECT_EQ(aufsicht.Meldung(), "Fassung 1.0.0.2 ist gesund.");
    EXPECT_FALSE(lager.LiesStand().Probe);

    // A release whose helper exits with 3: the third crash falls back and blocks it.
    {
        std::lock_guard sperre(ziel.Mutex);
        ziel.Auftrag = test::Auftrag("1.0.0.3", p3, "linux-x64", "dateien/p3");
    }
    auto t3 = ts + 11min;
    aufsicht.RundeAsync(t3, {});
    EXPECT_EQ(aufsicht.Meldung(), "Umgeschaltet von 1.0.0.2 auf 1.0.0.3, Probe läuft.");
    // The switch at t3 is the first start. Pass 1 steps to 20 s and 30 s, pass 2 to 50 s and 60 s,
    // pass 3 to 80 s and 90 s. The earlier round of each pair falls within the 30 s pause, the
    // later one may start the helper again, and together they may add just one crash.
    for (int runde = 1; runde <= 3; ++runde) {
        ASSERT_TRUE(Bis([&] { return !kind.Laeuft(); }));
        // Rounds inside the restart pause count no further crash.
        aufsicht.RundeAsync(t3 + runde * 30s - 10s, {});
        aufsicht.RundeAsync(t3 + runde * 30s, {});
        // After the third crash the fallback has ended the probation, so there is no Probe left to
        // read.
        if (runde < 3) {
            EXPECT_EQ(lager.LiesStand().Probe->Abstuerze, runde);
        }
    }
    EXPECT_EQ(aufsicht.Meldung(), "Rückfall von 1.0.0.3 auf 1.0.0.2: Helfer 3-mal abgestürzt.");
    auto stand = lager.LiesStand();
    EXPECT_EQ(stand.Aktiv, "1.0.0.2");
    EXPECT_FALSE(stand.Probe);
    EXPECT_EQ(*stand.Gesperrt, std::vector<std::string>{"1.0.0.3"});
    // The newest report is the one about the fallback. It must carry the log of the failed
    // release, both the script's own output and the watchdog's line with exit code 3, so that the
    // cause can be seen from the service.
    auto letzter = modell::ModellJson::Lies<modell::FassungsBericht>(berichte().back().Inhalt);
    EXPECT_EQ(letzter.Rechner, "pc1");
    EXPECT_EQ(letzter.Meldung, aufsicht.Meldung());
    ASSERT_TRUE(letzter.Protokoll);
    EXPECT_NE(letzter.Protokoll->find("kaputt"), std::string::npos) << *letzter.Protokoll;
    EXPECT_NE(letzter.Protokoll->find("[Starter] Helfer endete mit 3."), std::string::npos);
    // The fallback round has already started the old release again; no further round is needed for
    // it.
    ASSERT_TRUE(Bis(erreicht)) << kind.Protokoll(20);
    // The blocked target is left alone.
    aufsicht.RundeAsync(t3 + 3min, {});
    EXPECT_EQ(lager.LiesStand().Aktiv, "1.0.0.2");

    aufsicht.Anhalten();
    EXPECT_FALSE(kind.Laeuft());
    auto log = TempOrdner::Lies(daten / "helfer.log");
    EXPECT_NE(log.find(" [Starter] Helfer gestartet ("), std::string::npos);
}

}  // namespace orvane::waechter

namespace orvane::waechter {

// A release download that breaks off half-way, and one that stalls until the round is cancelled:
// both refuse the release, the helper goes on running and no partial file stays behind.
TEST(Aufsicht, ADownloadCutOrStalledHalfWayLeavesNoPartialFile) {
    TempOrdner ort;
    DienstAttrappe dienst;
    DienstAttrappe helferLokal;
    helferLokal.Antworte("GET", "/zustand", DienstAttrappe::Antwort::Json(R"({"dienstErreicht":true,"baut":false})"));
    auto [p1, p2] = test::SchlafendeFassungen(ort);
    const auto bytes = TempOrdner::Lies(p2);
    const auto haelfte = bytes.size() / 2;
    // The answers are used up in order: the first attempt gets half the package and a broken
    // connection, the second gets half and then silence.
    dienst.AntworteNacheinander("GET", "/dateien/p2",
                                {DienstAttrappe::Antwort::Text(bytes).AbgebrochenNach(haelfte),
                                 DienstAttrappe::Antwort::Text(bytes).StocktNach(haelfte)});
    dienst.Antworte("GET", "/api/fassung",
                    DienstAttrappe::Antwort::Json(
                        modell::ModellJson::Schreibe(test::Auftrag("1.0.0.2", p2, "linux-x64", "dateien/p2"))));
    dienst.Antworte("POST", "/api/fassung/bericht", DienstAttrappe::Antwort::Leer(200));

    auto daten = ort / "daten";
    Lager lager(daten, "linux-x64", test::OeffentlichSchluessel());
    WaechterDienst kunde(dienst.Adresse(), "k");
    ASSERT_EQ(test::Erstfassung(lager, p1, kunde), std::nullopt);
    Kindprozess kind(daten / "helfer.log", "Helfer", {});
    HelferZustand zustand(helferLokal.Port());
    auto teile = WaechterAufsicht::Erzeuge(lager, kind, zustand, kunde, "pc1", nullptr, std::nullopt, std::nullopt);
    auto& aufsicht = *teile.Aufsicht;
    const auto teil = daten / "laden-1.0.0.2.paket.teil";
    const auto reste = [&] {
        std::vector<std::string> namen;
        for (const auto& eintrag : fs::directory_iterator(daten))
            if (eintrag.path().filename().string().starts_with("laden-")) namen.push_back(eintrag.path().filename());
        return namen;
    };
    // The state required after either failure. The checks do not abort, so the second use still
    // runs and the supervisor is stopped at the end even if one of them fails.
    const auto abgelehnt = [&] {
        EXPECT_EQ(aufsicht.Meldung(), "Paket 1.0.0.2 liess sich nicht laden.");
        EXPECT_TRUE(kind.Laeuft());
        EXPECT_EQ(lager.LiesStand().Aktiv, "1.0.0.1");
        EXPECT_EQ(reste(), std::vector<std::string>{});
    };

    auto t = DatumZeit::Aus(2026, 12, 19, 12);
    aufsicht.RundeAsync(t, {});
    abgelehnt();

    // After the failure pause the next try stalls; the watchdog's stop ends it.
    std::stop_source halt;
    // The stalled round blocks until it is cancelled, so it needs a thread of its own. The
    // cancellation may surface as an exception, which must be caught here because one leaving the
    // thread function would end the whole test program.
    std::thread runde([&] {
        try {
            aufsicht.RundeAsync(t + 31min, halt.get_token());
        } catch (const plattform::AbbruchFehler&) {
        }
    });
    // The stop must hit a transfer under way, so the test waits for the second request and the
    // partial file. This is EXPECT on purpose: an ASSERT would return with the thread not yet
    // joined, which terminates the program.
    EXPECT_TRUE(Bis([&] { return dienst.Anfragen("GET", "/dateien/p2").size() == 2 && fs::exists(teil); }));
    std::this_thread::sleep_for(300ms);  // the first half arrives, then nothing more
    halt.request_stop();
    runde.join();
    abgelehnt();
    // Still two requests: the cancelled download was not tried again within the round.
    EXPECT_EQ(dienst.Anfragen("GET", "/dateien/p2").size(), 2u);
    aufsicht.Anhalten();
}

}  // namespace orvane::waechter

namespace orvane::waechter {

// An update under umask 000 on a computer with a second account: nothing the watchdog makes lets
// that account swap the new release's helper or rewrite which release runs, and a release folder
// opened to it by hand is not started from.
TEST(Aufsicht, AnUpdateUnderALooseUmaskLeavesNothingForAnotherAccountToSwap) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    TempOrdner ort;
    // The other account must be able to pass through the test folder. Otherwise every attempt
    // below would fail at this outer folder and say nothing about the rights of the data inside.
    ASSERT_EQ(::chmod(ort.Pfad().c_str(), 0755), 0);
    DienstAttrappe dienst;
    DienstAttrappe helferLokal;
    helferLokal.Antworte("GET", "/zustand", DienstAttrappe::Antwort::Json(R"({"dienstErreicht":true,"baut":false})"));
    auto [p1, p2] = test::SchlafendeFassungen(ort);
    test::BieteAn(dienst, p2);

    // Set before the data folder is made. With umask 0 nothing is taken away from the requested
    // modes, so restrictive rights have to come from the watchdog's own calls.
    attrappen::Umaske umaske(0);
    auto daten = ort / "daten";
    Lager lager(daten, "linux-x64", test::OeffentlichSchluessel());
    WaechterDienst kunde(dienst.Adresse(), "k");
    ASSERT_EQ(test::Erstfassung(lager, p1, kunde), std::nullopt);
    Kindprozess kind(daten / "helfer.log", "Helfer", {});
    HelferZustand zustand(helferLokal.Port());
    auto teile = WaechterAufsicht::Erzeuge(lager, kind, zustand, kunde, "pc1", nullptr, std::nullopt, std::nullopt);
    auto& aufsicht = *teile.Aufsicht;
    auto t = DatumZeit::Aus(2026, 12, 19, 12);
    aufsicht.RundeAsync(t, {});
    ASSERT_EQ(aufsicht.Meldung(), "Umgeschaltet von 1.0.0.1 auf 1.0.0.2, Probe läuft.");
    ASSERT_TRUE(kind.Laeuft());
    EXPECT_EQ(attrappen::Rechtebestand::FremdSchreibbar(daten), std::vector<std::string>{});
    EXPECT_EQ(attrappen::Rechtebestand::Modus(daten / "helfer.log"), 0600u);

    const auto fassung = daten / "fassungen" / "1.0.0.2";
    const auto helfer = fassung / "orvane-steuerhof-helfer";
    // Each attempt that succeeds sets its own bit, so the code names the openings: 5 would mean 1
    // + 4, the helper and the state file could be overwritten. All six together give 63, which
    // fits into an exit code. Expected is 0.
    const int code = attrappen::ZweitesKonto::Laufe([&] {
        int geschafft = 0;
        if (::open(helfer.c_str(), O_WRONLY | O_TRUNC) >= 0) geschafft |= 1;
        // Creating a new file tests the rights of the folder rather than of a file. Whoever may
        // write in the folder could replace the helper even if the file itself is protected; the
        // same holds for the attempt beside stand.json.
        if (::open((fassung / "eigener").c_str(), O_WRONLY | O_CREAT, 0755) >= 0) geschafft |= 2;
        if (::open((daten / "stand.json").c_str(), O_WRONLY | O_TRUNC) >= 0) geschafft |= 4;
        if (::open((daten / "stand.json.neu").c_str(), O_WRONLY | O_CREAT, 0644) >= 0) geschafft |= 8;
        if (::open(lager.Programm("orvane-steuerhof-helfer").c_str(), O_WRONLY | O_TRUNC) >= 0) geschafft |= 16;
        // The log is tried for reading alone: its mode 0600 must keep even its content from the
        // other account.
        if (::open((daten / "helfer.log").c_str(), O_RDONLY) >= 0) geschafft |= 32;
        return geschafft;
    });
    EXPECT_EQ(code, 0);

    // Opened by hand, the release is not started from again.
    ASSERT_EQ(::chmod(fassung.c_str(), 0777), 0);
    // The helper has to be down, since the rights are to be seen when a start is due. The round 31
    // s after the last start lies beyond the restart pause, so nothing but the refusal keeps the
    // helper from running.
    kind.Halte();
    ::testing::internal::CaptureStderr();
    aufsicht.RundeAsync(t + 31s, {});
    const auto fehler = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(kind.Laeuft());
    // The message must name the folder and its mode in octal, so that the reader knows what to
    // correct.
    const auto befund = "„" + fassung.string() + "“ dürfen auch Gruppe oder andere ändern (Rechte 0777).";
    EXPECT_NE(fehler.find("Steuerhof-Wächter: Helfer startet nicht: " + befund), std::string::npos) << fehler;
    ASSERT_EQ(::chmod(fassung.c_str(), 0755), 0);
    aufsicht.Anhalten();
}

}  // namespace orvane::waechter

namespace orvane::waechter {

namespace {

// What a killed watchdog may leave in its data folder: packages, partial files, work folders.
std::vector<std::string> Reste(const fs::path& daten) {
    // Looks into the data folder and the release folder, one level deep each. With the error code
    // given, a folder that does not exist yields no entries instead of an exception. An example is
    // laden-1.0.0.2.paket.teil, which the first condition already catches.
    std::vector<std::string> namen;
    for (const auto& ordner : {daten, daten / "fassungen"}) {
        std::error_code fehler;
        for (const auto& eintrag : fs::directory_iterator(ordner, fehler)) {
            const auto name = eintrag.path().filename().string();
            if (name.starts_with("laden-") || name.ends_with(".teil") || name.find(".alt-") != std::string::npos)
                namen.push_back(name);
        }
    }
    return namen;
}

}  // namespace

// The watchdog's data folder on a full file system: the switch says why the package could not be
// loaded, the release state keeps every byte and nothing of the download stays; with space back
// the next try after the failure pause switches.
TEST(Aufsicht, AFullDataFolderNamesTheCauseAndKeepsTheState) {
    TempOrdner ort;
    DienstAttrappe dienst;
    DienstAttrappe helferLokal;
    helferLokal.Antworte("GET", "/zustand", DienstAttrappe::Antwort::Json(R"({"dienstErreicht":true,"baut":false})"));
    auto [p1, p2] = test::SchlafendeFassungen(ort);
    test::BieteAn(dienst, p2);
    const auto daten = ort / "daten";
    // The folder must exist beforehand, because the small file system is mounted on it.
    fs::create_directories(daten);
    // The steps collect their findings in one string instead of asserting on the spot, and the
    // whole string is compared at the end. No result means that the mount was not possible, and
    // the test is skipped.
    const auto bericht = attrappen::AufKleinerPlatte(daten, "size=256k,mode=0700", [&] {
        Lager lager(daten, "linux-x64", test::OeffentlichSchluessel());
        WaechterDienst kunde(dienst.Adresse(), "k");
        // A failed first take-in ends the run with its text, which then appears in the final
        // comparison as the reason.
        if (auto text = test::Erstfassung(lager, p1, kunde)) return *text;
        Kindprozess kind(daten / "helfer.log", "Helfer", {});
        HelferZustand zustand(helferLokal.Port());
        auto teile = WaechterAufsicht::Erzeuge(lager, kind, zustand, kunde, "pc1", nullptr, std::nullopt, std::nullopt);
        auto& aufsicht = *teile.Aufsicht;
        // The state is read before the disk is filled, as the reference for the comparison byte by
        // byte.
        const auto stand = TempOrdner::Lies(daten / "stand.json");
        attrappen::Fuelle(daten / "fueller");
        auto t = DatumZeit::Aus(2026, 12, 19, 12);
        aufsicht.RundeAsync(t, {});
        const auto meldung = aufsicht.Meldung().value_or("");
        // The system's own text for a full disk is looked up rather than written out, so the check
        // does not depend on its wording. If the message differs, it goes into the result
        // unchanged and shows up in the failed comparison.
        std::string aus = meldung.starts_with("Paket 1.0.0.2 liess sich nicht laden: ") &&
                                  meldung.find(std::strerror(ENOSPC)) != std::string::npos
                              ? "Grund genannt"
                              : meldung;
        aus += TempOrdner::Lies(daten / "stand.json") == stand ? "|gleich" : "|verändert";
        // Anything left behind lengthens the string and so breaks the comparison, with the name
        // visible.
        for (const auto& rest : Reste(daten)) aus += "|" + rest;
        fs::remove(daten / "fueller");
        aufsicht.RundeAsync(t + 31min, {});
        aus += "|" + aufsicht.Meldung().value_or("");
        aufsicht.Anhalten();
        return aus;
    });
    if (!bericht) GTEST_SKIP() << "Kein eigener Mount-Namensraum (nur als root).";
    EXPECT_EQ(*bericht, "Grund genannt|gleich|Umgeschaltet von 1.0.0.1 auf 1.0.0.2, Probe läuft.");
}

// The watchdog killed at moments spread over a whole switch, then started again with the new
// release withdrawn by the service: it runs the old release or the new one whole (every fixed
// copy is the active release's own), and no package, partial file or work folder stays.
TEST(Aufsicht, KilledDuringASwitchItRunsAWholeReleaseAfterwards) {
    TempOrdner ort;
    DienstAttrappe dienst;
    DienstAttrappe helferLokal;
    helferLokal.Antworte("GET", "/zustand", DienstAttrappe::Antwort::Json(R"({"dienstErreicht":true,"baut":false})"));
    // Programs of some megabytes, so that taking in and activating last a while.
    std::mt19937_64 zufall(145);
    // Fills up to at least 6 MiB with digits. The helper's head ends in "#", which turns the
    // digits that follow into a shell comment; the script itself exits with 0 at once.
    const auto programm = [&](const std::string& kopf) {
        std::string text = kopf;
        while (text.size() < (6u << 20)) text += std::to_string(zufall());
        return text;
    };
    auto p1 = test::Paket(ort, "p1", {{"orvane-steuerhof-helfer", programm("#!/bin/sh\nexit 0\n#")},
                                      {"orvane-steuerhof-mcp", programm("mcp 1 ")}});
    auto p2 = test::Paket(ort, "p2", {{"orvane-steuerhof-helfer", programm("#!/bin/sh\nexit 0\n#")},
                                      {"orvane-steuerhof-mcp", programm("mcp 2 ")}});
    dienst.Antworte("GET", "/dateien/p2", DienstAttrappe::Antwort::Text(TempOrdner::Lies(p2)));
    // Read by the service's handler while the test switches it, hence atomic.
    std::atomic<bool> angeboten = true;
    const auto auftrag = modell::ModellJson::Schreibe(test::Auftrag("1.0.0.2", p2, "linux-x64", "dateien/p2"));
    dienst.AntworteMit("GET", "/api/fassung", [&](const DienstAttrappe::Anfrage&) {
        return angeboten ? DienstAttrappe::Antwort::Json(auftrag) : DienstAttrappe::Antwort::Leer(204);
    });
    dienst.Antworte("POST", "/api/fassung/bericht", DienstAttrappe::Antwort::Leer(200));
    const auto t = DatumZeit::Aus(2026, 12, 19, 12);

    // One watchdog run up to the end of its first round, in a process of its own.
    const auto waechter = [&](const fs::path& daten) {
        const pid_t kind = ::fork();
        if (kind == 0) {
            Lager lager(daten, "linux-x64", test::OeffentlichSchluessel());
            WaechterDienst kunde(dienst.Adresse(), "k");
            Kindprozess helfer(daten / "helfer.log", "Helfer", {});
            HelferZustand zustand(helferLokal.Port());
            auto teile = WaechterAufsicht::Erzeuge(lager, helfer, zustand, kunde, "pc1", nullptr, std::nullopt, std::nullopt);
            teile.Aufsicht->RundeAsync(t, {});
            ::_exit(teile.Aufsicht->Meldung() == "Umgeschaltet von 1.0.0.1 auf 1.0.0.2, Probe läuft." ? 0 : 1);
        }
        return kind;
    };
    const auto eingerichtet = [&](const fs::path& daten) {
        Lager lager(daten, "linux-x64", test::OeffentlichSchluessel());
        WaechterDienst kunde(dienst.Adresse(), "k");
        return test::Erstfassung(lager, p1, kunde);
    };

    // A switch left alone, to learn how long one lasts.
    const auto ungestoert = ort / "ungestoert";
    ASSERT_EQ(eingerichtet(ungestoert), std::nullopt);
    const auto anfang = std::chrono::steady_clock::now();
    const pid_t ganz = waechter(ungestoert);
    int status = 0;
    ASSERT_EQ(::waitpid(ganz, &status, 0), ganz);
    // Without a completed switch the measured duration would be worthless, and the kill times
    // below are derived from it.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto dauer = std::chrono::steady_clock::now() - anfang;

    constexpr int Runden = 16;
    for (int runde = 0; runde < Runden; ++runde) {
        SCOPED_TRACE("Runde " + std::to_string(runde));
        // Every pass gets a fresh folder, so the traces of one kill cannot affect the next.
        const auto daten = ort / ("daten" + std::to_string(runde));
        ASSERT_EQ(eingerichtet(daten), std::nullopt);
        // The previous pass withdrew the offer; without this line there would be no switch to
        // interrupt.
        angeboten = true;
        const pid_t kind = waechter(daten);
        // Spreads the kills evenly: pass 0 kills at once, pass 8 after half the duration, pass 15
        // after 15/16 of it.
        std::this_thread::sleep_for(dauer * runde / Runden);
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);

        // Withdrawn once the first watchdog is dead. Otherwise the second one could simply carry
        // out the switch anew and cover up a half-finished state.
        angeboten = false;
        Lager lager(daten, "linux-x64", test::OeffentlichSchluessel());
        WaechterDienst kunde(dienst.Adresse(), "k");
        Kindprozess helfer(daten / "helfer.log", "Helfer", {});
        HelferZustand zustand(helferLokal.Port());
        auto teile = WaechterAufsicht::Erzeuge(lager, helfer, zustand, kunde, "pc1", nullptr, std::nullopt, std::nullopt);
        teile.Aufsicht->RundeAsync(t + 1min, {});
        const auto aktiv = lager.LiesStand().Aktiv.value_or("");
        // This must abort, because the version found here forms the paths compared below.
        ASSERT_TRUE(aktiv == "1.0.0.1" || aktiv == "1.0.0.2") << aktiv;
        // Each fixed copy is compared with the file in the active release's folder. A mix, say the
        // new helper beside the old second program, fails for one of the two names. Comparing
        // inside EXPECT_TRUE keeps megabytes of content out of the failure output.
        for (const auto* name : {"orvane-steuerhof-helfer", "orvane-steuerhof-mcp"})
            EXPECT_TRUE(TempOrdner::Lies(lager.Programm(name)) == TempOrdner::Lies(lager.Fassungen() / aktiv / name))
                << name << " ist nicht die von " << aktiv;
        EXPECT_EQ(Reste(daten), std::vector<std::string>{});
        // The helper script exits immediately, so a check whether it is running would prove
        // nothing; the log line shows that it was started from its fixed copy.
        EXPECT_NE(TempOrdner::Lies(daten / "helfer.log").find("[Starter] Helfer gestartet (" +
                                                               lager.Programm("orvane-steuerhof-helfer").string()),
                  std::string::npos);
        teile.Aufsicht->Anhalten();
    }
}

}  // namespace orvane::waechter

namespace orvane::waechter {

// A helper that no longer answers its local interface (stopped, hung) is ended and started again,
// with the reason in its log; a stop of the supervisor gives it the time the helper allows its
// order to finish (more than the 5 s of a plain stop) and says so in the log.
TEST(Aufsicht, AHelperThatNoLongerAnswersIsRestartedAndAStopLetsItFinish) {
    TempOrdner ort;
    DienstAttrappe dienst;
    DienstAttrappe helferLokal;
    std::atomic<bool> antwortet{true};
    // Silence is played by status 500: an answer arrives, but not a usable one, and that must
    // count as none.
    helferLokal.AntworteMit("GET", "/zustand", [&](const DienstAttrappe::Anfrage&) {
        if (!antwortet) return DienstAttrappe::Antwort::Leer(500);
        return DienstAttrappe::Antwort::Json(R"({"dienstErreicht":true,"baut":false})");
    });
    const auto spur = ort / "spur";
    const auto langsam = ort / "langsam";
    // The script records its pid at the start. On TERM it waits 6 s if the file "langsam" exists,
    // records "fertig" with its pid and exits with 0. A shell runs a trap only after the current
    // command has ended, so the loop sleeps in steps of 0.1 s to react promptly.
    const std::string skript = "#!/bin/sh\necho \"start $$\" >> '" + spur.string() +
                               "'\ntrap 'if [ -e \"" + langsam.string() + "\" ]; then sleep 6; fi; echo \"fertig $$\" >> \"" +
                               spur.string() + "\"; exit 0' TERM\nwhile :; do sleep 0.1; done\n";
    auto p1 = test::Paket(ort, "p1", {{"orvane-steuerhof-helfer", skript}, {"orvane-steuerhof-mcp", "mcp"}});
    auto daten = ort / "daten";
    Lager lager(daten, "linux-x64", test::OeffentlichSchluessel());
    WaechterDienst kunde(dienst.Adresse(), "k");
    ASSERT_EQ(test::Erstfassung(lager, p1, kunde), std::nullopt);
    Kindprozess kind(daten / "helfer.log", "Helfer", {});
    HelferZustand zustand(helferLokal.Port());
    auto teile = WaechterAufsicht::Erzeuge(lager, kind, zustand, kunde, "pc1", nullptr, std::nullopt, std::nullopt);
    auto& aufsicht = *teile.Aufsicht;
    // Counts the letter s: a line such as "start 4711" has one and "fertig 4711" has none, so the
    // sum is the number of starts. Before the script has written anything the file is missing and
    // the count is 0.
    auto gestartet = [&] {
        std::error_code fehler;
        auto text = fs::exists(spur, fehler) ? TempOrdner::Lies(spur) : std::string();
        return static_cast<int>(std::count(text.begin(), text.end(), 's'));
    };

    auto t = DatumZeit::Aus(2026, 12, 19, 12);
    aufsicht.RundeAsync(t, {});
    ASSERT_TRUE(kind.Laeuft());
    ASSERT_TRUE(Bis([&] { return gestartet() == 1; }));
    const auto erster = *kind.Pid();

    // Silent rounds below the limit, or too few of them, change nothing.
    antwortet = false;
    // The last good answer belongs to the round at t. After 30, 60 and 80 s of silence the process
    // must still be the same one; the round at 100 s replaces it.
    aufsicht.RundeAsync(t + 30s, {});
    aufsicht.RundeAsync(t + 60s, {});
    aufsicht.RundeAsync(t + 80s, {});
    EXPECT_EQ(kind.Pid(), erster);
    aufsicht.RundeAsync(t + 100s, {});
    ASSERT_TRUE(kind.Laeuft());
    EXPECT_NE(kind.Pid(), erster);
    // The three lines must follow each other directly: the reason with the 100 s counted from t,
    // the exit code, the new start. Ending and starting thus happen in the same round. "langsam"
    // does not exist yet, so the script ends without delay.
    EXPECT_NE(kind.Protokoll(10).find("[Starter] Helfer wird beendet: Helfer antwortet seit 100 Sekunden nicht.\n"
                                      "[Starter] Helfer endete mit 0.\n[Starter] Helfer gestartet ("),
              std::string::npos)
        << kind.Protokoll(10);

    antwortet = true;
    aufsicht.RundeAsync(t + 200s, {});
    // The new script must be running before its pid is kept and the stop is tried on it.
    ASSERT_TRUE(Bis([&] { return gestartet() == 2; }));
    const auto zweiter = *kind.Pid();
    // Created only now, so that this stop alone takes the extra 6 s, one more than a plain stop
    // would grant. If the process were killed early, the "fertig" line with its pid would be
    // missing.
    ort.Schreibe("langsam", "");
    aufsicht.Anhalten();
    EXPECT_FALSE(kind.Laeuft());
    // It finished its work and ended by itself.
    EXPECT_NE(TempOrdner::Lies(spur).find("fertig " + std::to_string(zweiter) + "\n"), std::string::npos)
        << TempOrdner::Lies(spur);
    const auto log = TempOrdner::Lies(daten / "helfer.log");
    EXPECT_NE(log.find("[Starter] Helfer wird beendet: der Wächter hält an.\n"), std::string::npos) << log;
    // Searches from the stop reason onwards, because the log already holds an equal line from the
    // earlier restart. If the reason is missing, this search finds nothing either.
    EXPECT_NE(log.find("[Starter] Helfer endete mit 0.\n", log.find("der Wächter hält an")), std::string::npos) << log;
}

}  // namespace orvane::waechter
