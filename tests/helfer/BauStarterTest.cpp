/*
 * Runs real shell commands through BauStarter and checks what comes back: an exit code and the
 * tail of the output. Lines from both output streams go to an optional callback and into that
 * tail, which keeps the last 8000 characters. A step cut short by its time limit or by the stop
 * token yields code -1 and a closing line naming the reason. A program that cannot be started
 * throws instead. With an isolation passed in, the step also gets a replaced environment, and
 * processes it leaves running are ended and counted in the text.
 */
#include "helfer/auftraege/BauStarter.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "plattform/ProzessListe.h"
#include "plattform/Text.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer {

using namespace std::chrono_literals;

namespace {
// Drops the final line feed, then takes what follows the last one remaining: "a\nb\n" gives "b".
// With a single line rfind finds nothing, and npos + 1 wraps to 0, so the whole line is returned.
// The text has to end in a line feed, or its last character is lost.
std::string LetzteZeile(const std::string& text) {
    auto ohneEnde = text.substr(0, text.size() - 1);
    return ohneEnde.substr(ohneEnde.rfind('\n') + 1);
}
}  // namespace

TEST(BauStarter, KeepsTheLast8000Characters) {
    attrappen::TempOrdner ordner;
    BauStarter starter;
    // 200 lines of 99 characters and a line feed: 20,000 characters.
    auto ergebnis =
        starter.LaufeKernAsync("sh", {"-c", "i=0; while [ $i -lt 200 ]; do printf '%099d\\n' $i; i=$((i+1)); done"},
                               ordner.Pfad(), 10s, std::nullopt, {});
    EXPECT_EQ(ergebnis.Code, 0);
    ASSERT_EQ(ergebnis.Text.size(), 8000u);
    // Each line has 100 characters, so 8000 keep exactly 80 of the 200: numbers 120 to 199. The
    // %099d format pads three digits with 96 zeros.
    EXPECT_EQ(ergebnis.Text.substr(ergebnis.Text.size() - 100), std::string(96, '0') + "199\n");
    EXPECT_EQ(ergebnis.Text.substr(0, 100), std::string(96, '0') + "120\n");

    // A step that writes 50 MiB without a line break: its text shows the cut and what came after.
    auto endlos = starter.LaufeKernAsync("sh", {"-c", "head -c 52428800 /dev/zero | tr '\\0' x; echo; echo ende"},
                                         ordner.Pfad(), 10s, std::nullopt, {});
    EXPECT_EQ(endlos.Code, 0);
    // The 6 stands for "\nende\n". What the mark and these 6 leave of the 8000 is filled with x,
    // so the mark counts towards the limit. Its length is taken in the units of Text::Laenge, not
    // in bytes.
    EXPECT_EQ(endlos.Text, std::string(8000 - plattform::Text::Laenge(plattform::ZeileGekuerzt) - 6, 'x') +
                               std::string(plattform::ZeileGekuerzt) + "\nende\n");
}

TEST(BauStarter, TimeLimitEndsTheWholeTree) {
    attrappen::TempOrdner ordner;
    // A minute of 100 ms: the limit of "2 minutes" strikes after 200 ms.
    BauStarter starter(100ms);
    // The shell writes down the process id of its background child, so the test can check that
    // child and not just the shell that was started.
    auto pidDatei = ordner / "kind.pid";
    auto ergebnis =
        starter.LaufeKernAsync("sh", {"-c", "sleep 30 & echo $! > " + pidDatei.string() + "; echo los; wait"},
                               ordner.Pfad(), starter.Minuten(2), std::nullopt, {});
    EXPECT_EQ(ergebnis.Code, -1);
    // The minutes in the message are the limit divided by the starter's minute: 200 ms / 100 ms =
    // 2. Output from before the limit is kept in front of it.
    EXPECT_EQ(ergebnis.Text, "los\n[Steuerhof] Zeitlimit von 2 Minuten überschritten.\n");
    auto kind = std::stoi(attrappen::TempOrdner::Lies(pidDatei));
    // Checked straight after the return, so the call may not come back before the child is gone.
    EXPECT_FALSE(plattform::ProzessListe::Lebt(kind));
}

