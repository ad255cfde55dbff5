// Path shortening: roots, candidates and the end cut, measured here in UTF-16 units.
#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "ui/controls/Pfadkuerzung.h"
#include "ui/eingabe/Utf16.h"

namespace orvane::ui {
namespace {

double Laenge(const std::string& s) { return static_cast<double>(utf16::Aus(s).size()); }

TEST(PfadkuerzungTest, KandidatenUndErsterDerPasst) {
    EXPECT_EQ(Pfadkuerzung::Kandidaten("C:\\a\\b\\c\\name"),
              (std::vector<std::string>{"C:\\…\\b\\c\\name", "C:\\…\\c\\name", "C:\\…\\name"}));
    struct Fall {
        std::string Pfad;
        double Breite;
        std::string Ergebnis;
    };
    const Fall faelle[] = {
        {"C:\\a\\b\\c\\name", 13, "C:\\a\\b\\c\\name"},  // fits as it is
        {"C:\\ab\\b\\c\\name", 13, "C:\\…\\b\\c\\name"},
        {"C:\\a\\b\\c\\name", 12, "C:\\…\\c\\name"},
        {"C:\\a\\b\\c\\name", 10, "C:\\…\\name"},
        {"C:\\a\\b\\c\\name", 6, "C:\\…\\…"},      // a prefix of the last candidate plus "…"
        {"einsegmentlang", 5, "eins…"},
        {"/usr/share/doc/x", 10, "/…/doc/x"},
        {"~/a/b/c", 6, "~/…/c"},
        {"a/b\\c\\d", 6, "…\\c\\d"},            // mixed: split at backslashes only
        {"", 0, ""},
        {"abc", 0, "…"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Pfadkuerzung::Kuerze(f.Pfad, &Laenge, f.Breite), f.Ergebnis) << f.Pfad;
    EXPECT_THROW(Pfadkuerzung::Kuerze("x", nullptr, 1), plattform::ArgumentFehler);
}

TEST(PfadkuerzungTest, Wurzeln) {
    struct Fall {
        std::u16string Pfad;
        char16_t Trenner;
        int Laenge;
    };
    const Fall faelle[] = {
        {u"\\\\server\\freigabe\\a\\b", u'\\', 18}, {u"\\\\server\\freigabe", u'\\', 0}, {u"\\\\server", u'\\', 0},
        {u"C:\\x", u'\\', 3},  {u"C:x", u'\\', 2},  {u"1:\\x", u'\\', 0}, {u"/x", u'/', 1},
        {u"~/x", u'/', 2},     {u"x/y", u'/', 0},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Pfadkuerzung::WurzelLaenge(f.Pfad, f.Trenner), f.Laenge);
    for (const auto& k : Pfadkuerzung::Kandidaten("\\\\srv\\teil\\a\\b\\c")) EXPECT_EQ(k.rfind("\\\\srv\\teil\\…", 0), 0u) << k;
}

TEST(PfadkuerzungTest, EndschnittTrenntKeinErsatzpaar) {
    // "ab" then U+1F600 (two units) then "cd": a cut after 3 units would split the pair.
    const std::string text = "ab\U0001F600cd";
    EXPECT_EQ(Pfadkuerzung::AmEnde(text, &Laenge, 4), "ab…");
    EXPECT_EQ(Pfadkuerzung::AmEnde(text, &Laenge, 5), "ab\U0001F600…");
}

}  // namespace
}  // namespace orvane::ui
