/*
 * Runs real child processes, chiefly short sh scripts, and checks what Prozess and ProzessListe
 * report about them. Laufe blocks and returns a finished result, while Starte returns a handle
 * that is waited on, ended or dropped. Scripts that leave a sleep behind print its process id
 * first, and the tests feed that id to ProzessListe::Lebt to see whether the whole tree is gone.
 * Lines of started processes come in on another thread, so they are gathered under a mutex. Time
 * checks use wide bounds: they tell an early end from a full 30 second sleep and measure nothing
 * finer.
 */
#include "plattform/Prozess.h"

#include "plattform/Fehler.h"
#include "plattform/Pool.h"
#include "plattform/ProzessListe.h"
#include "tests/attrappen/Deskriptoren.h"
#include "tests/attrappen/TempOrdner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace orvane::plattform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Uhr = std::chrono::steady_clock;

// The script is the argument after -c, so whatever a caller appends to Argumente becomes $0, $1
// and so on inside it. The call is returned by value for tests to adjust before running it.
ProzessAufruf sh(std::string skript) {
    // A generous limit only keeps a broken build from hanging the suite.
    return ProzessAufruf{.Programm = "sh", .Argumente = {"-c", std::move(skript)}, .Zeitlimit = 20s};
}

// The first line of output: a process id the script printed with echo $!.
pid_t ersteZahl(const std::string& text) { return static_cast<pid_t>(std::stoi(text.substr(0, text.find('\n')))); }

// The steady clock keeps the difference right even if the system time is set during a test. The
// cast drops fractions of a millisecond.
std::chrono::milliseconds seit(Uhr::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - start);
}

// One MiB per stream is far more than a pipe holds by default on Linux, so the script stalls
// unless both ends are read while it runs. The exit code 3 shows that the script got to its end.
TEST(Prozess, DrainsBothFullPipesWithoutDeadlock) {
    // Standard error first: a reader that waits for the end of standard output would block here.
    auto ergebnis = Prozess::Laufe(sh("head -c 1048576 /dev/zero | tr '\\0' e >&2;"
                                      "head -c 1048576 /dev/zero | tr '\\0' a; exit 3"));
    EXPECT_EQ(ergebnis.Code, 3);
    EXPECT_FALSE(ergebnis.ZeitUeberschritten);
    EXPECT_EQ(ergebnis.Ausgabe, std::string(1048576, 'a'));
    EXPECT_EQ(ergebnis.Fehler, std::string(1048576, 'e'));
}

// One table covers what the call hands to the child. The two variables are set in this test
// process, because inheriting and removing them can be seen only if they exist here; they are
// unset at the end so that later tests do not inherit them.
TEST(Prozess, PassesArgumentsEnvironmentFolderAndInput) {
    attrappen::TempOrdner ordner;
    ::setenv("ORVANE_TEST_GEERBT", "geerbt", 1);
    ::setenv("ORVANE_TEST_WEG", "da", 1);

    // Each case runs once and must end with code 0 and exactly this output; name shows up in the
    // failure trace.
    struct Fall {
        const char* name;
        ProzessAufruf aufruf;
        std::string ausgabe;
    };
    // 300000 bytes do not fit into a default pipe. Since cat writes while it reads, input must be
    // fed and output drained at the same time, or both sides would wait for each other.
    std::string mehr(300000, 'x');
    // In the first case "null" fills $0, so "$@" starts at "a b"; printf repeats its format per
    // argument, which makes blanks, quotes, a backslash and an empty argument visible as [a
    // b]['"q\][]. In the second, ${ORVANE_TEST_WEG-weg} yields weg only for an unset variable, so
    // a variable merely set to empty would fail the case.
    std::vector<Fall> faelle = {
        {"arguments stay whole",
         {.Programm = "sh", .Argumente = {"-c", "printf '[%s]' \"$@\"", "null", "a b", "'\"q\\", ""}},
         "[a b]['\"q\\][]"},
        {"environment set and removed",
         {.Programm = "sh",
          .Argumente = {"-c", "printf '%s|%s|%s' \"$ORVANE_TEST_GEERBT\" \"$NEU\" \"${ORVANE_TEST_WEG-weg}\""},
          .Umgebung = {{"NEU", "neu wert"}, {"ORVANE_TEST_WEG", std::nullopt}}},
         "geerbt|neu wert|weg"},
        {"empty environment",
         {.Programm = "/usr/bin/env", .UmgebungLeeren = true, .Umgebung = {{"NUR", "das"}}},
         "NUR=das\n"},
        {"working folder", {.Programm = "pwd", .Ordner = ordner.Pfad()}, ordner.Pfad().string() + "\n"},
        {"input fed and closed", {.Programm = "cat", .Eingabe = mehr}, mehr},
        {"no input means end of input", {.Programm = "cat"}, ""},
    };
    for (auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The table entries carry no limit of their own, so it is set here for all of them.
        fall.aufruf.Zeitlimit = 20s;
        auto ergebnis = Prozess::Laufe(fall.aufruf);
        EXPECT_EQ(ergebnis.Code, 0) << ergebnis.Fehler;
        EXPECT_EQ(ergebnis.Ausgabe, fall.ausgabe);
    }
    ::unsetenv("ORVANE_TEST_GEERBT");
    ::unsetenv("ORVANE_TEST_WEG");
}

