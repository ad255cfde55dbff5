/*
 * Runs real shell commands and checks what comes back: exit code, captured text, arguments,
 * working folder, start errors and cancellation. LaufeAsync returns only the standard output,
 * LaufeMitFehlernAsync adds the error output. Both return when the output has ended, so the tests
 * can compare results at once.
 */
#include "helfer/auftraege/ProzessStarter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer {

using namespace std::chrono_literals;

TEST(ProzessStarter, ExitCodesAndOutputs) {
    attrappen::TempOrdner ordner;
    // A code other than 0 is a result and not an exception. The line feed at the end of the output
    // is kept.
    auto eins = ProzessStarter::LaufeAsync("sh", {"-c", "printf 'ein Text\\n'; printf weg >&2; exit 1"}, ordner.Pfad());
    EXPECT_EQ(eins.Code, 1);
    EXPECT_EQ(eins.Text, "ein Text\n");

    struct Fall {
        const char* Skript;
        const char* Text;
    };
    // The line feed between the two outputs appears only if both hold text.
    for (auto [skript, text] :
         {Fall{"printf a", "a"}, Fall{"printf a; printf b >&2", "a\nb"}, Fall{"printf b >&2", "b"}}) {
        auto ergebnis = ProzessStarter::LaufeMitFehlernAsync("sh", {"-c", skript}, ordner.Pfad());
        EXPECT_EQ(ergebnis.Code, 0);
        EXPECT_EQ(ergebnis.Text, text) << skript;
    }

    // One argument with blanks stays one argument; the working folder is the one given.
    auto argumente =
        ProzessStarter::LaufeAsync("sh", {"-c", "printf '%s|' \"$@\"; pwd", "sh", "a b", ""}, ordner.Pfad());
    // The "sh" after the script becomes $0, so "$@" holds "a b" and an empty argument, which must
    // not be lost: two bars.
    EXPECT_EQ(argumente.Text, "a b||" + ordner.Pfad().string() + "\n");
    EXPECT_EQ(ProzessStarter::LaufeAsync("true", {}, ordner.Pfad()).Code, 0);
}

TEST(ProzessStarter, MuchErrorOutputDoesNotBlock) {
    attrappen::TempOrdner ordner;
    auto ergebnis = ProzessStarter::LaufeAsync(
        "sh", {"-c", "head -c 4000000 /dev/zero | tr '\\0' x >&2; printf fertig"}, ordner.Pfad());
    // Four million bytes are far more than a pipe holds. If nobody read the error output, the
    // child would block while writing and never reach "fertig".
    EXPECT_EQ(ergebnis.Code, 0);
    EXPECT_EQ(ergebnis.Text, "fertig");
}

TEST(ProzessStarter, WaitsForAGrandchildThatHoldsTheOutput) {
    attrappen::TempOrdner ordner;
    auto beginn = std::chrono::steady_clock::now();
    auto ergebnis = ProzessStarter::LaufeAsync("sh", {"-c", "(sleep 0.3; printf spaet) & printf frueh"}, ordner.Pfad());
    // The shell itself ends at once, but its background child has inherited the output. Reading
    // must go on until that closes; 250 ms leaves some margin below the 0.3 s of sleep.
    EXPECT_GE(std::chrono::steady_clock::now() - beginn, 250ms);
    EXPECT_EQ(ergebnis.Text, "fruehspaet");
}

TEST(ProzessStarter, StartErrorsAndCancellation) {
    attrappen::TempOrdner ordner;
    EXPECT_THROW(ProzessStarter::LaufeAsync("gibt-es-nicht-xyz", {}, ordner.Pfad()), plattform::EinAusgabeFehler);

    std::stop_source quelle;
    // Declared after the stop source, so it is joined before the source it refers to is destroyed.
    std::jthread abbrecher([&] {
        std::this_thread::sleep_for(100ms);
        quelle.request_stop();
    });
    auto beginn = std::chrono::steady_clock::now();
    EXPECT_THROW(ProzessStarter::LaufeAsync("sleep", {"10"}, ordner.Pfad(), quelle.get_token()),
                 plattform::AbbruchFehler);
    // Far below the 10 seconds of the sleep, so the call ended through the stop request and did
    // not wait for the program.
    EXPECT_LT(std::chrono::steady_clock::now() - beginn, 5s);
}

}  // namespace orvane::helfer
