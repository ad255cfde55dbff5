// The real watchdog program as a child process, in temporary user folders.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "modell/ressourcen/Herzschlag.h"
#include "plattform/Prozess.h"
#include "plattform/Json.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FremderLauscher.h"
#include "tests/attrappen/Helferraum.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/Rechtebestand.h"
#include "tests/attrappen/Sanitizer.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"
#include "waechter/Huelle.h"
#include "waechter/WaechterProgramm.h"

namespace orvane::waechter {

namespace {

namespace fs = std::filesystem;
using attrappen::TempOrdner;
using namespace std::chrono_literals;

// Starts the built watchdog with its folders redirected into a temporary one and judges it from
// outside: by its output, exit code, files, log and reports. Aufruf prepares the child, whose
// lines land in an Ausgaben; Bis polls for a state, since the child works at its own pace. The
// helper is a small shell script, in several tests one that leaves a file behind as proof of its
// start. Output callback and test share the line lists, so both take the mutex first, and an
// Ausgaben must outlive the process writing to it. The option reader and the restart loop are
// tested without a child.
struct Ausgaben {
    std::mutex Mutex;
    std::vector<std::string> Aus, Fehler;
};

// Polls every 50 ms until the condition holds or the time is up. The condition runs repeatedly on
// the test's thread, so it must take its own locks and not keep them.
template <class F>
bool Bis(F&& bedingung, std::chrono::seconds frist = 20s) {
    auto ende = std::chrono::steady_clock::now() + frist;
    while (std::chrono::steady_clock::now() < ende) {
        if (bedingung()) return true;
        std::this_thread::sleep_for(50ms);
    }
    // A last look after the deadline, so that a state reached during the final sleep still counts.
    return bedingung();
}

class WaechterProgrammTest : public ::testing::Test {
protected:
    TempOrdner ordner;
    fs::path Ort() const { return ordner / "daten"; }

