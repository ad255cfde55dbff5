/*
 * Checks the Regex wrapper from matching and group access to replacing, compile errors, the time
 * limit and use from several threads. Positions are byte offsets into UTF-8 text, which the cases
 * with umlauts make visible. Wrong use, such as a broken pattern or an unknown group, raises
 * ArgumentFehler, whereas running out of time raises AbbruchFehler.
 */
#include "plattform/Fehler.h"
#include "plattform/Regex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace orvane::plattform {
namespace {

TEST(Regex, WholeTextMatchRefusesATrailingLineFeed) {
    // The rule-name and git-state checks match the whole text; "$" alone would let "\n" through.
    Regex name("^[a-z0-9][a-z0-9-]{0,62}$");
    // Has no anchors at all: PasstGanz itself ties the match to both ends of the text.
    Regex stand("[A-Za-z0-9._/-]{1,200}");
    struct Fall {
        // Refers to the patterns above without copying them, so they must outlive the table.
        const Regex& muster;
        std::string text;
        bool passt;
    };
    // The cases sit on the edges of the counts. One first character plus up to 62 more allows 63
    // and refuses 64; the second pattern allows 1 to 200, so the empty text and 201 characters
    // fail.
    const Fall faelle[] = {
        {name, "a", true},
        {name, "9-abc", true},
        {name, std::string(63, 'x'), true},
        {name, std::string(64, 'x'), false},
        {name, "-abc", false},
        {name, "Abc", false},
        {name, "abc\n", false},
        {stand, "feature/x-1", true},
        {stand, "main\n", false},
        {stand, "", false},
        {stand, std::string(201, 'a'), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(f.muster.PasstGanz(f.text), f.passt);
    }
    // Search, unlike the whole-text match, accepts the "$" before a final line feed.
    EXPECT_TRUE(name.Passt("abc\n"));
    // Alternatives are retried until one reaches the end.
    EXPECT_TRUE(Regex("a|ab").PasstGanz("ab"));
}

TEST(Regex, NamedAndNumberedGroups) {
    Regex datum(R"((?<jahr>\d{4})-(?<monat>\d{2})(?:-(?<tag>\d{2}))?)");
    // Three pairs of capturing parentheses plus group 0, the whole match. The (?:...) around the
    // day does not count.
    EXPECT_EQ(datum.Gruppen(), 4u);
    EXPECT_EQ(datum.GruppenNummer("monat"), 2u);
    EXPECT_FALSE(datum.GruppenNummer("stunde"));

    auto t = datum.Suche("Stand: 2024-05, sonst nichts");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text(), "2024-05");
    // "Stand: " takes seven bytes, so the match begins at offset 7.
    EXPECT_EQ(t->Anfang(), 7u);
    EXPECT_EQ(t->Gruppe("jahr"), "2024");
    EXPECT_EQ(t->Gruppe(2), "05");
    EXPECT_FALSE(t->Gruppe("tag"));  // took no part
    EXPECT_EQ(t->GruppeOderLeer("tag"), "");
    // An unknown name or number is an error, unlike a group that exists but took no part, which
    // comes back empty. Valid numbers here are 0 to 3.
    EXPECT_THROW(t->Gruppe("stunde"), ArgumentFehler);
    EXPECT_THROW(t->Gruppe(4), ArgumentFehler);

    auto ganz = datum.Ganz("2024-05-17");
    ASSERT_TRUE(ganz);
    EXPECT_EQ(ganz->Gruppe("tag"), "17");
    // Suche would find the date after the x, but Ganz needs it to begin at the start of the text.
    EXPECT_FALSE(datum.Ganz("x2024-05"));
}

TEST(Regex, OptionsLookaroundsAndUnicode) {
    Regex laut("ärger", Regex::Optionen{.GrossKleinEgal = true});
    // Ignoring case has to work beyond ASCII, since "ä" and "Ä" are two-byte characters.
    EXPECT_TRUE(laut.PasstGanz("ÄRGER"));
    EXPECT_FALSE(Regex("ärger").PasstGanz("ÄRGER"));
    // The lookbehind requires the "$" but does not take it into the match.
    EXPECT_EQ(Regex(R"((?<=\$)\d+)").Suche("kostet $42")->Text(), "42");
    // With Mehrzeilig, "^" and "$" also match at the inner line break, so each of the two lines is
    // a match.
    EXPECT_EQ(Regex(R"(^\w+$)", Regex::Optionen{.Mehrzeilig = true}).AlleTreffer("eins\nzwei").size(), 2u);
    EXPECT_TRUE(Regex("a.b", Regex::Optionen{.PunktAlles = true}).PasstGanz("a\nb"));
    EXPECT_FALSE(Regex("a.b").PasstGanz("a\nb"));
    // Invalid UTF-8 in the text (tool output) never matches but does not fail the search.
    EXPECT_EQ(Regex("abc").Suche("\xff\xfe abc")->Anfang(), 3u);
}

TEST(Regex, AllMatchesStepOverEmptyMatchesByWholeCharacters) {
    std::vector<std::pair<std::size_t, std::size_t>> gefunden;
    // At 0 there is a "b", giving an empty match; "aa" runs from 1 to 3; then come empty matches
    // at 3, before the last "b", and at 4, the end of the text.
    for (const auto& t : Regex("a*").AlleTreffer("baab")) gefunden.emplace_back(t.Anfang(), t.Ende());
    EXPECT_EQ(gefunden, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 0}, {1, 3}, {3, 3}, {4, 4}}));

    // Stepping on after an empty match must not land inside a two-byte character.
    gefunden.clear();
    // Both characters take two bytes, so the empty matches lie at 0, 2 and 4, never at 1 or 3.
    for (const auto& t : Regex("x*").AlleTreffer("äö")) gefunden.emplace_back(t.Anfang(), t.Ende());
    EXPECT_EQ(gefunden, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 0}, {2, 2}, {4, 4}}));
}

