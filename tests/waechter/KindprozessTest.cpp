// The helper's log: the in-memory tail, the rotation at 1 MiB and the lines about starts and ends.

#include <gtest/gtest.h>

#include <thread>

#include "tests/attrappen/TempOrdner.h"
#include "waechter/Kindprozess.h"
#include "waechter/StarterProbe.h"

namespace orvane::waechter {

namespace fs = std::filesystem;
using attrappen::TempOrdner;
using namespace std::chrono_literals;

TEST(Kindprozess, TailRotationAndStartLines) {
    TempOrdner ort;
    auto log = ort / "helfer.log";
    Kindprozess kind(log, "Helfer", {"eins"});
    for (int i = 1; i <= 250; ++i) kind.Zeile("Zeile " + std::to_string(i));
    auto letzte = kind.Protokoll(40);
    EXPECT_EQ(letzte.substr(0, letzte.find('\n')), "Zeile 211");
    EXPECT_TRUE(letzte.ends_with("\nZeile 250"));
    auto alle = kind.Protokoll(500);
    EXPECT_EQ(alle.substr(0, alle.find('\n')), "Zeile 51");

    // Exactly 1 MiB is appended to; one byte more turns it into the older generation.
    fs::resize_file(log, Kindprozess::HoechsteGroesse);
    kind.Zeile("noch dran");
    EXPECT_FALSE(fs::exists(ort / "helfer.log.1"));
    kind.Zeile("neu");
    EXPECT_TRUE(fs::exists(ort / "helfer.log.1"));
    auto neu = TempOrdner::Lies(log);
    // Plain lines: the first one starts with its time stamp, no byte-order mark in front.
    EXPECT_TRUE(neu.starts_with("20")) << neu;
    EXPECT_EQ(neu.size(), std::string("yyyy-MM-dd HH:mm:ss neu\n").size());

    auto skript = ort.Schreibe("helfer.sh", "#!/bin/sh\necho \"hallo $1\"\nexit 3\n");
    fs::permissions(skript, fs::perms::owner_all);
    kind.Starte(skript);
    for (int i = 0; i < 200 && kind.Laeuft(); ++i) std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(kind.Laeuft());
    kind.Halte();
    auto tail = kind.Protokoll(3);
    EXPECT_EQ(tail, "[Starter] Helfer gestartet (" + skript.string() + ").\nhallo eins\n[Starter] Helfer endete mit 3.");
    kind.Starte(ort / "fehlt");
    EXPECT_FALSE(kind.Laeuft());
    EXPECT_EQ(kind.Protokoll(1).rfind("[Starter] Helfer startet nicht: ", 0), 0u) << kind.Protokoll(1);
}

// Why the program does not start, or its log cannot be written, is kept for the supervisor to say
// until it has gone.
TEST(Kindprozess, KeepsWhyItDoesNotStartOrLog) {
    TempOrdner ort;
    Kindprozess kind(ort / "fehlt" / "helfer.log", "Helfer", {});
    kind.Zeile("eins");
    ASSERT_TRUE(kind.Stoerung());
    EXPECT_TRUE(kind.Stoerung()->starts_with("Das Protokoll " + (ort / "fehlt" / "helfer.log").string() +
                                             " lässt sich nicht schreiben: "))
        << *kind.Stoerung();
    fs::create_directories(ort / "fehlt");
    kind.Zeile("zwei");
    EXPECT_EQ(kind.Stoerung(), std::nullopt);

    auto skript = ort.Schreibe("helfer.sh", "#!/bin/sh\nexit 0\n");
    fs::permissions(skript, fs::perms::owner_read | fs::perms::owner_write);
    kind.Starte(skript);
    ASSERT_TRUE(kind.Stoerung());
    EXPECT_TRUE(kind.Stoerung()->starts_with("Helfer startet nicht: ")) << *kind.Stoerung();
    EXPECT_EQ(kind.Protokoll(1), "[Starter] " + *kind.Stoerung());
    fs::permissions(skript, fs::perms::owner_all);
    kind.Starte(skript);
    EXPECT_EQ(kind.Stoerung(), std::nullopt);
    kind.Halte();
}

TEST(StarterProbe, LebtIsFalseForEndedProcesses) {
    EXPECT_TRUE(StarterProbe::Lebt(::getpid()));
    EXPECT_FALSE(StarterProbe::Lebt(0));
    auto prozess = plattform::Prozess::Starte(plattform::ProzessAufruf{.Programm = "/bin/true"});
    auto pid = prozess.Pid();
    // Ended but not yet reaped: a zombie does not live.
    for (int i = 0; i < 100 && StarterProbe::Lebt(pid); ++i) std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(StarterProbe::Lebt(pid));
    prozess.Warte();
}

}  // namespace orvane::waechter