    // The four XDG folders are redirected so that neither settings nor data of the real user are
    // touched. Without `ausgaben` the lines go to no list, and the caller reads the result of
    // Laufe.
    plattform::ProzessAufruf Aufruf(std::vector<std::string> argumente, Ausgaben* ausgaben = nullptr) const {
        plattform::ProzessAufruf aufruf{.Programm = orvane::orte::WaechterProgramm,
                                        .Argumente = std::move(argumente),
                                        .Umgebung = {{"XDG_CONFIG_HOME", (ordner / "config").string()},
                                                     {"XDG_DATA_HOME", (ordner / "xdg").string()},
                                                     {"XDG_CACHE_HOME", (ordner / "cache").string()},
                                                     {"XDG_RUNTIME_DIR", ordner.Pfad().string()}}};
        if (ausgaben)
            aufruf.AufZeile = [ausgaben](std::string_view zeile, plattform::Kanal kanal) {
                std::lock_guard sperre(ausgaben->Mutex);
                (kanal == plattform::Kanal::Ausgabe ? ausgaben->Aus : ausgaben->Fehler).emplace_back(zeile);
            };
        aufruf.Zeitlimit = 30s;
        return aufruf;
    }
};

std::string Rechner() {
    // One byte less than the buffer is offered to the call, so a name cut to fit still ends in a
    // zero byte.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

}  // namespace

// The script writes its process number and arguments to a side file and renames it, so the file is
// complete as soon as it exists. exec keeps the process number, so the number noted by the shell
// is also that of the sleep that follows.
TEST_F(WaechterProgrammTest, SupervisesWithoutSettingsRunsOnceAndEndsOnSigterm) {
    // The fixed copy of the helper: it notes its arguments and waits.
    auto helfer = ordner.Schreibe("daten/orvane-steuerhof-helfer",
                                  "#!/bin/sh\necho \"$$ $*\" > \"" + (ordner / "helfer.args").string() +
                                      ".neu\"\nmv \"" + (ordner / "helfer.args").string() + ".neu\" \"" +
                                      (ordner / "helfer.args").string() + "\"\nexec sleep 300\n");
    fs::permissions(helfer, fs::perms::owner_all);
    Ausgaben ausgaben;
    auto erster = plattform::Prozess::Starte(Aufruf({"--ort", Ort().string()}, &ausgaben));
    ASSERT_TRUE(Bis([&] { return fs::exists(ordner / "helfer.args"); }));
    auto args = TempOrdner::Lies(ordner / "helfer.args");
    // stol stops at the blank after the number; the rest of the line holds the arguments.
    auto helferPid = std::stol(args);
    EXPECT_NE(args.find(" --waechter " + std::to_string(erster.Pid()) + " --auslauf " + (Ort() / "auslaufen").string()),
              std::string::npos)
        << args;
    {
        std::lock_guard sperre(ausgaben.Mutex);
        ASSERT_EQ(ausgaben.Aus.size(), 1u);
        EXPECT_EQ(ausgaben.Aus[0], "Steuerhof-Wächter für " + Rechner() + " (linux-x64) in " + Ort().string());
        ASSERT_FALSE(ausgaben.Fehler.empty());
        EXPECT_EQ(ausgaben.Fehler[0], "Steuerhof-Wächter: Einstellungen fehlen: " +
                                          (ordner / "config" / "Orvane" / "Steuerhof" / "steuerhof.json").string() +
                                          " (siehe Steuerhof/docs/betrieb.md)");
    }

    // Same data folder, so the lock is taken and the second one gives up with code 1. Other lines
    // come before the refusal, hence the check of the end of the text.
    auto zweiter = plattform::Prozess::Laufe(Aufruf({"--ort", Ort().string()}));
    EXPECT_EQ(zweiter.Code, 1);
    EXPECT_TRUE(zweiter.Fehler.ends_with("\nSteuerhof-Wächter läuft schon (Prozess " + std::to_string(erster.Pid()) +
                                         ").\n"))
        << zweiter.Fehler;

    ::kill(erster.Pid(), SIGTERM);
    auto ende = erster.Warte(20s);
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->Code, 0);
    // Signal 0 only asks whether the process exists. The number stays taken until the ended helper
    // is reaped, so this polls.
    EXPECT_TRUE(Bis([&] { return ::kill(static_cast<pid_t>(helferPid), 0) != 0; }));
    EXPECT_FALSE(fs::exists(Ort() / "auslaufen"));
    auto log = TempOrdner::Lies(Ort() / "helfer.log");
    EXPECT_NE(log.find("[Starter] Helfer gestartet (" + (Ort() / "orvane-steuerhof-helfer").string() + ")."),
              std::string::npos)
        << log;
}

// A faulty helper writes 200 MiB without a line break (a binary dump, a runaway loop), then 300
// lines of 1 MiB each: the watchdog keeps cut lines of them and stays small, and so do its log's
// generations, each of which may end with one cut line.
TEST_F(WaechterProgrammTest, AHelperWritingWithoutLineBreaksKeepsTheWatchdogAndItsLogSmall) {
    // Two shapes of flood: one line of 200 * 1048576 = 209715200 bytes, then 300 lines of 1048576.
    // The closing fertig shows that the reader got through about 500 MiB, and the sleep keeps the
    // helper alive during the measurement.
    auto helfer = ordner.Schreibe("daten/orvane-steuerhof-helfer",
                                  "#!/bin/sh\nhead -c 209715200 /dev/zero | tr '\\0' x\necho\n"
                                  "i=0\nwhile [ $i -lt 300 ]; do head -c 1048576 /dev/zero | tr '\\0' y; echo; "
                                  "i=$((i + 1)); done\necho fertig\nexec sleep 300\n");
    fs::permissions(helfer, fs::perms::owner_all);
    Ausgaben ausgaben;
    auto waechter = plattform::Prozess::Starte(Aufruf({"--ort", Ort().string()}, &ausgaben));
    const auto log = Ort() / "helfer.log";
    // The blank before the word is the one after the time stamp, so a whole line is matched. The
    // longer limit leaves time for the flood.
    ASSERT_TRUE(Bis([&] { return fs::exists(log) && TempOrdner::Lies(log).find(" fertig\n") != std::string::npos; },
                    90s));

    // The peak resident set of the watchdog's whole life, in KiB.
    std::ifstream status("/proc/" + std::to_string(waechter.Pid()) + "/status");
    // Stays empty if the status file cannot be read or has no such line, which the assert below
    // catches.
    std::optional<long> spitze;
    for (std::string zeile; std::getline(status, zeile);)
        if (zeile.starts_with("VmHWM:")) spitze = std::stol(zeile.substr(6));
    ASSERT_TRUE(spitze);
#ifndef ORVANE_MIT_ASAN
    // AddressSanitizer's shadow and quarantine say nothing about the program here.
    EXPECT_LT(*spitze, 64 * 1000) << "KiB";
#endif
    // A file is turned over once it has passed 1 MiB, so the largest one is 1 MiB plus one cut
    // line of about 64 KiB, well below 2 MiB.
    for (const auto& generation : {log, fs::path(log.string() + ".1")}) {
        ASSERT_TRUE(fs::exists(generation)) << generation;
        EXPECT_LT(fs::file_size(generation), 2u * 1024 * 1024) << generation;
    }
    const auto text = TempOrdner::Lies(log);
    // A cut line keeps exactly 64 * 1024 = 65536 characters followed by the cut mark; the blank in
    // front and the line break behind rule out a longer or split one.
    EXPECT_NE(text.find(" " + std::string(64 * 1024, 'y') + std::string(plattform::ZeileGekuerzt) + "\n"),
              std::string::npos);

    ::kill(waechter.Pid(), SIGTERM);
    auto ende = waechter.Warte(20s);
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->Code, 0);
}