TEST(BauStarter, AbortWinsOverTheTimeLimit) {
    attrappen::TempOrdner ordner;
    BauStarter starter(10ms);
    std::stop_source quelle;
    // The thread uses the stop source by reference and is joined when it is destroyed; the source
    // is declared first so that it outlives the thread.
    std::jthread abbrecher([&] {
        std::this_thread::sleep_for(150ms);
        quelle.request_stop();
    });
    // The limit (50 ms) has run out before the abort arrives; the step ignores TERM, so it is still
    // being ended then.
    auto ergebnis = starter.LaufeKernAsync("sh", {"-c", "trap '' TERM; echo x; sleep 5"}, ordner.Pfad(), 50ms,
                                           std::nullopt, quelle.get_token());
    EXPECT_EQ(ergebnis.Code, -1);
    // Both reasons apply by now, and the abort has to be the one named last.
    EXPECT_EQ(LetzteZeile(ergebnis.Text), "[Steuerhof] Abgebrochen.");

    std::stop_source sofort;
    std::jthread spaeter([&] {
        std::this_thread::sleep_for(100ms);
        sofort.request_stop();
    });
    // Here the abort comes long before the limit, and sleep prints nothing, so the abort line is
    // the whole text.
    auto abgebrochen = starter.LaufeKernAsync("sleep", {"5"}, ordner.Pfad(), 10s, std::nullopt, sofort.get_token());
    EXPECT_EQ(abgebrochen.Code, -1);
    EXPECT_EQ(abgebrochen.Text, "[Steuerhof] Abgebrochen.\n");
}

TEST(BauStarter, LinesOfBothStreamsReachCallbackAndTail) {
    attrappen::TempOrdner ordner;
    BauStarter starter;
    std::mutex mutex;
    std::vector<std::string> zeilen;
    // The pauses keep the order fixed: the two streams are separate pipes, and without a gap their
    // lines could arrive swapped.
    auto ergebnis =
        starter.LaufeKernAsync("sh", {"-c", "echo aus; sleep 0.05; echo fehler >&2; sleep 0.05; echo ende; exit 3"},
                               ordner.Pfad(), 10s, std::nullopt, {}, [&](std::string_view zeile) {
                                   // Locking keeps the test independent of which thread delivers
                                   // the lines.
                                   std::lock_guard sperre(mutex);
                                   zeilen.emplace_back(zeile);
                               });
    EXPECT_EQ(ergebnis.Code, 3);
    EXPECT_EQ(ergebnis.Text, "aus\nfehler\nende\n");
    // The callback gets its lines without the line feed that the tail keeps.
    EXPECT_EQ(zeilen, (std::vector<std::string>{"aus", "fehler", "ende"}));

    // Input that the step never reads does not hold it up.
    auto ungelesen = starter.LaufeKernAsync("true", {}, ordner.Pfad(), 10s, std::string(1 << 20, 'x'), {});
    // 1 MiB is more than a pipe holds by default, so the write stalls or breaks once "true" has
    // exited. Neither may turn into a failure of the step.
    EXPECT_EQ(ungelesen.Code, 0);
    auto gelesen = starter.LaufeKernAsync("cat", {}, ordner.Pfad(), 10s, std::string("hallo\n"), {});
    EXPECT_EQ(gelesen.Text, "hallo\n");

    EXPECT_THROW(starter.LaufeKernAsync("gibt-es-nicht-xyz", {}, ordner.Pfad(), 10s, std::nullopt, {}),
                 plattform::EinAusgabeFehler);
}

}  // namespace orvane::helfer

namespace orvane::helfer {

// An isolated step sees the isolation's environment only, and whatever it leaves running is ended
// and counted.
TEST(BauStarter, IsolatedStepGetsItsEnvironmentAndLeavesNothingBehind) {
    attrappen::TempOrdner ordner;
    BauStarter starter;
    ::setenv("X_TOKEN", "geheim", 1);
    // The token is set in the real environment and in this map, so "T=keins" shows that it comes
    // through from neither. The key "Path" reaches the step as PATH.
    const Abschottung::Karte echt{{"Path", "/usr/bin:/bin"}, {"X_TOKEN", "geheim"}};
    auto abschottung = Abschottung::Fuer(ordner / "w", &echt);
    // The shell exits at once and leaves its sleep running; that is the one process counted in the
    // text below.
    auto ergebnis = starter.LaufeKernAsync("sh", {"-c", "echo \"P=$PATH H=$HOME T=${X_TOKEN:-keins}\"; sleep 300 &"},
                                           ordner.Pfad(), 20s, &abschottung, std::nullopt, {});
    ::unsetenv("X_TOKEN");
    EXPECT_EQ(ergebnis.Code, 0);
    EXPECT_EQ(ergebnis.Text, "P=/usr/bin:/bin H=" + (ordner / "w" / "heim").string() +
                                 " T=keins\n[Fremdbau] 1 Prozess(e) des Baus liefen nach dem Schritt noch und sind "
                                 "beendet.\n");

    // The time limit ends an isolated step as any other.
    auto lang = starter.LaufeKernAsync("sleep", {"30"}, ordner.Pfad(), 300ms, &abschottung, std::nullopt, {});
    EXPECT_EQ(lang.Code, -1);
    // This starter has the normal minute, so 300 ms is rounded down to 0 minutes.
    EXPECT_EQ(LetzteZeile(lang.Text), "[Steuerhof] Zeitlimit von 0 Minuten überschritten.");
}

}  // namespace orvane::helfer
