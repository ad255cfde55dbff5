#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "plattform/Prozess.h"
#include "plattform/Text.h"
#include "tests/ui/text/UnicodeDaten.h"
#include "ui/text/satz/BidiAlgorithm.h"
#include "ui/text/satz/BidiClassTable.h"

namespace orvane::ui {
namespace {

using Levels = std::vector<std::int32_t>;

Levels LevelsOf(const std::vector<std::int32_t>& cps, std::int32_t level) {
    return *BidiAlgorithm::Resolve(cps, level).Levels;
}

bool Entfernt(BidiClass k) {
    return k == BidiClass::BN || k == BidiClass::LRE || k == BidiClass::LRO || k == BidiClass::RLE ||
           k == BidiClass::RLO || k == BidiClass::PDF;
}

// One representative code point per class, for BidiTest's class sequences.
const std::map<std::string, std::int32_t>& Vertreter() {
    static const std::map<std::string, std::int32_t> v{
        {"L", 0x41}, {"R", 0x5D0}, {"AL", 0x627}, {"EN", 0x30}, {"ES", 0x2B}, {"ET", 0x23}, {"AN", 0x660},
        {"CS", 0x2C}, {"NSM", 0x300}, {"BN", 0xAD}, {"B", 0x2029}, {"S", 0x09}, {"WS", 0x20}, {"ON", 0x21},
        {"LRE", 0x202A}, {"LRO", 0x202D}, {"RLE", 0x202B}, {"RLO", 0x202E}, {"PDF", 0x202C}, {"LRI", 0x2066},
        {"RLI", 0x2067}, {"FSI", 0x2068}, {"PDI", 0x2069}};
    return v;
}

// Levels as the test files write them ("x" for removed characters) and the visual order
// without removed characters.
std::pair<std::string, std::string> Geschrieben(const std::vector<std::int32_t>& cps, const BidiResult& r) {
    std::string levels, ordnung;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (!levels.empty()) levels += ' ';
        levels += Entfernt(BidiClassTable::Of(cps[i])) ? "x" : std::to_string((*r.Levels)[i]);
    }
    for (std::int32_t i : *r.VisualOrder) {
        if (Entfernt(BidiClassTable::Of(cps[static_cast<std::size_t>(i)]))) continue;
        if (!ordnung.empty()) ordnung += ' ';
        ordnung += std::to_string(i);
    }
    return {levels, ordnung};
}

std::string Normal(const std::string& text) {
    std::string aus;
    for (const auto& w : test::Woerter(text)) aus += (aus.empty() ? "" : " ") + w;
    return aus;
}

TEST(BidiAlgorithm, EveryLineOfBidiTest) {
    std::string levels, ordnung;
    std::size_t geprueft = 0, falsch = 0;
    for (const auto& zeile : test::Zeilen("BidiTest.txt.gz")) {
        if (zeile.rfind("@Levels:", 0) == 0) { levels = Normal(zeile.substr(8)); continue; }
        if (zeile.rfind("@Reorder:", 0) == 0) { ordnung = Normal(zeile.substr(9)); continue; }
        auto teile = test::Felder(zeile, ';');
        std::vector<std::int32_t> cps;
        for (const auto& k : test::Woerter(teile[0])) cps.push_back(Vertreter().at(k));
        int bits = std::stoi(teile[1]);
        for (auto [bit, level] : {std::pair{1, -1}, {2, 0}, {4, 1}}) {
            if ((bits & bit) == 0) continue;
            ++geprueft;
            auto [l, o] = Geschrieben(cps, BidiAlgorithm::Resolve(cps, level));
            if (l == levels && o == ordnung) continue;
            if (++falsch <= 10)
                ADD_FAILURE() << zeile << " level " << level << ": " << l << " / " << o << ", erwartet " << levels
                              << " / " << ordnung;
        }
    }
    EXPECT_EQ(falsch, 0u) << "von " << geprueft;
    EXPECT_GT(geprueft, 700000u);
}

TEST(BidiAlgorithm, EveryLineOfBidiCharacterTest) {
    std::size_t geprueft = 0, falsch = 0;
    for (const auto& zeile : test::Zeilen("BidiCharacterTest.txt.gz")) {
        auto f = test::Felder(zeile, ';');
        auto cps = test::Hex(f[0]);
        int richtung = std::stoi(f[1]);
        auto r = BidiAlgorithm::Resolve(cps, richtung == 2 ? -1 : richtung);
        auto [l, o] = Geschrieben(cps, r);
        ++geprueft;
        // The level from the text is the one ParagraphLevel gives, and resolving with it gives the same.
        const bool vonSelbst = richtung != 2 || (BidiAlgorithm::ParagraphLevel(cps) == r.ParagraphLevel &&
                                                 *BidiAlgorithm::Resolve(cps, r.ParagraphLevel).Levels == *r.Levels);
        if (vonSelbst && r.ParagraphLevel == std::stoi(f[2]) && l == Normal(f[3]) && o == Normal(f[4])) continue;
        if (++falsch <= 10)
            ADD_FAILURE() << zeile << ": " << r.ParagraphLevel << ";" << l << ";" << o << (vonSelbst ? "" : " (von selbst)");
    }
    EXPECT_EQ(falsch, 0u) << "von " << geprueft;
    EXPECT_GT(geprueft, 90000u);
}

TEST(BidiAlgorithm, EdgeCasesOfTheExplicitAndImplicitRules) {
    auto leer = BidiAlgorithm::Resolve({}, -1);
    EXPECT_EQ(leer.ParagraphLevel, 0);
    EXPECT_TRUE(leer.Levels->empty() && leer.VisualOrder->empty());
    EXPECT_EQ(BidiAlgorithm::Resolve({}, 1).ParagraphLevel, 1);

    // 130 nested RLE stop at 125; as many PDF restore the paragraph level.
    std::vector<std::int32_t> tief(130, 0x202B);
    tief.push_back(0x61);
    tief.insert(tief.end(), 130, 0x202C);
    tief.push_back(0x62);
    Levels l = LevelsOf(tief, 0);
    EXPECT_EQ(l[130], 126);  // a letter at the odd level 125 becomes 126
    EXPECT_EQ(l.back(), 0);

    // Arabic-Indic digits after Arabic letters: AN, level 2 in a left-to-right paragraph.
    EXPECT_EQ(LevelsOf({0x627, 0x20, 0x661, 0x662}, 0), (Levels{1, 1, 2, 2}));
    // The first strong character inside an isolate does not decide the paragraph.
    EXPECT_EQ(BidiAlgorithm::Resolve(std::vector<std::int32_t>{0x2066, 0x61, 0x2069, 0x5D0}, -1).ParagraphLevel, 1);
    // FSI takes its direction from its content.
    EXPECT_EQ(LevelsOf({0x2068, 0x5D0, 0x2069}, 0)[1], 1);
    EXPECT_EQ(LevelsOf({0x2068, 0x61, 0x2069}, 1)[1], 2);
    // A paragraph separator ends embeddings, not the paragraph level.
    EXPECT_EQ(LevelsOf({0x202B, 0x61, 0x2029, 0x62}, 0), (Levels{0, 2, 0, 0}));
    // Brackets: N0 c.1 and c.2, canonical equivalents, mismatched pairs.
    EXPECT_EQ(LevelsOf({0x5D0, 0x28, 0x5D1, 0x29, 0x61}, 0), (Levels{1, 1, 1, 1, 0}));
    EXPECT_EQ(LevelsOf({0x61, 0x28, 0x5D1, 0x29, 0x62}, 0), (Levels{0, 0, 1, 0, 0}));
    EXPECT_EQ(LevelsOf({0x5D0, 0x2329, 0x5D1, 0x3009, 0x61}, 0), (Levels{1, 1, 1, 1, 0}));
    EXPECT_EQ(LevelsOf({0x5D0, 0x28, 0x5D1, 0x5D, 0x61}, 0), (Levels{1, 1, 1, 0, 0}));
    // Trailing spaces.
    EXPECT_EQ(LevelsOf({0x5D0, 0x20, 0x20}, 1), (Levels{1, 1, 1}));
    EXPECT_EQ(LevelsOf({0x61, 0x5D0, 0x20}, 0), (Levels{0, 1, 0}));
    // Removed characters take the level before them.
    EXPECT_EQ(LevelsOf({0x5D0, 0x200B, 0x5D1, 0x61}, 0), (Levels{1, 1, 1, 0}));

    const std::vector<std::int32_t> text{0x61, 0x5D0, 0x5D1};
    auto r = BidiAlgorithm::Resolve(text, 0);
    EXPECT_EQ(*r.VisualOrder, (Levels{0, 2, 1}));
    EXPECT_EQ(r, r);
    EXPECT_FALSE(r == BidiAlgorithm::Resolve(text, 0));  // other instances
    std::ostringstream aus;
    aus << r;
    EXPECT_EQ(aus.str(), "BidiResult { ParagraphLevel = 0, Levels = Liste, VisualOrder = Liste }");
}

// Random lines against the levels that FriBidi's command line prints for them. Removed characters
// are left aside (FriBidi gives them levels of its own), and so is L1's trailing white space,
// which FriBidi applies per line. FriBidi 1.0.8 departs from UAX #9 in two places that the
// conformance files above settle: N0 looks for the strong class before a bracket beyond the start
// of its isolating run sequence (R LRE "(" R ")" gives the brackets 3, not 2), and eos of an
// isolate's content looks into a later isolate (LRI R ON PDI L LRI R PDI gives the ON 3, not 2).
// So a third of the lines holds brackets and no controls, a third embeddings and overrides
// without brackets, and a third adds one isolate.
TEST(BidiAlgorithm, AgreesWithFribidiOnGeneratedText) {
    if (!plattform::Prozess::FindeProgramm("fribidi")) GTEST_SKIP() << "fribidi fehlt (scripts/setup)";
    const std::vector<std::int32_t> grund{0x61, 0x62, 0x7A, 0x5D0, 0x5D1, 0x5EA, 0x627, 0x628, 0x645, 0x30, 0x35,
                                          0x661, 0x6F1, 0x20, 0x20, 0x2E, 0x2C, 0x2D, 0x2B, 0x25, 0x24, 0x3A,
                                          0x21, 0x22};
    const std::vector<std::int32_t> klammern{0x28, 0x29, 0x5B, 0x5D, 0x7B, 0x7D};
    const std::vector<std::int32_t> einbettung{0x202A, 0x202B, 0x202C, 0x202D, 0x202E};
    const std::vector<std::int32_t> isolate{0x2066, 0x2067, 0x2068};
    std::mt19937 zufall(4711);
    std::vector<std::vector<std::int32_t>> zeilen;
    for (int z = 0; z < 10000; ++z) {
        std::vector<std::int32_t> vorrat = grund;
        const auto& dazu = z % 3 == 0 ? klammern : einbettung;
        for (int mal = 0; mal < 3; ++mal) vorrat.insert(vorrat.end(), dazu.begin(), dazu.end());
        std::vector<std::int32_t> cps(1 + zufall() % 30);
        for (auto& c : cps) c = vorrat[zufall() % vorrat.size()];
        if (z % 3 == 2) {
            std::size_t a = zufall() % cps.size(), b = zufall() % cps.size();
            cps[std::min(a, b)] = isolate[zufall() % isolate.size()];
            if (a != b) cps[std::max(a, b)] = 0x2069;
        }
        zeilen.push_back(cps);
    }
    std::string eingabe;
    for (const auto& cps : zeilen) {
        for (auto c : cps) plattform::Text::HaengeAn(eingabe, static_cast<char32_t>(c));
        eingabe += '\n';
    }
    for (auto [schalter, level] : {std::pair{"--ltr", 0}, {"--rtl", 1}, {"--wltr", -1}}) {
        auto ergebnis = plattform::Prozess::Laufe({.Programm = "fribidi",
                                                   .Argumente = {"--novisual", "--levels", "--nobreak", schalter},
                                                   .Eingabe = eingabe});
        ASSERT_EQ(ergebnis.Code, 0) << ergebnis.Fehler;
        auto ausgabe = test::Felder(ergebnis.Ausgabe, '\n');
        ASSERT_GE(ausgabe.size(), zeilen.size());
        std::size_t falsch = 0;
        for (std::size_t z = 0; z < zeilen.size(); ++z) {
            const auto& cps = zeilen[z];
            auto erwartet = test::Woerter(ausgabe[z]);
            ASSERT_EQ(erwartet.size(), cps.size()) << z;
            Levels l = LevelsOf(cps, level);
            bool amEnde = true;
            for (std::size_t i = cps.size(); i-- > 0;) {
                BidiClass k = BidiClassTable::Of(cps[i]);
                bool leer = k == BidiClass::WS || (k >= BidiClass::LRI && k <= BidiClass::PDI) || Entfernt(k);
                amEnde = amEnde && leer;
                if (Entfernt(k) || amEnde) continue;
                if (std::to_string(l[i]) == erwartet[i]) continue;
                if (++falsch <= 5) {
                    std::string klassen, unsere;
                    for (std::size_t j = 0; j < cps.size(); ++j) {
                        klassen += std::to_string(static_cast<int>(BidiClassTable::Of(cps[j]))) + " ";
                        unsere += std::to_string(l[j]) + " ";
                    }
                    ADD_FAILURE() << schalter << " Zeile " << z << " Stelle " << i << ":\n" << ausgabe[z] << "\n" << unsere << "\n" << klassen;
                }
                break;
            }
        }
        EXPECT_EQ(falsch, 0u) << schalter;
    }
}

}  // namespace
}  // namespace orvane::ui