// Another account listens on the helper's port: the watchdog's state probe sends it nothing and
// says why, once.
TEST_F(WaechterProgrammTest, AskNothingOfAPortAnotherAccountHolds) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    attrappen::FremderLauscher fremd;
    ASSERT_NE(fremd.Port(), 0);
    const auto port = std::to_string(fremd.Port());
    ordner.Schreibe("config/Orvane/Steuerhof/steuerhof.json",
                    R"({"dienst":"http://127.0.0.1:1","schluessel":"k","port":)" + port + "}");
    auto helfer = ordner.Schreibe("daten/orvane-steuerhof-helfer", "#!/bin/sh\nexec sleep 300\n");
    fs::permissions(helfer, fs::perms::owner_all);
    Ausgaben ausgaben;
    auto waechter = plattform::Prozess::Starte(Aufruf({"--ort", Ort().string()}, &ausgaben));
    const auto zeile = "Steuerhof-Wächter: Port " + port + " gehört einem anderen Konto (uid " +
                       std::to_string(attrappen::ZweitesKonto::Uid()) + ").";
    // Counts whole lines that match exactly, under the mutex, as lines may still arrive.
    const auto gemeldet = [&] {
        std::lock_guard sperre(ausgaben.Mutex);
        return std::count(ausgaben.Fehler.begin(), ausgaben.Fehler.end(), zeile);
    };
    EXPECT_TRUE(Bis([&] { return gemeldet() > 0; })) << zeile;
    // A later round says it no more.
    std::this_thread::sleep_for(6s);
    EXPECT_EQ(gemeldet(), 1);
    ::kill(waechter.Pid(), SIGTERM);
    // The listener's totals are read only after the watchdog has ended, so no connection is
    // missed.
    ASSERT_TRUE(waechter.Warte(20s));
    const auto bilanz = fremd.Beende();
    // Two or more connections show that later rounds did probe again, so the single message is not
    // the result of a probe that gave up. The bytes stay 0: the probe connects but sends nothing.
    EXPECT_GE(bilanz.Verbindungen, 2u);
    EXPECT_EQ(bilanz.Bytes, 0u);
}

