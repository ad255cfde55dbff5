/*
 * Pins down how Text measures, cuts, repairs, compares, trims and converts strings. Input is
 * UTF-8, yet lengths and limits count UTF-16 units, so neither bytes nor code points match the
 * expected numbers. Case and number expectations are fixed literals, independent of any locale.
 */
#include "plattform/Text.h"

#include <gtest/gtest.h>

namespace orvane::plattform {

TEST(Text, CountsAndCutsInUtf16Units) {
    EXPECT_EQ(Text::Laenge("aä€"), 3u);
    // One code point above U+FFFF takes two UTF-16 units, though it is four bytes in UTF-8.
    EXPECT_EQ(Text::Laenge("\U0001F600"), 2u);
    // A cut never splits the surrogate pair of an astral character.
    EXPECT_EQ(Text::Anfang("ab\U0001F600c", 3), "ab");
    EXPECT_EQ(Text::Anfang("ab\U0001F600c", 4), "ab\U0001F600");
    EXPECT_EQ(Text::Gekuerzt("abcdef", 6), "abcdef");
    // The ellipsis counts towards the limit: seven units cut to six leave five letters and the
    // mark. Text that just fits, as above, gets none.
    EXPECT_EQ(Text::Gekuerzt("abcdefg", 6), "abcde…");
    EXPECT_EQ(Text::Laenge(Text::Gekuerzt(std::string(400, 'x'), 300)), 300u);
    // Malformed bytes count as one replacement character each.
    EXPECT_EQ(Text::Laenge("a\xFF\xC3"), 3u);
    EXPECT_EQ(Text::Bereinigt("a\xFF"), "a\uFFFD");
    // Valid runs pass unchanged around the bytes that decode to nothing (a real U+FFFD stays).
    for (auto [roh, rein] : {std::pair<std::string_view, std::string_view>{"gr\xC3\xBC\xC3\x9F \xEF\xBF\xBD", "grüß \uFFFD"},
                             {"\xE2\x80", "\uFFFD\uFFFD"},
                             {"x\xC0\xAFy\xED\xA0\x80", "x\uFFFD\uFFFDy\uFFFD\uFFFD\uFFFD"},
                             {"\xF0\x9F\x98\x80\xF0\x9F\x98", "\U0001F600\uFFFD\uFFFD\uFFFD"}})
        EXPECT_EQ(Text::Bereinigt(roh), rein) << roh;
    EXPECT_FALSE(Text::IstGueltigesUtf8("\xED\xA0\x80"));  // encoded surrogate
    EXPECT_TRUE(Text::IstGueltigesUtf8("grüß \U0001F600"));
}

TEST(Text, InvariantCase) {
    EXPECT_EQ(Text::Gross("straße äöü ǆ ω"), "STRAßE ÄÖÜ Ǆ Ω");  // simple mappings: ß stays
    // Sigma becomes σ wherever it stands, and İ stays because its lower case would need more than
    // one code point.
    EXPECT_EQ(Text::Klein("ÄÖÜ İ ΣABC"), "äöü İ σabc");
    EXPECT_TRUE(Text::GleichOhneFall("Größe", "GRÖSSE") == false);
    EXPECT_TRUE(Text::GleichOhneFall("Größe", "GRÖßE"));
    EXPECT_TRUE(Text::GleichOhneFall("abc", "ABC"));
    // Only the sign of the result is promised here, so the checks do not compare with -1 or 1.
    EXPECT_LT(Text::VergleicheOhneFall("abc", "ABD"), 0);
    EXPECT_GT(Text::VergleicheOhneFall("abcd", "ABC"), 0);
    EXPECT_TRUE(Text::BeginntOhneFall("Fertig: ja", "FERTIG"));
    EXPECT_TRUE(Text::EndetOhneFall("bericht.TRX", ".trx"));
    EXPECT_TRUE(Text::EnthaeltOhneFall("Error 429 Rate", "error 429"));
}

TEST(Text, TrimsUnicodeWhiteSpace) {
    EXPECT_EQ(Text::Getrimmt("\u00A0\t x y \u3000\n"), "x y");
    EXPECT_EQ(Text::Getrimmt("\u200Bx"), "\u200Bx");  // zero width space is no white space
    EXPECT_TRUE(Text::IstLeer(" \u2028 "));
    EXPECT_TRUE(Text::IstNullOderLeer(std::nullopt));
    EXPECT_FALSE(Text::IstNullOderLeer(std::string("x")));
}

TEST(Text, InvariantNumbers) {
    struct Fall {
        double Wert;
        const char* Text;
    };
    // Plain notation holds for 0.0001 and for fifteen integer digits; 1e-5 and 1e15 switch to an
    // exponent of at least two digits with its sign.
    const Fall faelle[] = {{0.1, "0.1"},     {1.5, "1.5"},         {100, "100"},       {1e5, "100000"},
                           {1e15, "1E+15"},  {123456789012345, "123456789012345"}, {1e-5, "1E-05"},
                           {0.0001, "0.0001"}, {-2.5e-300, "-2.5E-300"}, {1.0 / 3, "0.3333333333333333"}};
    for (const auto& f : faelle) EXPECT_EQ(Text::Zahl(f.Wert), f.Text);
    EXPECT_EQ(Text::LiesGanzzahl("-42"), -42);
    // The whole text must be the number: a leading blank or a trailing letter yields no value.
    EXPECT_FALSE(Text::LiesGanzzahl(" 42"));
    EXPECT_FALSE(Text::LiesGanzzahl("4x"));
    EXPECT_EQ(Text::LiesKommazahl("2.5"), 2.5);
}

}  // namespace orvane::plattform
