/*
 * Runs Prozesse against real children: exit code and collected output, large output, cancelling a
 * process tree, detached starts and the program search along PATH. Sh sends a shell line through
 * LaufeAsync. Effects in other processes are reported through files in a temporary folder, and
 * Binnen polls for them because no return value marks the moment. The session test reads /proc and
 * so depends on Linux.
 */
#include "einrichtung/Prozesse.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/einrichtung/Skripte.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using attrappen::TempOrdner;
using test::Skript;

// The line is passed as one argument behind -c, so quotes, pipes and redirections are read by the
// shell and not by LaufeAsync.
ProzessErgebnis Sh(std::string_view zeile, std::stop_token abbruch = {}) {
    Prozesse prozesse;
    return prozesse.LaufeAsync("sh", {"-c", std::string(zeile)}, abbruch);
}

// Asks the condition before looking at the clock, so it is checked at least once even with a zero
// frist. The steady clock keeps the limit independent of changes to the system time.
template <class Bedingung>
bool Binnen(std::chrono::milliseconds frist, Bedingung bedingung) {
    const auto bis = std::chrono::steady_clock::now() + frist;
    while (!bedingung()) {
        if (std::chrono::steady_clock::now() >= bis) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

TEST(ProzesseTest, AusgabeUndFehlerFolgenGetrimmtAufeinander) {
    struct Fall {
        const char* zeile;
        int code;
        const char* ausgabe;
    };
    // Standard output comes first, then the error stream, and trimming applies to the joined text:
    // " a\n" and "b \n" give "a\nb", with the inner line end kept. Code 255 must stay apart from
    // the -1 of a failed start.
    for (const Fall& fall : {
             Fall{"printf a; printf b >&2", 0, "ab"},
             Fall{"printf ' a\\n'; printf 'b \\n' >&2", 0, "a\nb"},
             Fall{"printf nur >&2; exit 3", 3, "nur"},
             Fall{"exit 255", 255, ""},
         }) {
        SCOPED_TRACE(fall.zeile);
        EXPECT_EQ(Sh(fall.zeile), (ProzessErgebnis{.Code = fall.code, .Ausgabe = fall.ausgabe}));
    }
}

TEST(ProzesseTest, FehlendesProgrammGibtMinusEinsUndDenSystemtext) {
    Prozesse prozesse;
    const auto systemtext = std::generic_category().message(ENOENT);
    // A program that cannot be started is reported as a result and not thrown, with the name as it
    // was passed in front of the system's text.
    EXPECT_EQ(prozesse.LaufeAsync("nichtda", {}, {}),
              (ProzessErgebnis{.Code = -1, .Ausgabe = "nichtda: " + systemtext}));
    TempOrdner ordner;
    const auto pfad = (ordner / "fehlt").string();
    EXPECT_EQ(prozesse.LaufeAsync(pfad, {}, {}), (ProzessErgebnis{.Code = -1, .Ausgabe = pfad + ": " + systemtext}));
    EXPECT_EQ(modell::Gedruckt(ProzessErgebnis{.Code = -1, .Ausgabe = "x"}), "ProzessErgebnis { Code = -1, Ausgabe = x }");
}

TEST(ProzesseTest, MehrAlsEinRohrpufferAufBeidenStroemenStocktNicht) {
    // The shell fills the streams one after the other, 1 MiB each. A reader that drained standard
    // output to its end first would wait forever, since the shell would block on the full error
    // pipe.
    const auto ergebnis = Sh("head -c 1048576 /dev/zero | tr '\\0' a; head -c 1048576 /dev/zero | tr '\\0' b >&2");
    EXPECT_EQ(ergebnis.Code, 0);
    ASSERT_EQ(ergebnis.Ausgabe.size(), 2u << 20);
    EXPECT_EQ(ergebnis.Ausgabe.front(), 'a');
    EXPECT_EQ(ergebnis.Ausgabe.back(), 'b');
}

TEST(ProzesseTest, AbbruchBeendetDenGanzenBaumUndMeldetSich) {
    TempOrdner ordner;
    const auto merker = ordner / "enkel";
    std::stop_source quelle;
    std::jthread abbrecher([&] {
        // The stop waits for the written process id; an earlier one could end the shell before the
        // grandchild exists.
        Binnen(5s, [&] { return fs::exists(merker) && fs::file_size(merker) > 0; });
        quelle.request_stop();
    });
    const auto start = std::chrono::steady_clock::now();
    // The shell leaves sleep in the background and waits for it. Killing the shell alone would
    // leave sleep running for 30 seconds.
    EXPECT_THROW(Sh("sleep 30 & echo $! > '" + merker.string() + "'; wait", quelle.get_token()),
                 plattform::AbbruchFehler);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    pid_t enkel = 0;
    std::ifstream(merker) >> enkel;
    ASSERT_GT(enkel, 0);
    // Signal 0 sends nothing and just tests whether the id exists. It is polled because a killed
    // process keeps its id until it is reaped.
    EXPECT_TRUE(Binnen(2s, [&] { return ::kill(enkel, 0) != 0 && errno == ESRCH; }));
}

TEST(ProzesseTest, GeloestGestartetLaeuftInEigenerSitzungWeiter) {
    TempOrdner ordner;
    const auto merker = ordner / "sitzung";
    // Field 6 of /proc/<pid>/stat is the session id, which the script writes to its first argument
    // once the file named by the second exists.
    const auto los = ordner / "los";
    // Waits for the test's signal, so the start must have returned without waiting for it.
    const auto skript = Skript(ordner.Pfad(), "spaet",
                               "while [ ! -e \"$2\" ]; do sleep 0.01; done; cut -d' ' -f6 /proc/$$/stat > \"$1\"");
    Prozesse prozesse;
    prozesse.StarteGeloest(skript.string(), {merker.string(), los.string()});
    EXPECT_FALSE(fs::exists(merker));
    std::ofstream(los).put('x');
    ASSERT_TRUE(Binnen(5s, [&] { return fs::exists(merker) && fs::file_size(merker) > 0; }));
    pid_t sitzung = 0;
    std::ifstream(merker) >> sitzung;
    EXPECT_GT(sitzung, 0);
    EXPECT_NE(sitzung, ::getsid(0));

    // Here a missing program throws, whereas LaufeAsync answers with Code -1.
    EXPECT_THROW(prozesse.StarteGeloest("nichtda", {}), plattform::EinAusgabeFehler);
}

// Both rows of the program search, against folder trees with the same names in them.
TEST(ProzesseTest, FindeFolgtDerZeileDesSystems) {
    TempOrdner ordner;
    const auto a = ordner / "a";
    const auto b = ordner / "b";
    fs::create_directories(a / "claude");  // a folder of that name is no program
    fs::create_directories(b);
    std::ofstream(b / "claude.cmd").put('x');
    Skript(b, "claude", "exit 0");
    std::ofstream(b / "nurtext").put('x');

    std::string path;
    // Captures path by reference, so each assignment below changes what both searches see.
    const Umgebungsleser umgebung = [&](std::string_view) -> std::optional<std::string> { return path; };
    Prozesse windows(Systemart::Windows, umgebung);
    Prozesse linux(Systemart::Linux, umgebung);

    // The Windows row splits at semicolons, accepts a quoted folder and passes over the empty
    // entry. b also holds a bare "claude", yet claude.cmd wins, and claude.exe beats both once it
    // exists. A name without extension is still found if nothing else fits.
    path = "\"" + a.string() + "\";;" + b.string();
    EXPECT_EQ(windows.Finde("claude"), (b / "claude.cmd").string());
    std::ofstream(b / "claude.exe").put('x');
    EXPECT_EQ(windows.Finde("claude"), (b / "claude.exe").string());
    EXPECT_EQ(windows.Finde("nurtext"), (b / "nurtext").string());

    // The Linux row splits at colons and takes executable files, so the folder a/claude is passed
    // over.
    path = a.string() + "::" + b.string();
    EXPECT_EQ(linux.Finde("claude"), (b / "claude").string());
    EXPECT_EQ(linux.Finde("nurtext"), std::nullopt);  // not executable

    path = "";
    EXPECT_EQ(windows.Finde("claude"), std::nullopt);
    EXPECT_EQ(linux.Finde("claude"), std::nullopt);
    // An unset PATH finds nothing, just like an empty one; there is no fallback to standard
    // folders, even for sh.
    Prozesse ohne(Systemart::Linux, [](std::string_view) { return std::optional<std::string>(); });
    EXPECT_EQ(ohne.Finde("sh"), std::nullopt);
}

}  // namespace
}  // namespace orvane::einrichtung