// The lock lies in the data folder, whatever XDG_RUNTIME_DIR and TMPDIR say: a lock that another
// account planted in the shared temporary folder, or in /tmp named as the runtime folder (a common
// mistake), stops nothing, and a second watchdog started with another environment is refused.
TEST_F(WaechterProgrammTest, ALockOfAnotherAccountInTheRuntimeOrTemporaryFolderStopsNothing) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    auto helfer = ordner.Schreibe("daten/orvane-steuerhof-helfer", "#!/bin/sh\nexec sleep 300\n");
    fs::permissions(helfer, fs::perms::owner_all);
    // Opened below like a real /tmp: the sticky bit lets other accounts create names there but not
    // remove those of others, and 0755 on the parent lets them get to it.
    const auto tmp = ordner / "tmp";
    fs::create_directories(tmp);
    ::chmod(ordner.Pfad().c_str(), 0755);
    ::chmod(tmp.c_str(), 01777);
    const auto geplant = tmp / std::string(WaechterProgramm::Sperrname);
    // Without a runtime folder, and with the shared folder as one.
    auto umgebung = [&](bool laufzeitGeteilt, Ausgaben* ausgaben) {
        auto aufruf = Aufruf({"--ort", Ort().string()}, ausgaben);
        aufruf.Umgebung["XDG_RUNTIME_DIR"] =
            laufzeitGeteilt ? std::optional<std::string>(tmp.string()) : std::optional<std::string>();
        aufruf.Umgebung["TMPDIR"] = tmp.string();
        return aufruf;
    };
    // Run once for each obstacle below. The first watchdog must start in spite of it, and the
    // second, with the opposite runtime setting, must run into the lock of the first; both
    // settings take each role.
    auto startetUndHaeltSperre = [&] {
        for (bool geteilt : {false, true}) {
            SCOPED_TRACE(geteilt ? "XDG_RUNTIME_DIR the shared folder" : "no XDG_RUNTIME_DIR");
            Ausgaben ausgaben;
            auto erster = plattform::Prozess::Starte(umgebung(geteilt, &ausgaben));
            EXPECT_TRUE(Bis([&] {
                std::lock_guard sperre(ausgaben.Mutex);
                // The first output line shows that the first watchdog is up; starting the second
                // earlier would let the two race for the lock.
                return !ausgaben.Aus.empty();
            })) << erster.Pid();
            // The other environment does not make a second lock.
            auto zweiter = plattform::Prozess::Laufe(umgebung(!geteilt, nullptr));
            EXPECT_EQ(zweiter.Code, 1);
            EXPECT_TRUE(zweiter.Fehler.ends_with("\nSteuerhof-Wächter läuft schon (Prozess " +
                                                 std::to_string(erster.Pid()) + ").\n"))
                << zweiter.Fehler;
            EXPECT_TRUE(fs::is_regular_file(Ort() / std::string(WaechterProgramm::Sperrname)));
            ::kill(erster.Pid(), SIGTERM);
            auto ende = erster.Warte(20s);
            ASSERT_TRUE(ende);
            EXPECT_EQ(ende->Code, 0);
        }
    };

    {
        SCOPED_TRACE("a folder at the lock's name");
        ASSERT_EQ(attrappen::ZweitesKonto::Laufe([&] { return fs::create_directory(geplant) ? 0 : 1; }), 0);
        startetUndHaeltSperre();
        fs::remove(geplant);
    }
    {
        SCOPED_TRACE("a file at the lock's name, held locked by the other account");
        const auto gesperrt = tmp / "gesperrt";
        const auto los = tmp / "los";
        // The command blocks until `los` exists, so it has a thread of its own. It creates
        // `gesperrt` only after flock has succeeded, which makes that file the proof that the lock
        // is held.
        std::thread halter([&] {
            attrappen::ZweitesKonto::Befehl(
                {"sh", "-c", "umask 0; exec 9>\"$1\" && flock -x 9 && : > \"$2\" && while [ ! -e \"$3\" ]; do sleep 0.05; done",
                 "sh", geplant.string(), gesperrt.string(), los.string()});
        });
        EXPECT_TRUE(Bis([&] { return fs::exists(gesperrt); }));
        startetUndHaeltSperre();
        // Lets the holder's loop end; join would wait without end otherwise.
        ordner.Schreibe("tmp/los", "");
        halter.join();
    }
}

TEST_F(WaechterProgrammTest, ProbeBeatsWhileItsParentLivesAndEndsWithoutIt) {
    // A process that has ended and been waited for: its number belongs to no living parent any
    // more.
    auto beendet = plattform::Prozess::Starte(plattform::ProzessAufruf{.Programm = "/bin/true"});
    beendet.Warte();
    auto ohneEltern = plattform::Prozess::Laufe(
        Aufruf({"--probe", "--ort", Ort().string(), "--eltern", std::to_string(beendet.Pid())}));
    EXPECT_EQ(ohneEltern.Code, 0);
    EXPECT_FALSE(fs::exists(Ort() / "waechter-probe.json"));

    // The first --eltern is not a number and is passed over; the later one names this test, which
    // lives.
    auto probe = plattform::Prozess::Starte(
        Aufruf({"--eltern", "keine-zahl", "--probe", "--ort", Ort().string(), "--eltern", std::to_string(::getpid())}));
    ASSERT_TRUE(Bis([&] { return fs::exists(Ort() / "waechter-probe.json"); }));
    auto herz = modell::Herzschlag::AusJson(TempOrdner::Lies(Ort() / "waechter-probe.json"));
    ASSERT_TRUE(herz);
    EXPECT_FALSE(herz->Dienst);  // no settings: the service is never reached
    ::kill(probe.Pid(), SIGTERM);
    auto ende = probe.Warte(20s);
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->Code, 0);
}

