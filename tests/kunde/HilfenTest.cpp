// The small helpers of the client library: protected file replacement, free-form JSON requests and
// process priority.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

#include "kunde/Dateien.h"
#include "kunde/JsonWege.h"
#include "kunde/Prozessvorrang.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::kunde {
namespace {

using attrappen::DienstAttrappe;
using attrappen::TempOrdner;
using namespace std::chrono_literals;

TEST(Dateien, ProtectedWriteReplacesInOneStep) {
    TempOrdner ordner;
    // Neither of the two folders exists yet; the write has to create them.
    const auto ziel = ordner / "neu" / "tiefer" / "schluessel.json";
    Dateien::SchreibeGeschuetzt(ziel, std::string_view("erste"));
    EXPECT_EQ(TempOrdner::Lies(ziel), "erste");
    struct stat info {};
    ASSERT_EQ(::stat(ziel.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A reader that looks at any moment sees one whole version.
    const std::string a(200'000, 'a'), b(300'000, 'b');
    // Shared by two threads, hence atomic. Mismatches are counted and checked after the join.
    std::atomic<bool> fertig{false};
    std::atomic<int> gemischt{0};
    std::thread leser([&] {
        while (!fertig) {
            const auto text = TempOrdner::Lies(ziel);
            // The reader may start before the first replacement, so "erste" is allowed too. The
            // two versions differ in letter and length, so a cut or mixed text equals none of the
            // three.
            if (text != a && text != b && text != "erste") ++gemischt;
        }
    });
    // Even rounds write b and odd ones a; the last, i = 19, writes a, which the check after the
    // join expects.
    for (int i = 0; i < 20; ++i) Dateien::SchreibeGeschuetzt(ziel, std::string_view(i % 2 ? a : b));
    // Must come before the join, or the reader would never leave its loop.
    fertig = true;
    leser.join();
    EXPECT_EQ(gemischt, 0);
    // Compared inside EXPECT_TRUE so that a failure does not print 200,000 letters.
    EXPECT_TRUE(TempOrdner::Lies(ziel) == a);

    // A folder in the way of the target is an error, and nothing is left beside it.
    std::filesystem::create_directories(ordner / "ordner");
    EXPECT_THROW(Dateien::SchreibeGeschuetzt(ordner / "ordner", std::string_view("x")), plattform::EinAusgabeFehler);
    // The two entries are "neu" and "ordner"; a leftover temporary file would be a third.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner.Pfad()), {}), 2);
}

TEST(JsonWege, PostsAndReadsFreeFormObjects) {
    DienstAttrappe dienst;
    dienst.Antworte("POST", "/api/x", DienstAttrappe::Antwort::Json("{}", 409));
    plattform::Http http(dienst.Adresse());
    plattform::JsonWert objekt = plattform::JsonWert::object();
    objekt["stand"] = "Erledigt";
    objekt["meldung"] = nullptr;
    // An error status comes back as a value and is not thrown, so the caller has to look at it.
    EXPECT_EQ(JsonWege::PostJsonAsync(http, "api/x", objekt).Status, 409);
    const auto anfrage = dienst.Anfragen().at(0);
    // Members keep the order they were set in, and a null one is written out, not dropped.
    EXPECT_EQ(anfrage.Inhalt, R"({"stand":"Erledigt","meldung":null})");
    EXPECT_EQ(anfrage.Kopfzeilen.Wert("Content-Type"), "application/json; charset=utf-8");

    EXPECT_EQ(JsonWege::LiesObjektAsync(R"( {"nr":1} )").value()["nr"], 1);
    EXPECT_EQ(JsonWege::LiesObjektAsync("null"), std::nullopt);
    // Two of these are valid JSON but no object, the others are broken or have text after the end.
    // Only null, above, means "no object" without an error.
    for (const char* falsch : {"", "[1]", "\"text\"", "{", "{} x"})
        EXPECT_THROW(JsonWege::LiesObjektAsync(falsch), plattform::JsonFehler) << falsch;
}

TEST(Prozessvorrang, TargetClass) {
    using E = Prozessvorrang::Ergebnis;
    for (auto klasse : {Vorrang::Idle, Vorrang::BelowNormal, Vorrang::Normal})
        EXPECT_EQ(Prozessvorrang::Ziel(klasse), E(true, Vorrang::AboveNormal));
    // From AboveNormal upwards there is nothing to raise, so a process at High is not pulled down
    // to AboveNormal.
    for (auto klasse : {Vorrang::AboveNormal, Vorrang::High, Vorrang::RealTime})
        EXPECT_EQ(Prozessvorrang::Ziel(klasse), E(false, std::nullopt));
}

// The suite may run under nice: a child starts at the class this process has, not at Normal.
TEST(Prozessvorrang, LowersABuildStepAndLeavesEndedOnesAlone) {
    const auto eigene = Prozessvorrang::Klasse(::getpid());
    auto kind = plattform::Prozess::Starte({.Programm = "sleep", .Argumente = {"5"}});
    const pid_t pid = kind.Pid();
    ASSERT_EQ(Prozessvorrang::Klasse(pid), eigene);
    Prozessvorrang::Senken(kind);
    EXPECT_EQ(Prozessvorrang::Klasse(pid), Vorrang::BelowNormal);
    EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(pid)), 10);
    kind.Beende(plattform::Prozess::Umfang::Baum, 100ms);
    // Until it is waited for, an ended child stays in the process table as a zombie and its pid
    // could still be found.
    kind.Warte();
    EXPECT_NO_THROW(Prozessvorrang::Senken(pid));
    EXPECT_EQ(Prozessvorrang::Klasse(pid), std::nullopt);
    // For setpriority pid 0 means the calling process, so letting it through would lower the
    // caller itself.
    EXPECT_THROW(Prozessvorrang::Senken(0), plattform::ArgumentFehler);
}

// Raising needs the right to lower nice values; without it the answer is (false, none).
TEST(Prozessvorrang, RaisesThisProcessOnlyFromNormalOrBelow) {
    const pid_t selbst = ::getpid();
    errno = 0;
    const int anfang = ::getpriority(PRIO_PROCESS, static_cast<id_t>(selbst));
    const auto zuruecksetzen = [&] { ::setpriority(PRIO_PROCESS, static_cast<id_t>(selbst), anfang); };
    // The attempt tells whether the right is there and, if so, leaves the process at nice -10, the
    // High class that the next check needs.
    const bool darf = ::setpriority(PRIO_PROCESS, static_cast<id_t>(selbst), -10) == 0;
    if (darf) {
        EXPECT_EQ(Prozessvorrang::Heben(), Prozessvorrang::Ergebnis(false, std::nullopt));
        EXPECT_EQ(Prozessvorrang::Klasse(selbst), Vorrang::High);
        // Back to the starting value, so that the second call begins from there and not from High.
        zuruecksetzen();
    }
    const auto vorher = Prozessvorrang::Klasse(selbst);
    const auto ergebnis = Prozessvorrang::Heben();
    if (darf) {
        EXPECT_EQ(ergebnis, Prozessvorrang::Ergebnis(true, Vorrang::AboveNormal));
        EXPECT_EQ(Prozessvorrang::Klasse(selbst), Vorrang::AboveNormal);
    } else {
        EXPECT_EQ(ergebnis, Prozessvorrang::Ergebnis(false, std::nullopt));
        // A raise that was denied must leave the class as it was.
        EXPECT_EQ(Prozessvorrang::Klasse(selbst), vorher);
    }
    // The nice value outlives the test and is inherited by children, so later tests would
    // otherwise run with it.
    zuruecksetzen();
}

}  // namespace
}  // namespace orvane::kunde
