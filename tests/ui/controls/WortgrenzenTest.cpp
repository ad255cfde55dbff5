// Caret and word boundaries: word moves over the four classes, clusters that span several units,
// and backward moves that look back only a bounded window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/Wortgrenzen.h"

namespace orvane::ui {
namespace {

using W = Wortgrenzen;

// Repeats the word step from von and returns every stop, the start included. A step that returns
// its own position marks the end of the text and is not recorded twice; the limit of ten keeps a
// step that never settles from looping forever.
std::vector<std::int32_t> Schritte(std::u16string_view text, std::int32_t von, bool vor) {
    std::vector<std::int32_t> aus{von};
    for (int i = 0; i < 10; ++i) {
        const std::int32_t n = vor ? W::NaechstesWort(text, aus.back()) : W::VorigesWort(text, aus.back());
        if (n == aus.back()) break;
        aus.push_back(n);
    }
    return aus;
}

TEST(WortgrenzenTest, WortschritteInBeideRichtungen) {
    const std::u16string text = u"abc, def";
    // Going forward, a stop lies behind the white space that follows a run: "abc" ends at 3, the
    // comma takes the space with it to 5, and "def" ends at 8. Going back, the white space is
    // skipped first and the stop is the start of the run before it, which gives the same positions
    // here.
    EXPECT_EQ(Schritte(text, 0, true), (std::vector<std::int32_t>{0, 3, 5, 8}));
    EXPECT_EQ(Schritte(text, 8, false), (std::vector<std::int32_t>{8, 5, 3, 0}));
}

TEST(WortgrenzenTest, ZeilenumbruchBeimWortschritt) {
    const std::u16string zwei = u"ab\ncd";
    EXPECT_EQ(W::VorigesWort(zwei, 3), 2) << "from the start of the second line to the end of the first";
    const std::u16string eingerueckt = u"ab\n  cd";
    // Offset 5 is the "c" and the line starts at 3; the step must not run on over the break at 2
    // into "ab".
    EXPECT_EQ(W::VorigesWort(eingerueckt, 5), 3) << "white space skipped: stops at the line start";
    EXPECT_EQ(W::NaechstesWort(u"ab\r\ncd", 2), 4) << "CR LF is one step";
    EXPECT_EQ(W::NaechstesWort(u"ab  \ncd", 0), 4) << "skipping white space stops at the break";
}

TEST(WortgrenzenTest, MehrteiligeClusterSindEinSchritt) {
    struct Fall {
        const char* Name;
        std::u16string Text;
        // Counted in UTF-16 units: the family is three pairs and two joiners, 3 × 2 + 2 = 8.
        std::int32_t Cluster;  // units of the cluster after the leading "a"
    };
    const std::vector<Fall> faelle = {
        {"CR LF", u"a\r\nb", 2},
        {"skin tone", u"a\U0001F44B\U0001F3FDb", 4},
        {"family with ZWJ", u"a\U0001F468\u200D\U0001F469\u200D\U0001F467b", 8},
        {"combining mark", u"ae\u0301b", 2},
    };
    for (const auto& f : faelle) {
        // The "b" behind the cluster makes sure that the step stops at a boundary and not at the
        // end of the text. Forward step, backward step and width must agree, or the caret would
        // stop at different places depending on its direction.
        EXPECT_EQ(W::NaechsteGrenze(f.Text, 1), 1 + f.Cluster) << f.Name;
        EXPECT_EQ(W::VorigeGrenze(f.Text, 1 + f.Cluster), 1) << f.Name;
        EXPECT_EQ(W::GraphemBreite(f.Text, 1), f.Cluster) << f.Name;
    }
}

TEST(WortgrenzenTest, WortBeiDoppelklick) {
    const std::u16string text = u"abcde   fghi";
    // The result is a half-open range of start and end: the word fills 0 to 5, the spaces 5 to 8
    // and the second word 8 to 12.
    EXPECT_EQ(W::WortBei(text, 6), (std::pair<std::int32_t, std::int32_t>{5, 8})) << "a run of white space";
    EXPECT_EQ(W::WortBei(text, 2), (std::pair<std::int32_t, std::int32_t>{0, 5}));
    EXPECT_EQ(W::WortBei(text, 12), (std::pair<std::int32_t, std::int32_t>{8, 12})) << "at the end: the word before";
    EXPECT_EQ(W::WortBei(u"ab\ncd", 2), (std::pair<std::int32_t, std::int32_t>{0, 2})) << "on a break: the word before";
    // Offset 3 has a break on both sides, so there is no word before it on its own line and the
    // range is empty.
    EXPECT_EQ(W::WortBei(u"ab\n\ncd", 3), (std::pair<std::int32_t, std::int32_t>{3, 3})) << "an empty line";
    EXPECT_EQ(W::WortBei(u"", 0), (std::pair<std::int32_t, std::int32_t>{0, 0}));
}

TEST(WortgrenzenTest, KlassenDerErstenZeichen) {
    EXPECT_EQ(W::Von(U' '), Zeichenart::Leerraum);
    EXPECT_EQ(W::Von(U'\u00A0'), Zeichenart::Leerraum);
    EXPECT_EQ(W::Von(U'\n'), Zeichenart::Umbruch);
    EXPECT_EQ(W::Von(U'_'), Zeichenart::Wortzeichen) << "connector punctuation";
    EXPECT_EQ(W::Von(U'7'), Zeichenart::Wortzeichen);
    EXPECT_EQ(W::Von(U'\u00E4'), Zeichenart::Wortzeichen);
    EXPECT_EQ(W::Von(U'-'), Zeichenart::Satzzeichen);
    // An emoji does not count as a word character, so it separates letters the way a hyphen does.
    EXPECT_EQ(W::Von(U'\U0001F600'), Zeichenart::Satzzeichen);
    EXPECT_EQ(W::Art(u"\xD800", 0), Zeichenart::Satzzeichen) << "a lone surrogate reads as U+FFFD";
}

TEST(WortgrenzenTest, RueckwaertsNurImFenster) {
    std::u16string zeile(5000, u'x');
    EXPECT_EQ(W::VorigeGrenze(zeile, 5000), 4999);
    // A lone high surrogate far back would pair wrongly with nothing; a window start in the middle
    // of a pair skips its low half.
    std::u16string paare;
    // 6000 units with a high half at every even offset, so from an even position the boundary
    // before it must lie exactly two units back, wherever the backward search begins.
    for (int i = 0; i < 3000; ++i) paare += u"\U0001F600";
    for (std::int32_t i : {6000, 5998, 2052, 1026}) EXPECT_EQ(W::VorigeGrenze(paare, i), i - 2) << i;
    EXPECT_EQ(W::VorigesWort(zeile, 5000), 0) << "word runs continue across windows";
    W::Anfaenge anfaenge;
    EXPECT_LE(W::Sammle(zeile, 5000, anfaenge), W::Fenster) << "never more than one window of starts";
}

}  // namespace
}  // namespace orvane::ui