// Each run prints its own number on both streams. A descriptor or buffer mixed up between parallel
// runs would show as a wrong, missing or doubled number.
TEST(Prozess, RunsSideBySideWithoutSharingAnything) {
    Pool pool(8);
    std::vector<std::future<ProzessErgebnis>> laeufe;
    for (int i = 0; i < 32; ++i) {
        // i is captured by value because the task may run after the loop has moved on.
        laeufe.push_back(pool.Reihe([i] {
            auto aufruf = sh("printf %s \"$1\"; printf %s \"$1\" >&2");
            // "lauf" takes the place of $0, so the number that follows is $1 in the script.
            aufruf.Argumente.push_back("lauf");
            aufruf.Argumente.push_back(std::to_string(i));
            aufruf.NachEnde = Nachlauf::Belassen;
            return Prozess::Laufe(aufruf);
        }));
    }
    for (int i = 0; i < 32; ++i) {
        // The futures are read in the order of queueing, whatever order the runs finish in. get()
        // also rethrows an exception from the task, so a failed start does not go unnoticed.
        auto ergebnis = laeufe[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(ergebnis.Ausgabe, std::to_string(i));
        EXPECT_EQ(ergebnis.Fehler, std::to_string(i));
    }
}

TEST(Prozess, AChildGetsItsStandardStreamsAndNoOtherDescriptor) {
    // Descriptors of this process without close-on-exec: a pipe, a file, a socket.
    int rohr[2];
    // pipe, open and socket are called without their close-on-exec flags, so a plain fork and exec
    // would hand these descriptors to the child.
    ASSERT_EQ(::pipe(rohr), 0);
    const int datei = ::open("/dev/null", O_RDONLY);
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(datei, 0);
    ASSERT_GE(socket, 0);
    attrappen::TempOrdner ordner;
    // The listing is shell text, so it can be combined with other commands in one script.
    const std::string zeigen(attrappen::deskriptoren::Zeigen);

    auto einfach = Prozess::Laufe(sh(zeigen));
    EXPECT_EQ(einfach.Code, 0) << einfach.Fehler;
    // ElementsAre() without arguments matches an empty list. The raw listing is printed on
    // failure, to show which descriptor got through.
    EXPECT_THAT(attrappen::deskriptoren::Uebrige(einfach.Ausgabe), ElementsAre()) << einfach.Ausgabe;
    // With an input text, and with the output going into a file: the streams still work.
    auto mitEingabe = sh("cat; " + zeigen);
    // cat reads up to the end of input before the listing starts, so this text must come first in
    // the output.
    mitEingabe.Eingabe = "hallo\n";
    auto gelesen = Prozess::Laufe(mitEingabe);
    EXPECT_TRUE(gelesen.Ausgabe.starts_with("hallo\n")) << gelesen.Ausgabe;
    EXPECT_THAT(attrappen::deskriptoren::Uebrige(gelesen.Ausgabe), ElementsAre()) << gelesen.Ausgabe;
    auto inDatei = sh(zeigen + "; echo fehler >&2");
    // Standard output goes to a file here, so the listing is read back from there, while standard
    // error still arrives in the result.
    inDatei.AusgabeDatei = ordner / "aus.txt";
    auto geschrieben = Prozess::Laufe(inDatei);
    EXPECT_EQ(geschrieben.Fehler, "fehler\n");
    const auto liste = attrappen::TempOrdner::Lies(ordner / "aus.txt");
    // Makes sure the file holds a real listing with an entry for standard output. An empty file
    // would also pass the check for leftover descriptors.
    EXPECT_NE(liste.find(" 1 -> "), std::string::npos) << liste;
    EXPECT_THAT(attrappen::deskriptoren::Uebrige(liste), ElementsAre()) << liste;

    // They are closed only after the last run, since a descriptor already closed could not be
    // inherited and the checks would prove nothing.
    for (int fd : {rohr[0], rohr[1], datei, socket}) ::close(fd);
}

// Four MiB exceed a default pipe, so part of the input is still unwritten when the child exits.
// The default action of SIGPIPE would end the whole test program, not just this test.
TEST(Prozess, InputTheChildDoesNotReadIsDropped) {
    // The child exits without reading; writing the rest must neither fail nor raise SIGPIPE.
    auto ergebnis = Prozess::Laufe(ProzessAufruf{
        .Programm = "true", .Eingabe = std::string(4 * 1048576, 'x'), .Zeitlimit = 20s});
    EXPECT_EQ(ergebnis.Code, 0);
}

// $$ is the shell's own id, so the direct child dies by the signal. The code follows the shell
// convention of 128 plus the signal number: with SIGUSR1 as 10, as on x86 Linux, it is 138.
TEST(Prozess, ReportsSignalAsCodeAndSignal) {
    auto ergebnis = Prozess::Laufe(sh("kill -USR1 $$"));
    // Must be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(ergebnis.Signal.has_value());
    EXPECT_EQ(*ergebnis.Signal, SIGUSR1);
    EXPECT_EQ(ergebnis.Code, 128 + SIGUSR1);
}

// The sleep is a grandchild of this process. Ending only the shell would leave it running, which
// is why its id is printed and checked, not the shell's.
TEST(Prozess, TimeLimitEndsTheWholeTree) {
    auto start = Uhr::now();
    auto aufruf = sh("sleep 30 & echo $!; wait");
    aufruf.Zeitlimit = 200ms;
    auto ergebnis = Prozess::Laufe(aufruf);
    // Three seconds lie well above the 200 ms limit and well below the sleep, so this fails if the
    // run waits for the sleep to finish.
    EXPECT_LT(seit(start), 3s);
    EXPECT_TRUE(ergebnis.ZeitUeberschritten);
    EXPECT_FALSE(ergebnis.Abgebrochen);
    // The shell does not catch SIGTERM and dies from it, so the harder signal is not what gets
    // reported.
    EXPECT_EQ(ergebnis.Signal, SIGTERM);
    // The output written before the limit is kept in the result. Without it there would be no
    // number to parse and std::stoi would throw.
    EXPECT_FALSE(ProzessListe::Lebt(ersteZahl(ergebnis.Ausgabe)));
}

TEST(Prozess, TreeIgnoringTermIsKilledAfterGrace) {
    // The ignored SIGTERM is inherited by the sleep as well.
    auto aufruf = sh("trap '' TERM; sleep 30 & echo $!; wait");
    aufruf.Zeitlimit = 100ms;
    // Limit and grace period add up to about 200 ms before SIGKILL is due, which leaves ample room
    // below the 3 second bound.
    aufruf.Gnadenfrist = 100ms;
    auto start = Uhr::now();
    auto ergebnis = Prozess::Laufe(aufruf);
    EXPECT_LT(seit(start), 3s);
    EXPECT_TRUE(ergebnis.ZeitUeberschritten);
    // SIGKILL can be neither trapped nor ignored, so it is the signal that finally ends a tree
    // like this one.
    EXPECT_EQ(ergebnis.Signal, SIGKILL);
    EXPECT_FALSE(ProzessListe::Lebt(ersteZahl(ergebnis.Ausgabe)));
}

// The shell exits at once, but the sleep still holds the write end of the output pipe. A run that
// simply waited for the end of output would last 30 seconds.
TEST(Prozess, LeftoverGrandchildIsEndedAfterNormalExit) {
    auto start = Uhr::now();
    auto ergebnis = Prozess::Laufe(sh("sleep 30 & echo $!"));
    EXPECT_LT(seit(start), 3s);
    // Ending the leftover sleep does not change the result: the code is the shell's own, and this
    // is not counted as a time-out.
    EXPECT_EQ(ergebnis.Code, 0);
    EXPECT_FALSE(ergebnis.ZeitUeberschritten);
    EXPECT_FALSE(ProzessListe::Lebt(ersteZahl(ergebnis.Ausgabe)));
}

TEST(Prozess, LeftoverPolicyDecidesWhetherLateOutputIsAwaited) {
    const char* skript = "(sleep 0.3; echo spaet) & echo frueh";
    auto beenden = Prozess::Laufe(sh(skript));
    EXPECT_EQ(beenden.Ausgabe, "frueh\n");

    auto aufruf = sh(skript);
    aufruf.NachEnde = Nachlauf::Belassen;
    auto belassen = Prozess::Laufe(aufruf);
    EXPECT_EQ(belassen.Ausgabe, "frueh\nspaet\n");
}

TEST(Prozess, CancellationEndsTheRunAtOnce) {
    std::stop_source quelle;
    // Laufe blocks the test's own thread, so the stop request has to come from a second one. The
    // jthread joins when it is destroyed, which happens before quelle goes because it was declared
    // later.
    std::jthread abbrecher([&] {
        std::this_thread::sleep_for(100ms);
        quelle.request_stop();
    });
    auto start = Uhr::now();
    // The limit from sh() is 20 seconds, so an end within three can only come from the stop
    // request.
    auto ergebnis = Prozess::Laufe(sh("sleep 30 & echo $!; wait"), quelle.get_token());
    EXPECT_LT(seit(start), 3s);
    EXPECT_TRUE(ergebnis.Abgebrochen);
    EXPECT_FALSE(ergebnis.ZeitUeberschritten);
    EXPECT_FALSE(ProzessListe::Lebt(ersteZahl(ergebnis.Ausgabe)));

    // A token cancelled beforehand wins over a time limit that has also passed.
    std::stop_source vorher;
    vorher.request_stop();
    auto aufruf = sh("sleep 30");
    // A zero limit has passed as soon as the run begins, so both reasons to end hold at once and
    // the result must name the cancellation.
    aufruf.Zeitlimit = 0ms;
    auto sofort = Prozess::Laufe(aufruf, vorher.get_token());
    EXPECT_TRUE(sofort.Abgebrochen);
    EXPECT_FALSE(sofort.ZeitUeberschritten);

    // ...and nothing is started then, so even a child that would end at once is no success.
    attrappen::TempOrdner ordner;
    // The script's one effect is to create this file, so its absence shows that the script never
    // ran.
    auto marke = ordner / "marke";
    auto schnell = Prozess::Laufe(sh("touch '" + marke.string() + "'"), vorher.get_token());
    EXPECT_TRUE(schnell.Abgebrochen);
    EXPECT_FALSE(std::filesystem::exists(marke));
}

// A program with a "/" is the file of the child's working folder, as a shell started there takes
// it ("./gradlew" of a worktree); a bare name comes from the search path.
TEST(Prozess, ARelativeProgramIsTakenInTheChildsFolder) {
    attrappen::TempOrdner ordner;
    // Each script prints its own path below the test folder, so the output tells which of the two
    // files with the same name was run.
    for (const auto* name : {"werk/bauen.sh", "werk/skripte/bauen.sh"}) {
        auto skript = ordner.Schreibe(name, std::string("#!/bin/sh\necho ") + name + "\n");
        // The execute permission is needed because the script is started directly and not passed
        // to sh.
        fs::permissions(skript, fs::perms::owner_all);
    }
    EXPECT_EQ(Prozess::Laufe({.Programm = "./bauen.sh", .Ordner = ordner / "werk"}).Ausgabe, "werk/bauen.sh\n");
    EXPECT_EQ(Prozess::Laufe({.Programm = "skripte/bauen.sh", .Ordner = ordner / "werk"}).Ausgabe,
              "werk/skripte/bauen.sh\n");
    // The ".." is resolved from werk/skripte, so the script one level up runs and not the one
    // beside it.
    EXPECT_EQ(Prozess::Laufe({.Programm = "../bauen.sh", .Ordner = ordner / "werk" / "skripte"}).Ausgabe,
              "werk/bauen.sh\n");
    try {
        // There is no bauen.sh directly in the top folder, and the ones further down must not be
        // found in its place.
        Prozess::Laufe({.Programm = "./bauen.sh", .Ordner = ordner.Pfad()});
        // Reached only if nothing was thrown. ADD_FAILURE records the failure and lets the test go
        // on.
        ADD_FAILURE() << "no error";
    } catch (const EinAusgabeFehler& fehler) {
        EXPECT_EQ(std::string(fehler.Meldung()), "Das Programm „./bauen.sh“ wurde nicht gefunden.");
    }
}

// Covers the ways a start can go wrong before any program code runs. They arrive as exceptions, so
// no result has to be checked for them.
TEST(Prozess, StartFailuresRaiseGermanErrors) {
    attrappen::TempOrdner ordner;
    // Written without an execute permission, so the file exists and is found but cannot be run.
    auto nichtAusfuehrbar = ordner.Schreibe("skript", "echo nie\n");
    struct Fall {
        ProzessAufruf aufruf;
        std::string meldung;
    };
    // A bare name is reported as missing from the PATH, a name with "/" simply as missing. The
    // last case uses a valid program, so the message must blame the folder; the system reports the
    // same "no such file" error for both.
    std::vector<Fall> faelle = {
        {{.Programm = "orvane-gibt-es-nicht"},
         "Das Programm „orvane-gibt-es-nicht“ wurde im Suchpfad (PATH) nicht gefunden."},
        {{.Programm = "/nicht/da/prog"}, "Das Programm „/nicht/da/prog“ wurde nicht gefunden."},
        {{.Programm = nichtAusfuehrbar.string()}, "lässt sich nicht starten"},
        {{.Programm = "sh", .Ordner = ordner / "fehlt"},
         "Der Arbeitsordner „" + (ordner / "fehlt").string() + "“ existiert nicht."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        try {
            Prozess::Laufe(fall.aufruf);
            ADD_FAILURE() << "no error";
        } catch (const EinAusgabeFehler& fehler) {
            EXPECT_THAT(fehler.Meldung(), HasSubstr(fall.meldung));
        }
    }
    // An empty name is a mistake in the call itself and raises a different type from the start
    // errors above.
    EXPECT_THROW(Prozess::Laufe({.Programm = ""}), ArgumentFehler);
}

// "\r\n", "\r" and "\n" each end a line. The first output splits into a, b, c, an empty line and
// d: the pair counts once, the blank line is kept, and d is delivered although no line end follows
// it.
TEST(Prozess, LinesArriveAsTheyComeAndWithoutLineEnds) {
    std::vector<std::string> ausgabe, fehler;
    auto aufruf = sh("printf 'a\\r\\nb\\rc\\n\\nd'; printf 'f1\\nf2\\n' >&2");
    // Turns off only the collecting. The lines still reach the callback, while Ausgabe stays
    // empty.
    aufruf.Sammeln = false;
    // The line is a view, so it is copied into a string before it is kept. Capturing the vectors
    // by reference works because Laufe returns before they go out of scope.
    aufruf.AufZeile = [&](std::string_view zeile, Kanal kanal) {
        (kanal == Kanal::Ausgabe ? ausgabe : fehler).emplace_back(zeile);
    };
    auto ergebnis = Prozess::Laufe(aufruf);
    EXPECT_THAT(ausgabe, ElementsAre("a", "b", "c", "", "d"));
    EXPECT_THAT(fehler, ElementsAre("f1", "f2"));
    EXPECT_EQ(ergebnis.Ausgabe, "");

    // A line end split across two reads: "\r" at the end of one, "\n" at the start of the next.
    std::vector<std::string> geteilt;
    // The pause makes it likely that the two halves arrive in separate reads. Handling each read
    // on its own would give an extra empty line between x and y.
    auto zweiteilig = sh("printf 'x\\r'; sleep 0.1; printf '\\ny\\n'");
    zweiteilig.AufZeile = [&](std::string_view zeile, Kanal) { geteilt.emplace_back(zeile); };
    Prozess::Laufe(zweiteilig);
    EXPECT_THAT(geteilt, ElementsAre("x", "y"));
}

TEST(Prozess, OverlongLinesAreCutMarkedAndTheirRestDropped) {
    // The expected form of a cut line: the part that was kept, followed directly by the marker.
    auto gekuerzt = [](std::string anfang) { return anfang + std::string(ZeileGekuerzt); };
    struct Fall {
        const char* skript;
        std::vector<std::string> zeilen;
    };
    // With the bound of 8 set below, "abcdefgh" just fits and "abcdefghi" is cut. The bound counts
    // bytes: "ä" takes two, so after seven letters it would reach nine and is dropped whole, while
    // after six it ends exactly at eight. The marker does not count towards the bound.
    const std::vector<Fall> faelle{
        {"printf 'abcdefgh\\nabcdefghi\\nk'", {"abcdefgh", gekuerzt("abcdefgh"), "k"}},
        // A character is never split: the cut falls before it.
        {"printf 'abcdefg\xc3\xa4x\\n'", {gekuerzt("abcdefg")}},
        {"printf 'abcdef\xc3\xa4\\n'", {"abcdef\xc3\xa4"}},
        {"printf '0123456789abc\\r\\nm\\r'", {gekuerzt("01234567"), "m"}},
        {"printf '0123456789\\rx'", {gekuerzt("01234567"), "x"}},
        {"printf '0123456789'", {gekuerzt("01234567")}},
        // The skipped rest ends with a "\r" whose "\n" comes in the next read.
        {"printf '0123456789\\r'; sleep 0.1; printf '\\nz\\n'", {gekuerzt("01234567"), "z"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.skript);
        std::vector<std::string> zeilen;
        auto aufruf = sh(fall.skript);
        aufruf.ZeileHoechstens = 8;
        aufruf.AufZeile = [&](std::string_view zeile, Kanal) { zeilen.emplace_back(zeile); };
        Prozess::Laufe(aufruf);
        EXPECT_EQ(zeilen, fall.zeilen);
    }

    // 50 MiB without a line end, on both streams of a started process: each gives one cut line of
    // the default bound, and the lines after them come whole.
    std::mutex mutex;
    // The callback runs off the test's thread here, so one mutex guards both vectors, in the
    // callback and in the final comparison.
    std::vector<std::string> aus, fehler;
    auto aufruf = sh("head -c 52428800 /dev/zero | tr '\\0' x; echo; echo ende; "
                     "head -c 52428800 /dev/zero | tr '\\0' y >&2; echo >&2; echo fertig >&2");
    aufruf.AufZeile = [&](std::string_view zeile, Kanal kanal) {
        std::lock_guard sperre(mutex);
        (kanal == Kanal::Ausgabe ? aus : fehler).emplace_back(zeile);
    };
    auto prozess = Prozess::Starte(aufruf);
    // Waiting comes first, because the lists are compared as complete after it.
    EXPECT_EQ(prozess.Warte().Code, 0);
    std::lock_guard sperre(mutex);
    // The default bound is 64 * 1024 = 65536 bytes. The bare echo in the script ends the overlong
    // line, so "ende" starts a line of its own.
    EXPECT_EQ(aus, (std::vector<std::string>{gekuerzt(std::string(64 * 1024, 'x')), "ende"}));
    EXPECT_EQ(fehler, (std::vector<std::string>{gekuerzt(std::string(64 * 1024, 'y')), "fertig"}));
}

TEST(Prozess, CallbackErrorEndsTheTreeAndIsPassedOn) {
    // Set by the callback before it throws. Laufe returns no result in this test, so the id has to
    // be carried out this way.
    pid_t kind = 0;
    auto aufruf = sh("sleep 30 & echo $!; wait");
    aufruf.AufZeile = [&](std::string_view zeile, Kanal) {
        kind = static_cast<pid_t>(std::stoi(std::string(zeile)));
        throw FormatFehler("Zeile passt nicht.");
    };
    EXPECT_THROW(Prozess::Laufe(aufruf), FormatFehler);
    // A value of 0 would mean that the callback never ran, and the check below would say nothing
    // about the tree.
    ASSERT_GT(kind, 0);
    EXPECT_FALSE(ProzessListe::Lebt(kind));
}

TEST(Prozess, FindsProgramsOnTheGivenPath) {
    attrappen::TempOrdner ordner;
    auto skript = ordner.Schreibe("orvane-mein-programm", "#!/bin/sh\necho \"eigen $1\"\n");
    std::filesystem::permissions(skript, std::filesystem::perms::owner_all);
    // Has no execute permission, so the search must pass over it even though the name fits.
    ordner.Schreibe("nur-lesbar", "x");

    // This local variable hides the helper function sh for the rest of the test.
    auto sh = Prozess::FindeProgramm("sh");
    ASSERT_TRUE(sh.has_value());
    EXPECT_TRUE(sh->is_absolute());
    // The search path has three entries: a missing folder, an empty one and the right one. The
    // first two must not stop the search.
    EXPECT_EQ(Prozess::FindeProgramm("orvane-mein-programm", "/nirgends::" + ordner.Pfad().string()), skript);
    EXPECT_EQ(Prozess::FindeProgramm("nur-lesbar", ordner.Pfad().string()), std::nullopt);
    EXPECT_EQ(Prozess::FindeProgramm("orvane-mein-programm"), std::nullopt);

    // The child's PATH decides where a bare name is found.
    auto ergebnis = Prozess::Laufe({.Programm = "orvane-mein-programm",
                                    .Argumente = {"lauf"},
                                    .Umgebung = {{"PATH", ordner.Pfad().string() + ":/usr/bin:/bin"}}});
    // The script ran with its argument, although the lookup without an explicit path just above
    // did not find it.
    EXPECT_EQ(ergebnis.Ausgabe, "eigen lauf\n");
}

// Collects the lines of a started process, which arrive on its reader thread.
struct Zeilen {
    // Guards liste, which the reader thread fills while the test's thread looks at it.
    std::mutex mutex;
    std::vector<std::string> liste;

    // The returned callback points to this object, so the object must outlive the process. The
    // tests declare it before the process and thus destroy it afterwards.
    auto Ruf() {
        return [this](std::string_view zeile, Kanal) {
            std::lock_guard<std::mutex> sperre(mutex);
            liste.emplace_back(zeile);
        };
    }
    // Polls every 5 ms for up to 5 seconds and is content with more lines than asked for. The lock
    // is released before each sleep, so the reader can add lines in between.
    bool WarteAuf(std::size_t anzahl) {
        for (auto bis = Uhr::now() + 5s; Uhr::now() < bis; std::this_thread::sleep_for(5ms)) {
            std::lock_guard<std::mutex> sperre(mutex);
            if (liste.size() >= anzahl) return true;
        }
        return false;
    }
    // Returns a copy made under the lock, so the caller can go through it while more lines arrive.
    std::vector<std::string> Kopie() {
        std::lock_guard<std::mutex> sperre(mutex);
        return liste;
    }
};

TEST(Prozess, StartedProcessStreamsAndEndsWithItsCode) {
    Zeilen zeilen;
    auto prozess = Prozess::Starte({.Programm = "sh",
                                    .Argumente = {"-c", "read x; echo \"eins $x\"; echo zwei >&2; exit 4"},
                                    .Eingabe = "hallo\n",
                                    .AufZeile = zeilen.Ruf()});
    EXPECT_GT(prozess.Pid(), 0);
    auto ende = prozess.Warte();
    EXPECT_EQ(ende.Code, 4);
    EXPECT_FALSE(prozess.Laeuft());
    // The two lines come through separate pipes, and nothing fixes the order between them.
    EXPECT_THAT(zeilen.Kopie(), ::testing::UnorderedElementsAre("eins hallo", "zwei"));
}

TEST(Prozess, StartedProcessIsEndedWithOrWithoutItsTree) {
    Zeilen zeilen;
    auto prozess = Prozess::Starte(
        {.Programm = "sh", .Argumente = {"-c", "sleep 30 & echo $!; wait"}, .AufZeile = zeilen.Ruf()});
    // Waits for the printed id, since front() on an empty list below would be undefined.
    ASSERT_TRUE(zeilen.WarteAuf(1));
    pid_t enkel = ersteZahl(zeilen.Kopie().front());
    EXPECT_TRUE(prozess.Laeuft());
    // A wait that runs out returns nothing and leaves the process running.
    EXPECT_EQ(prozess.Warte(50ms), std::nullopt);

    // Only the shell is signalled, so its sleep lives on without a parent waiting for it, as the
    // check on enkel confirms.
    prozess.Beende(Prozess::Umfang::NurProzess, 200ms);
    auto ende = prozess.Warte(2s);
    ASSERT_TRUE(ende.has_value());
    EXPECT_EQ(ende->Signal, SIGTERM);
    EXPECT_TRUE(ProzessListe::Lebt(enkel));

    // The group outlives its leader and can still be ended.
    prozess.Beende(Prozess::Umfang::Baum, 200ms);
    EXPECT_FALSE(ProzessListe::Lebt(enkel));
}

TEST(Prozess, DroppingAStartedProcessEndsItsTree) {
    Zeilen zeilen;
    // Kept outside the block, because the handle is gone by the time the id is checked.
    pid_t leiter = 0;
    {
        auto prozess = Prozess::Starte(
            {.Programm = "sh", .Argumente = {"-c", "sleep 30 & echo $!; wait"}, .AufZeile = zeilen.Ruf()});
        leiter = prozess.Pid();
        // The id must have been printed before the block ends, since leaving the block ends the
        // script.
        ASSERT_TRUE(zeilen.WarteAuf(1));
    }
    EXPECT_FALSE(ProzessListe::Lebt(leiter));
    EXPECT_FALSE(ProzessListe::Lebt(ersteZahl(zeilen.Kopie().front())));
}

TEST(ProzessListe, FindsThisProcessByIdAndName) {
    auto selbst = ProzessListe::NachId(::getpid());
    ASSERT_TRUE(selbst.has_value());
    EXPECT_EQ(selbst->Eltern, ::getppid());
    EXPECT_EQ(selbst->Gruppe, ::getpgrp());
    // The binary's name is longer than the kernel's 15 characters and still comes back whole.
    EXPECT_EQ(selbst->Name, "orvane_plattform_tests");
    ASSERT_FALSE(selbst->Befehlszeile.empty());
    EXPECT_THAT(selbst->Befehlszeile.front(), HasSubstr("orvane_plattform_tests"));
    auto jetzt = std::chrono::system_clock::now();
    // The second of tolerance allows for a start time that is rounded and comes out slightly later
    // than now.
    EXPECT_LE(selbst->Start, jetzt + 1s);
    EXPECT_GT(selbst->Start, jetzt - std::chrono::hours(1));

    // The second spelling shows that the search by name ignores case.
    for (const char* name : {"orvane_plattform_tests", "ORVANE_Plattform_Tests"}) {
        auto treffer = ProzessListe::NachName(name);
        // Looks for this process among the hits and expects no exact number, since other processes
        // may carry the same name.
        EXPECT_TRUE(std::any_of(treffer.begin(), treffer.end(), [](const auto& e) { return e.Pid == ::getpid(); }))
            << name;
    }
    auto alle = ProzessListe::Alle();
    EXPECT_TRUE(std::any_of(alle.begin(), alle.end(), [](const auto& e) { return e.Pid == ::getppid(); }));
    EXPECT_EQ(ProzessListe::NachId(0), std::nullopt);
}

TEST(ProzessListe, ReadsOddNamesAndTellsZombiesFromLiving) {
    // A program name with blanks and parentheses, as the kernel shows it inside "(...)".
    attrappen::TempOrdner ordner;
    auto kopie = ordner / "a) (b c";
    std::filesystem::copy_file("/bin/sh", kopie);
    std::filesystem::permissions(kopie, std::filesystem::perms::owner_all);
    // The script waits for one line and gets it from Eingabe, so it ends by itself soon after the
    // start.
    auto prozess = Prozess::Starte({.Programm = kopie.string(), .Argumente = {"-c", "read x"}, .Eingabe = "\n"});
    std::optional<ProzessEintrag> eintrag;
    // Polls until the entry shows the new name, as the list may be read before the child has taken
    // it on. The last entry read is kept, so a wrong name shows up in the check below.
    for (auto bis = Uhr::now() + 5s; Uhr::now() < bis; std::this_thread::sleep_for(5ms)) {
        eintrag = ProzessListe::NachId(prozess.Pid());
        if (eintrag && eintrag->Name == "a) (b c") break;
    }
    ASSERT_TRUE(eintrag.has_value());
    EXPECT_EQ(eintrag->Name, "a) (b c");
    // The child leads a process group of its own, with its own id as the group's id.
    EXPECT_EQ(eintrag->Gruppe, prozess.Pid());
    EXPECT_EQ(eintrag->Eltern, ::getpid());

    // Exited but not yet reaped: a zombie, which does not count as living.
    while (prozess.Laeuft()) std::this_thread::sleep_for(5ms);
    // Laeuft() reports the end without reaping the child; the entry stays in the process table
    // until Warte() below. NachId therefore still finds it in state Z, while Lebt and Gruppe leave
    // it out.
    EXPECT_FALSE(ProzessListe::Lebt(prozess.Pid()));
    EXPECT_EQ(ProzessListe::NachId(prozess.Pid())->Zustand, 'Z');
    EXPECT_TRUE(ProzessListe::Gruppe(prozess.Pid()).empty());
    EXPECT_EQ(prozess.Warte().Code, 0);
}

}  // namespace
}  // namespace orvane::plattform