// A later option replaces an earlier one, so b wins over a and 42 over x; blanks around the number
// are ignored, and a last --ort without a value changes nothing.
TEST(WaechterOptionen, ReadInOrder) {
    auto o = WaechterOptionen::Lies({"--ort", "a", "--eltern", "x", "--probe", "--ort", "b", "--eltern", " 42 ", "--ort"});
    EXPECT_EQ(o.Ort, fs::path("b"));
    EXPECT_TRUE(o.Probe);
    EXPECT_EQ(o.Eltern, 42);
    EXPECT_FALSE(o.UnterHuelle);
    // The unreadable number leaves Eltern empty but is still taken as the value, so --probe after
    // it is read as an option.
    EXPECT_FALSE(WaechterOptionen::Lies({"--eltern", "x", "--probe"}).Eltern);
    EXPECT_TRUE(WaechterOptionen::Lies({"--eltern", "x", "--probe"}).Probe);
}

// Code 75 asks for another start: 75, 75, 4 makes three runs and returns 4. A run without a code
// returns 1.
TEST(Huelle, RestartsOnHandOverOnly) {
    std::vector<std::optional<int>> codes{75, 75, 4};
    std::size_t i = 0;
    EXPECT_EQ(Huelle::HalteAsync([&] { return codes[i++]; }), 4);
    EXPECT_EQ(i, 3u);
    EXPECT_EQ(Huelle::HalteAsync([] { return std::optional<int>(); }), 1);
}

}  // namespace orvane::waechter

namespace orvane::waechter {

// Started without --ort under umask 000: its data folder and the folders made in front of it are
// its own, and a helper there that others may change is not started.
TEST_F(WaechterProgrammTest, ItsDataFolderIsItsOwnAndAHelperOthersCanChangeIsNotStarted) {
    Ausgaben ausgaben;
    const auto daten = ordner / "xdg" / "Orvane" / "Steuerhof";
    std::optional<plattform::Prozess> waechter;
    {
        // A child inherits the umask. With 0, folders made without an explicit mode would be open
        // to all, so the 0700 found below must be the watchdog's own doing.
        attrappen::Umaske umaske(0);
        waechter.emplace(plattform::Prozess::Starte(Aufruf({}, &ausgaben)));
    }
    ASSERT_TRUE(Bis([&] {
        std::lock_guard sperre(ausgaben.Mutex);
        return !ausgaben.Aus.empty();
    }));
    for (const auto& pfad : {ordner / "xdg", ordner / "xdg" / "Orvane", daten})
        EXPECT_EQ(attrappen::Rechtebestand::Modus(pfad), 0700u) << pfad;

    const auto merker = ordner / "helfer.args";
    const auto helfer = ordner.Schreibe("xdg/Orvane/Steuerhof/orvane-steuerhof-helfer",
                                        "#!/bin/sh\ntouch \"" + merker.string() + "\"\nexec sleep 300\n");
    ASSERT_EQ(::chmod(helfer.c_str(), 0777), 0);
    const auto zeile = "Steuerhof-Wächter: Helfer startet nicht: „" + helfer.string() +
                       "“ dürfen auch Gruppe oder andere ändern (Rechte 0777). Abhilfe: chmod go-w '" +
                       helfer.string() + "'";
    EXPECT_TRUE(Bis([&] {
        std::lock_guard sperre(ausgaben.Mutex);
        return std::find(ausgaben.Fehler.begin(), ausgaben.Fehler.end(), zeile) != ausgaben.Fehler.end();
    }));
    // The script's first act is to touch this file, so its absence means that the helper has not
    // run.
    EXPECT_FALSE(fs::exists(merker));
    // Closed again, it is started in a later round.
    ASSERT_EQ(::chmod(helfer.c_str(), 0700), 0);
    EXPECT_TRUE(Bis([&] { return fs::exists(merker); }));
    ::kill(waechter->Pid(), SIGTERM);
    ASSERT_TRUE(waechter->Warte(20s));
    // Counted after the end, so no line can follow: the refusal is said once, not in each round.
    std::lock_guard sperre(ausgaben.Mutex);
    EXPECT_EQ(std::count(ausgaben.Fehler.begin(), ausgaben.Fehler.end(), zeile), 1);
}

}  // namespace orvane::waechter