TEST(Regex, ReplaceWithGroupReferences) {
    Regex adresse(R"((?<wer>\w+)@(\w+))");
    struct Fall {
        const char* ersatz;
        const char* ergebnis;
    };
    // "$$" gives a plain dollar sign, so "$$1" becomes "$1" and no group is inserted. The braces
    // in "${1}0" end the number before the zero, which would otherwise be read as part of it.
    const Fall faelle[] = {
        {"${wer} bei $2", "an ulbo bei orvane und ki bei haus"},
        {"$$1", "an $1 und $1"},
        {"[$0]", "an [ulbo@orvane] und [ki@haus]"},
        {"$9|${nix}|$", "an $9|${nix}|$ und $9|${nix}|$"},  // no such group: stands for itself
        {"${1}0", "an ulbo0 und ki0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ersatz);
        EXPECT_EQ(adresse.Ersetze("an ulbo@orvane und ki@haus", f.ersatz), f.ergebnis);
    }
    // The last argument set to false replaces only the first match.
    EXPECT_EQ(adresse.Ersetze("an ulbo@orvane und ki@haus", "X", false), "an X und ki@haus");
    // The second match takes the "b" branch, so group 1 is unset and is inserted as nothing.
    EXPECT_EQ(Regex(R"((a)|b)").Ersetze("ab", "<$1>"), "<a><>");
    // There is no x in the text, so the pattern matches empty at all four positions from 0 to 3,
    // and the letters between them are kept.
    EXPECT_EQ(Regex("x*").Ersetze("abc", "-"), "-a-b-c-");
}

TEST(Regex, CompileErrorNamesThePosition) {
    try {
        Regex kaputt("(abc");
        FAIL() << "compiled";
    } catch (const ArgumentFehler& f) {
        // The pattern has four characters, and the missing parenthesis is noticed at its end,
        // after the fourth.
        EXPECT_NE(std::string(f.Meldung()).find("an Stelle 4"), std::string::npos) << f.Meldung();
    }
    // A zero limit is refused when the pattern is built, not at the first search.
    EXPECT_THROW(Regex("a", Regex::Optionen{.Zeitlimit = std::chrono::milliseconds(0)}), ArgumentFehler);
}

TEST(Regex, CatastrophicPatternEndsWithTheTimeLimit) {
    // Nested repetition lets a run of a's be split in a number of ways that doubles with each
    // further letter. The final "b" makes every split fail, so plain backtracking would try them
    // all.
    Regex boese("(a+)+$", Regex::Optionen{.Zeitlimit = std::chrono::milliseconds(50)});
    std::string text = std::string(40, 'a') + "b";
    auto beginn = std::chrono::steady_clock::now();
    // One round each for searching, listing all matches and replacing, since the limit has to hold
    // for all three.
    for (auto aufruf : {0, 1, 2}) {
        SCOPED_TRACE(aufruf);
        try {
            if (aufruf == 0) boese.Suche(text);
            else if (aufruf == 1) boese.AlleTreffer(text);
            else boese.Ersetze(text, "x");
            FAIL() << "no time-out";
        } catch (const AbbruchFehler& f) {
            // The error states that time ran out, which sets it apart from other reasons for
            // breaking off.
            EXPECT_TRUE(f.Zeitueberschreitung());
        }
    }
    // A bound against hanging, far above the limit, not a speed measurement.
    EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(10));
    // The same pattern on a harmless text is untouched by the budget.
    EXPECT_TRUE(boese.Passt(std::string(40, 'a')));
}

TEST(Regex, OnePatternServesManyThreads) {
    Regex muster(R"((?<n>\d+)-(?<m>\d+))");
    // Counted atomically, because eight threads may report a mismatch at the same moment.
    std::atomic<int> fehler{0};
    std::vector<std::thread> faeden;
    for (int f = 0; f < 8; ++f) {
        // f is copied because the loop changes it. The pattern and the counter are shared by
        // reference and outlive the threads, which are joined below.
        faeden.emplace_back([&, f] {
            for (int i = 0; i < 500; ++i) {
                std::string text = "x " + std::to_string(f) + "-" + std::to_string(i) + " y";
                auto t = muster.Suche(text);
                // The check for a match comes first, so the groups are not asked for on an empty
                // result.
                if (!t || t->Gruppe("n") != std::to_string(f) || t->Gruppe("m") != std::to_string(i))
                    ++fehler;
            }
        });
    }
    // Every thread must be joined before the vector goes away, as destroying a joinable thread
    // ends the program. It also makes the count final.
    for (auto& t : faeden) t.join();
    EXPECT_EQ(fehler.load(), 0);
}

}  // namespace
}  // namespace orvane::plattform
