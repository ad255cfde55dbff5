// The block store of the text buffer: random edits across block boundaries agree with a plain
// string, the scans find what a plain search finds, and every block it gives back is zeroed.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/ui/controls/PruefenderSpeicher.h"
#include "ui/controls/Textbloecke.h"

namespace orvane::ui {
namespace {

std::u16string Inhalt(const Textbloecke& b) {
    std::u16string s(static_cast<std::size_t>(b.Laenge()), u'\0');
    b.Lies(0, b.Laenge(), s.data());
    return s;
}

TEST(TextbloeckeTest, ZufaelligeAenderungenGleichenEinemString) {
    std::mt19937 zufall(7);
    Textbloecke b;
    std::u16string soll;
    const auto zahl = [&](int bis) { return std::uniform_int_distribution<int>(0, bis)(zufall); };
    // Small and large inserts and removals: blocks fill, split, empty and merge.
    for (int schritt = 0; schritt < 3000; ++schritt) {
        const int laenge = static_cast<int>(soll.size());
        const int s = zahl(laenge);
        const int art = zahl(9);
        const int e = art < 3 ? std::min(laenge, s + zahl(art == 0 ? 9000 : 40)) : s;
        const int n = art == 9 ? zahl(10000) : art >= 6 ? zahl(3) : 0;
        std::u16string neu;
        for (int i = 0; i < n; ++i) neu += static_cast<char16_t>(u'a' + (schritt + i) % 26);
        if (zahl(50) == 0) neu += u'\n';
        b.Tausche(s, e, neu);
        soll.replace(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s), neu);
        ASSERT_EQ(b.Laenge(), static_cast<int>(soll.size())) << "step " << schritt;
        if (schritt % 97 == 0) {
            ASSERT_EQ(Inhalt(b), soll) << "step " << schritt;
        }
    }
    ASSERT_EQ(Inhalt(b), soll);
    EXPECT_GT(b.Blockanzahl(), 2);
    // Single units and ranges that cross blocks.
    for (int k = 0; k < 200; ++k) {
        const int i = zahl(static_cast<int>(soll.size()) - 1);
        ASSERT_EQ(b.Einheit(i), soll[static_cast<std::size_t>(i)]);
        const int n = std::min(zahl(9000), static_cast<int>(soll.size()) - i);
        std::u16string teil(static_cast<std::size_t>(n), u'\0');
        b.Lies(i, n, teil.data());
        ASSERT_EQ(teil, soll.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(n)));
    }
}

TEST(TextbloeckeTest, SuchenUeberBlockgrenzen) {
    // Breaks only far apart: the scans must cross several blocks.
    std::u16string text(20000, u'x');
    text[3] = u'\n';
    text[15000] = u'\r';
    Textbloecke b;
    b.Tausche(0, 0, text);
    const auto umbruch = [](char16_t c) { return c == u'\n' || c == u'\r'; };
    struct Fall {
        int Ab, Zurueck, Vor;
    };
    for (const Fall f : {Fall{0, -1, 3}, Fall{3, -1, 3}, Fall{4, 3, 15000}, Fall{15000, 3, 15000}, Fall{15001, 15000, 20000},
                         Fall{20000, 15000, 20000}}) {
        EXPECT_EQ(b.LetzteVor(f.Ab, umbruch), f.Zurueck) << f.Ab;
        EXPECT_EQ(b.ErsteAb(f.Ab, umbruch), f.Vor) << f.Ab;
    }
}

using test::PruefenderSpeicher;

TEST(TextbloeckeTest, FreigegebeneBloeckeSindGenullt) {
    PruefenderSpeicher speicher;
    {
        Textbloecke b(&speicher);
        b.Tausche(0, 0, std::u16string(10000, u'g'));  // several blocks
        b.Tausche(100, 100, std::u16string(4000, u'h'));  // a full block splits through a copy
        b.Tausche(50, 9000, {});                          // blocks emptied and merged
        b.Tausche(0, b.Laenge(), {});
        b.Tausche(0, 0, std::u16string(5000, u'k'));
        b.Leere();
        b.Tausche(0, 0, u"geheim");
    }
    EXPECT_GT(speicher.Freigaben, 6);
    EXPECT_EQ(speicher.Lesbare, 0);
}

}  // namespace
}  // namespace orvane::ui