namespace orvane::waechter {

// A data folder made by hand under umask 002 (mkdir -p, 0775): with the user's private group it is
// narrowed and the helper is started; with a group that holds another account, one whose holders
// the account database does not list (a directory's shared primary group) or a gid no group has,
// it stays, and the helper is not started, naming the folder and the mend.
TEST_F(WaechterProgrammTest, ADataFolderMadeByHandWorksWithAPrivateGroupAndIsNamedWithASharedOne) {
    const auto andere = attrappen::ZweitesKonto::GruppeMitAnderen();
    if (!andere) GTEST_SKIP() << "Kein Konto außer root in der Benutzerdatenbank.";
    const auto daten = ordner / "xdg" / "Orvane" / "Steuerhof";
    const auto merker = ordner / "helfer.args";
    auto gruppen = attrappen::ZweitesKonto::OffeneGruppen();
    gruppen.insert(gruppen.begin(), attrappen::ZweitesKonto::LeereGruppe());
    // A pass starts from nothing: xdg with its data folder and the marker are removed, as a
    // leftover marker would look like a started helper.
    for (const gid_t gruppe : gruppen) {
        SCOPED_TRACE(gruppe);
        fs::remove_all(ordner / "xdg");
        fs::remove(merker);
        {
            attrappen::Umaske umaske(002);
            // Umask 002 leaves the group its write right: 0777 without 002 is 0775, on the parent
            // folders too.
            fs::create_directories(daten);
        }
        ASSERT_EQ(::chown(daten.c_str(), ::geteuid(), gruppe), 0);
        ASSERT_EQ(::chmod(daten.c_str(), 0775), 0);
        const auto helfer = ordner.Schreibe("xdg/Orvane/Steuerhof/orvane-steuerhof-helfer",
                                            "#!/bin/sh\ntouch \"" + merker.string() + "\"\nexec sleep 300\n");
        // The helper itself is closed, so it cannot be the reason for a refusal; the folder is.
        ASSERT_EQ(::chmod(helfer.c_str(), 0700), 0);
        Ausgaben ausgaben;
        auto waechter = plattform::Prozess::Starte(Aufruf({}, &ausgaben));
        const bool privat = gruppe == attrappen::ZweitesKonto::LeereGruppe();
        const auto zeile = privat ? "Steuerhof-Wächter: " + daten.string() +
                                        " war für andere Konten offen (Rechte 0775); jetzt gehört er nur noch diesem (0700)."
                                  : "Steuerhof-Wächter: Helfer startet nicht: „" + daten.string() +
                                        "“ dürfen auch Gruppe oder andere ändern (Rechte 0775). Abhilfe: chmod go-w '" +
                                        daten.string() + "'";
        EXPECT_TRUE(Bis([&] {
            std::lock_guard sperre(ausgaben.Mutex);
            return std::find(ausgaben.Fehler.begin(), ausgaben.Fehler.end(), zeile) != ausgaben.Fehler.end();
        }));
        if (privat) {
            EXPECT_TRUE(Bis([&] { return fs::exists(merker); }));
            EXPECT_EQ(attrappen::Rechtebestand::Modus(daten), 0700u);
        } else {
            // That something does not happen cannot be awaited, so a second is given in which a
            // wrong start would show.
            std::this_thread::sleep_for(1s);
            EXPECT_FALSE(fs::exists(merker));
            EXPECT_EQ(attrappen::Rechtebestand::Modus(daten), 0775u);
        }
        ::kill(waechter.Pid(), SIGTERM);
        ASSERT_TRUE(waechter.Warte(20s));
    }
}

}  // namespace orvane::waechter

