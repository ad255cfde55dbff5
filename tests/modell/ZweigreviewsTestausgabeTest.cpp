/*
 * Checks how the console output of a .NET test run is turned into decisions: which tests are red,
 * what they reported, whether the build itself failed, and which command runs the red tests again.
 * Recorded outputs in English and German serve as input, and short lines written in place cover
 * the edge cases. The names found by RoteTests feed the rerun command, while Testbefunde pairs
 * newly red names with the messages from the same output. The last test goes the other way, from
 * changed source files to the test projects that belong to them.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/attrappen/Testdaten.h"
#include "modell/bau/Zweigreviews.h"

namespace orvane::modell {

namespace {

// An empty output would let the checks for "no red tests" and "no build error" pass without
// testing anything, so it is reported here. EXPECT is used because GoogleTest's ASSERT macros need
// a function that returns void.
std::string Ausgabe(const std::string& name) {
    auto inhalt = attrappen::Testdatei("modell/testausgabe/" + name);
    EXPECT_FALSE(inhalt.empty()) << name;
    return inhalt;
}

const std::string LeereDatei = "Orvane.Build.Tests.RegelTests.LiestLeereDatei";
// The raw string keeps both backslashes, so the name has to match the output character by
// character, arguments included.
const std::string Normalisiert = R"(Orvane.Build.Tests.PfadTests.Normalisiert(pfad: "a\\b", erwartet: "a/b"))";
const std::string OhneMeldung = "Orvane.Build.Tests.PfadTests.OhneMeldung";
const std::string Rundet = "Orvane.Build.Tests.ZeitTests.Rundet";

}  // namespace

TEST(ZweigreviewsTestausgabe, StatusLines) {
    // The status words are passed in and compared exactly: "FAILED" is not in this list and is
    // therefore not recognised.
    const std::vector<std::string_view> rot{"Failed", "Fehler", "failed"};
    struct Fall {
        std::string zeile;
        std::optional<std::string> name;
    };
    // A name counts only if a duration in brackets or parentheses follows it. Spaces are allowed
    // within the argument list, as in A.B(x: 1, y: "z w"), but not elsewhere, which keeps ordinary
    // sentences out. The summary line with "Failed!" must not yield a test name either.
    const Fall faelle[] = {
        {"  Failed A.B.C [12 ms]", "A.B.C"},
        {"failed A.B.C [12 ms]", "A.B.C"},
        {"  Fehler A.B.C [< 1 ms]", "A.B.C"},
        {"FAILED A.B.C [12 ms]", std::nullopt},
        {"  Failed A.B(x: 1, y: \"z w\") [3 ms]  \r", "A.B(x: 1, y: \"z w\")"},
        {"Failed Ein Satz mit Leerzeichen [3 ms]", std::nullopt},
        {"Failed A.B (12 ms)", "A.B"},
        {"Failed A.B", std::nullopt},
        {"Failed  [3 ms]", std::nullopt},
        {"Failed", std::nullopt},
        {"Passed A.B [1 ms]", std::nullopt},
        {"Failed!  - Failed:     1, Passed:     0 (x)", std::nullopt},
    };
    for (const auto& fall : faelle) EXPECT_EQ(Zweigreviews::Testzeile(fall.zeile, rot), fall.name) << fall.zeile;
}

TEST(ZweigreviewsTestausgabe, RedTestsAndTheirMessages) {
    auto englisch = Ausgabe("rot-englisch.txt");
    // The names are not sorted: RegelTests stands before PfadTests.
    EXPECT_EQ(Zweigreviews::RoteTests(englisch), (std::vector<std::string>{LeereDatei, Normalisiert, OhneMeldung, Rundet}));
    EXPECT_FALSE(Zweigreviews::Baufehler(englisch));

    // At most four message lines are joined with " | ". OhneMeldung is red but has no entry in the
    // map, so callers cannot count on finding each red name there.
    auto meldungen = Zweigreviews::Meldungen(englisch, 4);
    EXPECT_EQ(meldungen, (std::map<std::string, std::string>{
                             // The first failure of a name wins; the stack trace ends the messages.
                             {LeereDatei, "Assert.Equal() Failure | Expected: 3 | Actual:   2"},
                             {Normalisiert, "Assert.True() Failure | Expected: True | Actual:   False"},
                             {Rundet, "Assert.Equal() Failure: Values differ | Expected: 5 | Actual:   4 | Zeile drei"},
                         }));
    // With a limit of one only the first message line is left.
    EXPECT_EQ(Zweigreviews::Meldungen(englisch, 1).at(Rundet), "Assert.Equal() Failure: Values differ");

    auto deutsch = Ausgabe("rot-deutsch.txt");
    EXPECT_EQ(Zweigreviews::RoteTests(deutsch),
              (std::vector<std::string>{"Orvane.Kunde.Tests.DienstTests.LiestFehlerstatus"}));
    EXPECT_EQ(Zweigreviews::Meldungen(deutsch, 4).at("Orvane.Kunde.Tests.DienstTests.LiestFehlerstatus"),
              "Assert.Null() Failure | Expected: (null) | Actual:   \"Zeitüberschreitung\"");

    EXPECT_TRUE(Zweigreviews::RoteTests(Ausgabe("gruen.txt")).empty());
    EXPECT_TRUE(Zweigreviews::Meldungen(std::nullopt, 4).empty());
}

TEST(ZweigreviewsTestausgabe, BuildErrors) {
    EXPECT_TRUE(Zweigreviews::Baufehler(Ausgabe("baufehler.txt")));
    EXPECT_TRUE(Zweigreviews::Baufehler(Ausgabe("baufehler-deutsch.txt")));
    EXPECT_TRUE(Zweigreviews::Baufehler(Ausgabe("baufehler-msbuild.txt")));
    EXPECT_FALSE(Zweigreviews::Baufehler(Ausgabe("gruen.txt")));
    // A red run in German is no build error, even with "Fehler" inside a test name.
    EXPECT_FALSE(Zweigreviews::Baufehler(Ausgabe("rot-deutsch.txt")));
    // A German line without a compiler code is no build error.
    EXPECT_FALSE(Zweigreviews::Baufehler("Datei.txt: Fehler beim Lesen"));
    EXPECT_FALSE(Zweigreviews::Baufehler(std::nullopt));
}

TEST(ZweigreviewsTestausgabe, FindingsForNewRedTests) {
    auto englisch = Ausgabe("rot-englisch.txt");
    // The findings follow the order of the names passed in, not that of the output. OhneMeldung
    // has no message and gets no finding of its own.
    EXPECT_EQ(Zweigreviews::Testbefunde("Neu rot: 3 Tests.", {Rundet, OhneMeldung, LeereDatei}, englisch),
              (std::vector<std::string>{
                  "Neu rot: 3 Tests.",
                  "Test " + Rundet + ": Assert.Equal() Failure: Values differ | Expected: 5 | Actual:   4 | Zeile drei",
                  "Test " + LeereDatei + ": Assert.Equal() Failure | Expected: 3 | Actual:   2"}));

    std::string ausgabe;
    std::vector<std::string> neu;
    // With 25 names the limit of 20 findings is used up as 1 opening finding, 18 tests and 1
    // closing line for the remaining 7.
    for (int i = 1; i <= 25; ++i) {
        neu.push_back("T.N" + std::to_string(i));
        ausgabe += "  Failed T.N" + std::to_string(i) + " [1 ms]\n  Error Message:\n   kaputt\n";
    }
    auto befunde = Zweigreviews::Testbefunde("erster", neu, ausgabe);
    ASSERT_EQ(befunde.size(), 20u);
    EXPECT_EQ(befunde[18], "Test T.N18: kaputt");
    EXPECT_EQ(befunde[19], "… und 7 weitere neu rote Tests (Namen im ersten Befund).");

    // 19 names and the opening finding make exactly 20, the largest case that needs no closing
    // line.
    neu.resize(19);
    EXPECT_EQ(Zweigreviews::Testbefunde("erster", neu, ausgabe).size(), 20u);
}

TEST(ZweigreviewsTestausgabe, RerunCommand) {
    using Befehl = std::vector<std::string>;
    auto rot = Zweigreviews::RoteTests(Ausgabe("rot-englisch.txt"));
    // The filter uses names without arguments, so Normalisiert(pfad: ...) is cut at the
    // parenthesis and the rerun covers all its argument sets.
    EXPECT_EQ(Zweigreviews::Wiederholbefehl({"test", "Build/tests/Orvane.Build.Tests"}, rot),
              (Befehl{"test", "Build/tests/Orvane.Build.Tests", "--filter",
                      "FullyQualifiedName=" + LeereDatei + "|FullyQualifiedName=Orvane.Build.Tests.PfadTests.Normalisiert"
                      "|FullyQualifiedName=" + OhneMeldung + "|FullyQualifiedName=" + Rundet,
                      "--no-build"}));
    // The existing filter is put in parentheses and joined with "&"; otherwise the "|" between the
    // names would widen the selection beyond it. "!" and "~" are operators in the filter language
    // and need a backslash.
    EXPECT_EQ(Zweigreviews::Wiederholbefehl({"test", "a/T", "--filter", "Category=Schnell"}, {"A.B(x=1)", "A.C!~"}),
              (Befehl{"test", "a/T", "--filter",
                      R"((Category=Schnell)&(FullyQualifiedName=A.B|FullyQualifiedName=A.C\!\~))", "--no-build"}));
    // N\s(&|=) is cut to N\s and its backslash doubled. A name that starts with a parenthesis
    // would be empty after the cut, so it stays whole and is escaped; the blank name is dropped.
    EXPECT_EQ(Zweigreviews::Wiederholbefehl({"test", "a/T"}, {R"(N\s(&|=))", "(nur Klammer)", " "}),
              (Befehl{"test", "a/T", "--filter", R"(FullyQualifiedName=N\\s|FullyQualifiedName=\(nur Klammer\))",
                      "--no-build"}));

    // 41 names are too many for one command and give none; after the pop_back below, 40 still
    // work.
    std::vector<std::string> einundvierzig;
    for (int i = 0; i < 41; ++i) einundvierzig.push_back("T" + std::to_string(i));
    EXPECT_EQ(Zweigreviews::Wiederholbefehl({"test", "a/T"}, einundvierzig), std::nullopt);
    einundvierzig.pop_back();
    EXPECT_TRUE(Zweigreviews::Wiederholbefehl({"test", "a/T"}, einundvierzig));
    // No command comes back if --no-build is already there, if no project follows "test", if the
    // verb is another one, or if no names are given.
    EXPECT_EQ(Zweigreviews::Wiederholbefehl({"test", "a/T", "--no-build"}, {"A"}), std::nullopt);
    EXPECT_EQ(Zweigreviews::Wiederholbefehl({"test"}, {"A"}), std::nullopt);
    EXPECT_EQ(Zweigreviews::Wiederholbefehl({"build", "a/T"}, {"A"}), std::nullopt);
    EXPECT_EQ(Zweigreviews::Wiederholbefehl({"test", "a/T"}, {}), std::nullopt);
}

TEST(ZweigreviewsTestausgabe, AffectedTestProjects) {
    std::set<std::string> vorhanden{"Build/tests/Orvane.Build.Tests", "Kunde/tests/Orvane.Kunde.Tests"};
    // The check for existing folders is passed in, so the test needs no folders on disk.
    auto existiert = [&](const std::string& pfad) { return vorhanden.contains(pfad); };
    // Build/src/Orvane.Build/... leads to Build/tests/Orvane.Build.Tests, with backslashes read as
    // slashes and repeated projects named once. A file that already lies in a test project leads
    // to that project. Orvane.Ui is left out because existiert does not know its test project.
    EXPECT_EQ(Zweigreviews::BetroffeneTests({"Build/src/Orvane.Build/Regel.cs", "Build\\src\\Orvane.Build\\Pfad.cs",
                                             "Kunde/tests/Orvane.Kunde.Tests/DienstTests.cs", "Build/src/Datei.cs",
                                             "Build/src/../src/Orvane.Build/x.cs", "Ui/src/Orvane.Ui/Fenster.cs",
                                             "Build/docs/Orvane.Build/a.md"},
                                            existiert),
              (std::vector<std::string>{"Build/tests/Orvane.Build.Tests", "Kunde/tests/Orvane.Kunde.Tests"}));

    std::vector<std::string> zwanzig;
    // i % 9 spreads 20 files over the nine projects P0 to P8; eight are kept, so P8 is dropped.
    for (int i = 0; i < 20; ++i) zwanzig.push_back("A/src/P" + std::to_string(i % 9) + "/f" + std::to_string(i) + ".cs");
    auto acht = Zweigreviews::BetroffeneTests(zwanzig, [](const std::string&) { return true; });
    ASSERT_EQ(acht.size(), 8u);
    EXPECT_EQ(acht.front(), "A/tests/P0.Tests");
    EXPECT_EQ(acht.back(), "A/tests/P7.Tests");
}

}  // namespace orvane::modell