namespace orvane::waechter {

// In a rootless user namespace the account is uid 0 inside: the name below the shared temporary
// folder would be root's there. The lock lies in the data folder and the temporary folder stays
// untouched.
TEST_F(WaechterProgrammTest, InAUserNamespaceTheLockIsInTheDataFolder) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    if (plattform::Prozess::FindeProgramm("unshare") == std::nullopt) GTEST_SKIP() << "unshare fehlt.";
    const auto heim = ordner / "heim";
    const auto tmp = ordner / "tmp";
    fs::create_directories(heim);
    fs::create_directories(tmp);
    // The second account must be able to pass through the test's folder and to create names in
    // tmp; otherwise an untouched tmp would prove nothing.
    ASSERT_EQ(::chmod(ordner.Pfad().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(tmp.c_str(), 01777), 0);
    ASSERT_EQ(::chown(heim.c_str(), attrappen::ZweitesKonto::Uid(), attrappen::ZweitesKonto::Gid()), 0);
    // timeout ends the watchdog with SIGTERM after 3 seconds; unshare -r makes the account uid 0
    // inside, and env -u takes the runtime folder away. No --ort is given, so the data folder
    // comes from XDG_DATA_HOME.
    const auto lauf = attrappen::ZweitesKonto::Befehl(
        {"timeout", "-s", "TERM", "3", "unshare", "-r", "env", "-u", "XDG_RUNTIME_DIR", "HOME=" + heim.string(),
         "XDG_CONFIG_HOME=" + (heim / "config").string(), "XDG_DATA_HOME=" + (heim / "daten").string(),
         "XDG_CACHE_HOME=" + (heim / "cache").string(), "TMPDIR=" + tmp.string(), orvane::orte::WaechterProgramm});
    // unshare reports its own failure with this prefix, for example where the system forbids user
    // namespaces; that says nothing about the watchdog.
    if (lauf.Ausgabe.find("unshare: ") != std::string::npos) GTEST_SKIP() << lauf.Ausgabe;
    EXPECT_NE(lauf.Ausgabe.find("Steuerhof-Wächter für "), std::string::npos) << lauf.Ausgabe;
    EXPECT_TRUE(fs::is_regular_file(heim / "daten" / "Orvane" / "Steuerhof" / std::string(WaechterProgramm::Sperrname)))
        << lauf.Ausgabe;
    EXPECT_TRUE(fs::is_empty(tmp));
}

}  // namespace orvane::waechter

namespace orvane::waechter {

// The check before a start goes from the program up to the root: a data folder reached through a
// link to a folder others may change is named and the helper is not started; once that folder is
// closed, it is.
TEST_F(WaechterProgrammTest, AHelperBehindALinkToAFolderOthersMayChangeIsNotStarted) {
    const auto offen = ordner / "offen";
    const auto merker = ordner / "helfer.args";
    const auto helfer = ordner.Schreibe("offen/Steuerhof/orvane-steuerhof-helfer",
                                        "#!/bin/sh\ntouch \"" + merker.string() + "\"\nexec sleep 300\n");
    ASSERT_EQ(::chmod(helfer.c_str(), 0700), 0);
    ASSERT_EQ(::chmod((offen / "Steuerhof").c_str(), 0700), 0);
    // The helper and its own folder are 0700, so neither can be the cause of the refusal; this
    // folder above them is.
    ASSERT_EQ(::chmod(offen.c_str(), 0777), 0);
    fs::create_directories(ordner / "xdg");
    // xdg/Orvane/Steuerhof now leads to offen/Steuerhof, while the path itself shows nothing of
    // the open folder.
    fs::create_directory_symlink(offen, ordner / "xdg" / "Orvane");
    Ausgaben ausgaben;
    auto waechter = plattform::Prozess::Starte(Aufruf({}, &ausgaben));
    // Names the link as it stands on the path, then its target; the mend is for the target, as a
    // link has no rights of its own to change.
    const auto zeile = "Steuerhof-Wächter: Helfer startet nicht: „" + (ordner / "xdg" / "Orvane").string() +
                       "“ ist ein Verweis auf „" + offen.string() + "“, und „" + offen.string() +
                       "“ dürfen auch Gruppe oder andere ändern (Rechte 0777). Abhilfe: chmod go-w '" +
                       offen.string() + "'";
    EXPECT_TRUE(Bis([&] {
        std::lock_guard sperre(ausgaben.Mutex);
        return std::find(ausgaben.Fehler.begin(), ausgaben.Fehler.end(), zeile) != ausgaben.Fehler.end();
    }));
    EXPECT_FALSE(fs::exists(merker));
    ASSERT_EQ(::chmod(offen.c_str(), 0755), 0);
    EXPECT_TRUE(Bis([&] { return fs::exists(merker); }));
    ::kill(waechter.Pid(), SIGTERM);
    ASSERT_TRUE(waechter.Warte(20s));
}

}  // namespace orvane::waechter

namespace orvane::waechter {

// A data folder on a file system mounted noexec: why the helper does not start stands on the
// watchdog's own standard error (the journal of its user unit) and in its report, not only in
// helfer.log.
TEST_F(WaechterProgrammTest, WhyTheHelperDoesNotStartIsSaidOnStandardErrorAndInTheReport) {
    attrappen::DienstAttrappe dienst;
    dienst.Antworte("GET", "/api/fassung", attrappen::DienstAttrappe::Antwort::Leer(204));
    dienst.Antworte("POST", "/api/fassung/bericht", attrappen::DienstAttrappe::Antwort::Leer(200));
    ordner.Schreibe("config/Orvane/Steuerhof/steuerhof.json",
                    R"({"dienst":")" + dienst.Adresse() + R"(","schluessel":"k","rechner":"pc1"})");
    const auto helfer = ordner.Schreibe("daten/orvane-steuerhof-helfer", "#!/bin/sh\nexec sleep 300\n");
    // The file has its execute bit, so the refusal comes from the mount alone.
    ASSERT_EQ(::chmod(helfer.c_str(), 0700), 0);

    auto raum = attrappen::Helferraum::Starte(
        {.Programm = orvane::orte::WaechterProgramm,
         .Argumente = {"--ort", Ort().string()},
         .Umgebung = {{"XDG_CONFIG_HOME", (ordner / "config").string()},
                      {"XDG_DATA_HOME", (ordner / "xdg").string()},
                      {"XDG_CACHE_HOME", (ordner / "cache").string()},
                      {"XDG_RUNTIME_DIR", ordner.Pfad().string()}},
         .GebundenOhneAusfuehrung = {Ort()},
         .Ausgabe = ordner / "waechter.txt"});
    if (raum.Hindernis.starts_with("Namensraum:")) GTEST_SKIP() << raum.Hindernis;
    ASSERT_TRUE(raum.Laeuft()) << raum.Hindernis;
    // The message carries the system's reason and, since the file's mode looks right, the mount
    // that causes it.
    const auto grund = "Helfer startet nicht: Das Programm „" + helfer.string() +
                       "“ lässt sich nicht starten: Permission denied (" + Ort().string() + " liegt auf " +
                       Ort().string() + ", das ohne Ausführungsrecht (noexec) eingehängt ist)";
    std::optional<plattform::JsonWert> bericht;
    // Reads whatever reports have come and keeps the last; one is enough to end the wait.
    EXPECT_TRUE(Bis([&] {
        for (const auto& anfrage : dienst.Anfragen("POST", "/api/fassung/bericht")) bericht = plattform::Json::Lies(anfrage.Inhalt);
        return bericht.has_value();
    }));
    // Ended first, so that the output file is complete when it is read.
    raum.Beende();
    const auto ausgabe = TempOrdner::Lies(ordner / "waechter.txt");
    EXPECT_NE(ausgabe.find("Steuerhof-Wächter: " + grund + "\n"), std::string::npos) << ausgabe;
    ASSERT_TRUE(bericht);
    // The same text without the program's prefix, and with gesund false although the watchdog
    // itself works.
    EXPECT_EQ((*bericht)["meldung"], grund);
    EXPECT_EQ((*bericht)["gesund"], false);
    // The log itself: plain lines, the first one found by its date.
    const auto log = TempOrdner::Lies(Ort() / "helfer.log");
    EXPECT_TRUE(log.starts_with("20")) << log;
    EXPECT_NE(log.find(" [Starter] " + grund + "\n"), std::string::npos) << log;
}

}  // namespace orvane::waechter
