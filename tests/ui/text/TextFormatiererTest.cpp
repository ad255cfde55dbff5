// The text formatter: paragraphs and lines, wrapping at break opportunities and clusters,
// alignment and justification, heights, exclusions, bidi and font fallback.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>
#include <tuple>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "tests/attrappen/OpenTypeBauer.h"
#include "ui/text/TextFormatierer.h"
#include "ui/text/TextZeichner.h"

namespace orvane::ui {
namespace {

using namespace orvane::attrappen;

// Every mapped code point 500 units wide at 1000 units per em: 5 px at size 10.
Schrift::Zeiger Gleichbreit() {
    return std::make_shared<Schrift>(
        Baue({.Cmap = {{'a', 1}, {'b', 1}, {'c', 1}, {'d', 1}, {'x', 1}, {' ', 2}}, .Advances = {500, 500, 500}}));
}

std::vector<std::pair<std::int32_t, std::int32_t>> Bereiche(const TextLayout& l) {
    std::vector<std::pair<std::int32_t, std::int32_t>> b;
    for (const auto& z : l.Zeilen) b.emplace_back(z.Anfang, z.Laenge);
    return b;
}

using B = std::vector<std::pair<std::int32_t, std::int32_t>>;

TEST(TextFormatierer, ParagraphsAndWrapping) {
    const auto f = Gleichbreit();
    TextFormatierer t;
    struct Fall {
        std::string Text;
        double Breite;
        B Zeilen;
    };
    // A break belongs to the line it ends, so "a\n" gives {0, 2} and an empty line at 2, and
    // "\r\n" counts as one break of two code points. In "ab cd" at 20 px the c would just fit, but
    // the word ends at 25, so the line breaks after the space. "abcd" at 12 px has no such place
    // and breaks between clusters, after 10 px. At width 0 a line still takes one cluster, so
    // wrapping gets to the end of the text.
    const Fall faelle[] = {
        {"", 100, {{0, 0}}},
        {"a\n", 100, {{0, 2}, {2, 0}}},
        {"a\r\nb", 100, {{0, 3}, {3, 1}}},
        {"ab cd", 20, {{0, 3}, {3, 2}}},
        {"a b", 0, {{0, 2}, {2, 1}}},
        {"abcd", 12, {{0, 2}, {2, 2}}},
        // Thumbs up with a skin tone: one cluster, never split.
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDx", 0, {{0, 2}, {2, 1}}},
        {"ab cd", INFINITY, {{0, 5}}},
    };
    for (const auto& fall : faelle) {
        const auto l = t.Formatiere(fall.Text, f, TextAusrichtung::Links, 10, fall.Breite);
        EXPECT_EQ(Bereiche(l), fall.Zeilen) << fall.Text;
    }
    const auto l = t.Formatiere("ab cd", f, TextAusrichtung::Links, 10, 20);
    EXPECT_DOUBLE_EQ(l.Zeilen[0].Breite, 10);  // the space hangs beyond the visible width
    EXPECT_DOUBLE_EQ(l.Zeilen[1].Oben, 10);
    EXPECT_DOUBLE_EQ(l.Zeilen[0].Grundlinie, 8);
    EXPECT_DOUBLE_EQ(l.Hoehe, 20);
    // Though left out of the line's width, the space keeps a box of its own from 10 to 15. Edges
    // start again at 0 in the next line, so the d at index 4 begins at 5.
    EXPECT_DOUBLE_EQ(l.Rechts[2], 15);
    EXPECT_DOUBLE_EQ(l.Links[4], 5);
    const auto leer = t.Formatiere("", f, TextAusrichtung::Links, 10, 100);
    EXPECT_DOUBLE_EQ(leer.Zeilen[0].Hoehe, 10);
    EXPECT_EQ(leer.ClusterAnfang, std::vector<bool>{true});
    // UTF-16 index maps: the emoji takes two units.
    const auto emoji = t.Formatiere("\xF0\x9F\x91\x8Dx", f, TextAusrichtung::Links, 10, 100);
    // Both maps carry a closing entry for the end of the text. The two units of the emoji both
    // lead back to code point 0, and the x is unit 2.
    EXPECT_EQ(emoji.EinheitVon, (std::vector<std::int32_t>{0, 2, 3}));
    EXPECT_EQ(emoji.CodepointVon, (std::vector<std::int32_t>{0, 0, 1, 2}));
}

TEST(TextFormatierer, AlignmentAndJustification) {
    const auto f = Gleichbreit();
    TextFormatierer t;
    // The direction is a field of the formatter, so a new one is made for each call. "ab" is 10 px
    // wide in 100, which leaves 90 px: all of it goes before the text for Rechts, half for Mitte.
    // Anfang and Ende swap sides with the direction.
    const auto x = [&](TextAusrichtung a, bool rtl) {
        TextFormatierer r;
        r.RechtsNachLinks = rtl;
        return r.Formatiere("ab", f, a, 10, 100).Zeilen[0].X;
    };
    EXPECT_DOUBLE_EQ(x(TextAusrichtung::Links, false), 0);
    EXPECT_DOUBLE_EQ(x(TextAusrichtung::Mitte, false), 45);
    EXPECT_DOUBLE_EQ(x(TextAusrichtung::Rechts, false), 90);
    EXPECT_DOUBLE_EQ(x(TextAusrichtung::Anfang, true), 90);
    EXPECT_DOUBLE_EQ(x(TextAusrichtung::Ende, true), 0);
    EXPECT_DOUBLE_EQ(x(TextAusrichtung::Ende, false), 90);

    // "aa bb cc" needs 40 px, so cc wraps. "aa bb" is 25 px wide in 32 and has one inner space,
    // which takes all 7 px: bb starts at 10 + 5 + 7 = 22. The last line of the paragraph is left
    // unstretched.
    const auto l = t.Formatiere("aa bb cc", f, TextAusrichtung::Blocksatz, 10, 32);
    ASSERT_EQ(l.Zeilen.size(), 2u);
    EXPECT_DOUBLE_EQ(l.Zeilen[0].Breite, 32);
    EXPECT_DOUBLE_EQ(l.Links[3], 22);  // the space took the 7 px of free room
    EXPECT_DOUBLE_EQ(l.Zeilen[1].Breite, 10);
    EXPECT_DOUBLE_EQ(l.Zeilen[1].X, 0);

    TextFormatierer rtl;
    rtl.RechtsNachLinks = true;
    AbsatzForm einzug;
    einzug.Einzug = 10;
    TextAbschnitt a{.Laenge = 2, .Schrift = f, .Groesse = 10};
    const auto r = rtl.Formatiere("ab", {a}, TextAusrichtung::Anfang, einzug, 100);
    EXPECT_DOUBLE_EQ(r.Zeilen[0].X, 80);  // the indent sits on the right
}

TEST(TextFormatierer, ACallLeavesNothingInTheThreadsWorkingArraysForTheNext) {
    // Each thread lends its working arrays to call after call: a short plain paragraph after a
    // long justified two-section one lays out as on a thread that never formatted anything.
    const auto f = Gleichbreit();
    // A new formatter is made at each call, so a difference between two results can't come from
    // fields of a formatter used before.
    const auto kurz = [&f] { return TextFormatierer{}.Formatiere("ab c", f, TextAusrichtung::Links, 10, 100); };
    TextLayout frisch;
    std::thread([&] { frisch = kurz(); }).join();
    TextAbschnitt a{.Laenge = 5, .Schrift = f, .Groesse = 10}, b{.Laenge = 12, .Schrift = f, .Groesse = 20};
    // The sections cover 5 + 12 = 17 code points, the whole text. At 5 and then 10 px a character
    // the first line holds "aa bb cc" with 25 + 10 + 20 = 55 of 60 px, the second "dd xx" and the
    // third "aa", so this call fills more than the short text needs.
    const auto lang = TextFormatierer{}.Formatiere("aa bb cc dd xx aa", {a, b}, TextAusrichtung::Blocksatz, AbsatzForm{}, 60);
    ASSERT_GT(lang.Zeilen.size(), 2u);
    const auto danach = kurz();
    EXPECT_EQ(danach.Links, frisch.Links);
    EXPECT_EQ(danach.Rechts, frisch.Rechts);
    EXPECT_EQ(danach.Hoehe, frisch.Hoehe);
    ASSERT_EQ(danach.Zeilen.size(), frisch.Zeilen.size());
    for (std::size_t z = 0; z < danach.Zeilen.size(); ++z) {
        ASSERT_EQ(danach.Zeilen[z].Laeufe.size(), frisch.Zeilen[z].Laeufe.size());
        for (std::size_t l = 0; l < danach.Zeilen[z].Laeufe.size(); ++l) {
            EXPECT_EQ(danach.Zeilen[z].Laeufe[l].Glyphen, frisch.Zeilen[z].Laeufe[l].Glyphen);
            EXPECT_EQ(danach.Zeilen[z].Laeufe[l].Versaetze, frisch.Zeilen[z].Laeufe[l].Versaetze);
        }
    }
}

// Every value of two layouts, run by run; `wo` names the case.
void ErwarteGleich(const TextLayout& a, const TextLayout& b, const std::string& wo) {
    EXPECT_EQ(a.Breite, b.Breite) << wo;
    EXPECT_EQ(a.Hoehe, b.Hoehe) << wo;
    EXPECT_EQ(a.Anzahl, b.Anzahl) << wo;
    EXPECT_EQ(a.Links, b.Links) << wo;
    EXPECT_EQ(a.Rechts, b.Rechts) << wo;
    EXPECT_EQ(a.RechtsNachLinks, b.RechtsNachLinks) << wo;
    EXPECT_EQ(a.ClusterAnfang, b.ClusterAnfang) << wo;
    EXPECT_EQ(a.HarterUmbruch, b.HarterUmbruch) << wo;
    EXPECT_EQ(a.EinheitVon, b.EinheitVon) << wo;
    EXPECT_EQ(a.CodepointVon, b.CodepointVon) << wo;
    ASSERT_EQ(a.Zeilen.size(), b.Zeilen.size()) << wo;
    for (std::size_t z = 0; z < a.Zeilen.size(); ++z) {
        const TextZeile &za = a.Zeilen[z], &zb = b.Zeilen[z];
        EXPECT_EQ(std::tie(za.X, za.Oben, za.Grundlinie, za.Hoehe, za.Breite, za.Anfang, za.Laenge, za.RechtsNachLinks),
                  std::tie(zb.X, zb.Oben, zb.Grundlinie, zb.Hoehe, zb.Breite, zb.Anfang, zb.Laenge, zb.RechtsNachLinks))
            << wo << ", line " << z;
        ASSERT_EQ(za.Laeufe.size(), zb.Laeufe.size()) << wo << ", line " << z;
        for (std::size_t l = 0; l < za.Laeufe.size(); ++l) {
            const GlyphenLauf &la = za.Laeufe[l], &lb = zb.Laeufe[l];
            EXPECT_EQ(std::tie(la.Schrift, la.Groesse, la.Kennung, la.X, la.Breite, la.Glyphen, la.Versaetze, la.Cluster),
                      std::tie(lb.Schrift, lb.Groesse, lb.Kennung, lb.X, lb.Breite, lb.Glyphen, lb.Versaetze, lb.Cluster))
                << wo << ", line " << z << ", run " << l;
            // A glyph run handed out before the refill is not handed out again for the new glyphs.
            const auto lauf = la.AlsGlyphRun(0, 0);
            EXPECT_EQ(lauf->Glyphs(), std::vector<std::uint32_t>(lb.Glyphen.begin(), lb.Glyphen.end())) << wo;
        }
    }
}

TEST(TextFormatierer, ALayoutRefilledInPlaceEqualsAFreshOne) {
    // One layout takes case after case, from many lines and runs to fewer and back, and each
    // time holds what a fresh one would: nothing of the text before stays in its lines or runs.
    Schriftbibliothek b(134217728, 10000, 20000, 8388608, 1073741824,
                        [] { return std::vector<std::string>{"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/noto"}; });
    b.DurchsucheSystemschriften();
    const auto dejavu = b.Finde("DejaVu Sans", 400, 5, false);
    ASSERT_TRUE(dejavu);
    const auto f = Gleichbreit();
    TextFormatierer t;
    t.Bibliothek = &b;
    struct Fall {
        std::string Text;
        std::vector<TextAbschnitt> Abschnitte;
        TextAusrichtung Ausrichtung;
        double Breite;
    };
    const std::vector<TextAbschnitt> eine{{.Laenge = 1000, .Schrift = dejavu, .Groesse = 14}};
    // The first case has 5 + 15 = 20 code points in two sections and several lines. The two texts
    // starting with "Zeile 12" differ by one x, so runs left from the earlier one would nearly fit
    // the later. The mixed text adds Hebrew and Chinese runs, and the empty text after it must
    // clear them all.
    const Fall faelle[] = {
        {"aa bb cc dd xx aa\nab", {{.Laenge = 5, .Schrift = f, .Groesse = 10}, {.Laenge = 15, .Schrift = f, .Groesse = 20, .Kennung = 3}},
         TextAusrichtung::Blocksatz, 60},
        {"Zeile 12 mit etwas Text", eine, TextAusrichtung::Links, INFINITY},
        {"ab \xD7\x90\xD7\x91 cd \xE4\xB8\xAD office", eine, TextAusrichtung::Mitte, 90},
        {"", eine, TextAusrichtung::Links, 100},
        {"Zeile 12 mit etwas xText", eine, TextAusrichtung::Rechts, INFINITY},
        {"a\r\nb\nc", {{.Laenge = 6, .Schrift = f, .Groesse = 10}}, TextAusrichtung::Anfang, 100},
    };
    TextLayout wieder;
    for (int runde = 0; runde < 2; ++runde)
        for (const auto& fall : faelle) {
            t.Formatiere(fall.Text, fall.Abschnitte, fall.Ausrichtung, AbsatzForm{}, fall.Breite, wieder);
            ErwarteGleich(wieder, t.Formatiere(fall.Text, fall.Abschnitte, fall.Ausrichtung, AbsatzForm{}, fall.Breite), fall.Text);
        }
    // The one-face form refills alike.
    t.Formatiere("Zeile 7", dejavu, TextAusrichtung::Links, 14, INFINITY, wieder);
    ErwarteGleich(wieder, t.Formatiere("Zeile 7", dejavu, TextAusrichtung::Links, 14, INFINITY), "Zeile 7");
}

TEST(TextFormatierer, HeightsObjectsAndExclusions) {
    const auto f = Gleichbreit();
    TextFormatierer t;
    TextAbschnitt text{.Laenge = 1, .Schrift = f, .Groesse = 16};
    TextAbschnitt objekt{.Laenge = 1, .Schrift = f, .Groesse = 16, .Kennung = 7, .ObjektBreite = 20, .ObjektHoehe = 30};
    // An empty section takes no part in the line height: at size 99 its ascent of 0.8 em would put
    // the baseline at 79.2 instead of 30.
    TextAbschnitt leer{.Laenge = 0, .Schrift = f, .Groesse = 99};
    const auto o = t.Formatiere("axb", {text, leer, objekt, text}, TextAusrichtung::Links, AbsatzForm{}, INFINITY);
    // The object stands on the baseline in place of the x, so its height of 30 beats the text's
    // ascent of 0.8 * 16 = 12.8. The widths add up to 8 + 20 + 8 = 36.
    EXPECT_DOUBLE_EQ(o.Zeilen[0].Grundlinie - o.Zeilen[0].Oben, 30);
    EXPECT_DOUBLE_EQ(o.Rechts[1] - o.Links[1], 20);
    EXPECT_DOUBLE_EQ(o.Zeilen[0].Breite, 36);

    AbsatzForm form;
    // The line height is a minimum unless it is forced: the face needs 16, so 10 has no effect
    // until HoeheErzwingen cuts the line to 10.
    form.Zeilenhoehe = 10;
    EXPECT_DOUBLE_EQ(t.Formatiere("a", {text}, TextAusrichtung::Links, form, 100).Zeilen[0].Hoehe, 16);
    form.HoeheErzwingen = true;
    EXPECT_DOUBLE_EQ(t.Formatiere("a", {text}, TextAusrichtung::Links, form, 100).Zeilen[0].Hoehe, 10);

    AbsatzForm aus;
    // The first exclusion blocks the full 100 px, so the line moves down to its lower edge at 50.
    // The second leaves 60 px free on the right, enough for the 8 px letter, so the line starts
    // beside it at 40.
    aus.Aussparungen = {Rect{0, 0, 100, 50}};
    const auto l = t.Formatiere("a", {text}, TextAusrichtung::Links, aus, 100);
    EXPECT_DOUBLE_EQ(l.Zeilen[0].Oben, 50);
    aus.Aussparungen = {Rect{0, 0, 40, 50}};
    EXPECT_DOUBLE_EQ(t.Formatiere("a", {text}, TextAusrichtung::Links, aus, 100).Zeilen[0].X, 40);
}

TEST(TextFormatierer, ArgumentErrors) {
    const auto f = Gleichbreit();
    TextFormatierer t;
    const auto fehler = [](auto&& aufruf) {
        try {
            aufruf();
        } catch (const plattform::ArgumentFehler& e) {
            return e.Parameter() + ": " + e.what();
        }
        return std::string("(kein Fehler)");
    };
    EXPECT_EQ(fehler([&] { t.Formatiere("a", f, TextAusrichtung::Links, 0, 10); }),
              "groesse: Die Grösse muss grösser als 0 und höchstens 1e6 sein.");
    // NaN fails every ordered comparison, so a check written as "too small or too large" would let
    // it pass; it must get the same refusal as 0.
    EXPECT_EQ(fehler([&] { t.Formatiere("a", f, TextAusrichtung::Links, NAN, 10); }),
              "groesse: Die Grösse muss grösser als 0 und höchstens 1e6 sein.");
    EXPECT_EQ(fehler([&] { t.Formatiere("a", nullptr, TextAusrichtung::Links, 10, 10); }).substr(0, 8), "schrift:");
    EXPECT_EQ(fehler([&] { t.Formatiere("a", {}, TextAusrichtung::Links, AbsatzForm{}, 10); }),
              "abschnitte: Es braucht mindestens einen Abschnitt.");
    EXPECT_EQ(fehler([&] { t.Formatiere("a", f, TextAusrichtung::Links, 10, NAN); }),
              "maxBreite: Die Breite darf nicht NaN sein.");
    AbsatzForm form;
    form.Einzug = INFINITY;
    EXPECT_EQ(fehler([&] { t.Formatiere("a", {{1, f, 10}}, TextAusrichtung::Links, form, 10); }),
              "form: Der Einzug muss endlich sein.");
    TextAbschnitt objekt{.Laenge = 1, .Schrift = f, .Groesse = 10, .ObjektBreite = -1};
    EXPECT_EQ(fehler([&] { t.Formatiere("a", {objekt}, TextAusrichtung::Links, AbsatzForm{}, 10); }),
              "abschnitte: Breite und Höhe eines Objekts müssen 0 bis 1e6 sein.");
}

TEST(TextFormatierer, BidiRunsAndFallbackFaces) {
    Schriftbibliothek b(134217728, 10000, 20000, 8388608, 1073741824,
                        [] { return std::vector<std::string>{"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/noto"}; });
    b.DurchsucheSystemschriften();
    const auto dejavu = b.Finde("DejaVu Sans", 400, 5, false);
    ASSERT_TRUE(dejavu);
    TextFormatierer t;
    t.Bibliothek = &b;
    // A Hebrew word inside Latin text: its letters run right to left.
    const auto l = t.Formatiere("ab \xD7\x90\xD7\x91 cd \xE4\xB8\xAD", dejavu, TextAusrichtung::Links, 20, INFINITY);
    ASSERT_EQ(l.Zeilen.size(), 1u);
    EXPECT_TRUE(l.RechtsNachLinks[3]);
    // The first Hebrew letter lies to the right of the second, yet the whole word stays to the
    // right of "ab": the word is turned, not the line.
    EXPECT_GT(l.Links[3], l.Links[4]);
    EXPECT_LT(l.Rechts[1], l.Links[4] + 1e-9);
    const auto& laeufe = l.Zeilen[0].Laeufe;
    ASSERT_GE(laeufe.size(), 3u);
    EXPECT_EQ(laeufe.back().Schrift->Familie, "Noto Sans CJK SC");
    // The cluster is a code point index in the whole text, not in the run, where it would be 0.
    EXPECT_EQ(laeufe.back().Cluster, std::vector<std::int32_t>{9});
    // The line height still comes from the section face.
    EXPECT_NEAR(l.Zeilen[0].Hoehe, (dejavu->Zeilenluecke - dejavu->Abstieg + dejavu->Aufstieg) * 20, 1e-9);
    for (std::size_t i = 0; i < l.Links.size(); ++i) EXPECT_LE(l.Links[i], l.Rechts[i] + 1e-9) << i;
}

// 10,000 words: far beyond the 512 code points that a face caches, so every shaping result lives
// only as long as the formatter holds it. The paragraph is drawn, and wherever a 60-word piece of it
// starts on a line of its own, the piece's lines (but its last) equal the paragraph's.
TEST(TextFormatierer, LongParagraphsEqualTheirPiecesWhereTheBreaksCoincide) {
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(plattform::Datei::LiesBytes(kDejaVu));
    const auto f = Schrift::Laden(*bytes, 0, bytes);
    const std::vector<std::string> latein = {"Schrift", "layout", "of", "long", "paragraphs", "AVA", "to", "office", "Wave,", "text."};
    const std::vector<std::string> arabisch = {"\u0627\u0644\u0633\u0644\u0627\u0645", "\u0639\u0644\u064A\u0643\u0645",
                                               "\u0643\u062A\u0627\u0628", "\u0645\u0631\u062D\u0628\u0627",
                                               "\u0628\u064E\u0628", "[\u0644\u0627]"};
    const std::vector<std::string> hebraeisch = {"\u05E9\u05DC\u05D5\u05DD", "(\u05E2\u05D5\u05DC\u05DD)",
                                                 "\u05E1\u05E4\u05E8", "\u05E2\u05D1\u05E8\u05D9\u05EA"};
    using Wort = std::function<std::string(int)>;
    // Words in no period, so that lines and pieces fall out of step.
    const auto Zufall = [](int i) { return (static_cast<std::uint32_t>(i) * 2654435761u) >> 13; };
    struct Fall {
        const char* Name;
        Wort W;
    };
    // Every piece of the mixed text starts with a Latin word, so it keeps the paragraph's direction.
    const Fall faelle[] = {
        {"Latein", [&](int i) { return latein[Zufall(i) % 10]; }},
        {"Arabisch", [&](int i) { return arabisch[Zufall(i) % 6]; }},
        {"gemischt", [&](int i) {
             return i % 3 == 0 ? latein[Zufall(i) % 10] : i % 3 == 1 ? hebraeisch[Zufall(i) % 4] : arabisch[Zufall(i) % 6];
         }},
    };
    // A line is reduced to what must agree: its start relative to the piece, its length, its width
    // to a millionth of a pixel and its glyphs. Glyphs are joined across runs, so a different
    // split into runs does not count, and the top is left out because it depends on the lines
    // above.
    const auto zeilen = [](const TextLayout& l, std::size_t j, std::int32_t versatz) {
        const auto& z = l.Zeilen[j];
        std::vector<std::int32_t> glyphen;
        for (const auto& lauf : z.Laeufe) glyphen.insert(glyphen.end(), lauf.Glyphen.begin(), lauf.Glyphen.end());
        return std::make_tuple(z.Anfang - versatz, z.Laenge, std::round(z.Breite * 1e6), glyphen);
    };
    TextFormatierer t;
    for (const auto& fall : faelle) {
        std::string text;
        std::vector<std::int32_t> wortanfang;  // code point index of every 60th word
        std::int32_t cps = 0;
        for (int i = 0; i < 10000; ++i) {
            // The space is counted before the word start is noted, so the index points at the word
            // and not at the space before it. A wrapped line starts after the space it breaks at,
            // which makes the two comparable.
            if (i > 0) text += ' ', ++cps;
            if (i % 60 == 0) wortanfang.push_back(cps);
            const auto w = fall.W(i);
            text += w;
            for (std::size_t p = 0; p < w.size();) plattform::Text::NaechstesZeichen(w, p), ++cps;
        }
        const auto ganz = t.Formatiere(text, f, TextAusrichtung::Anfang, 14, 300);
        ASSERT_GT(ganz.Zeilen.size(), 100u) << fall.Name;
        DrawingContext dc;
        TextZeichner::DrawTextLayout(&dc, std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0}), &ganz, 0, 0);
        EXPECT_GE(dc.Close()->Commands().size(), ganz.Zeilen.size()) << fall.Name;

        int verglichen = 0;
        for (std::size_t k = 0; k < wortanfang.size(); ++k) {
            std::size_t j = 0;
            while (j < ganz.Zeilen.size() && ganz.Zeilen[j].Anfang < wortanfang[k]) ++j;
            // A piece that starts within a line is passed over: the words before it on that line
            // shift the breaks that follow.
            if (j == ganz.Zeilen.size() || ganz.Zeilen[j].Anfang != wortanfang[k]) continue;
            std::string stueck;
            for (int i = static_cast<int>(k) * 60; i < std::min(10000, static_cast<int>(k + 1) * 60); ++i)
                stueck += (stueck.empty() ? "" : " ") + fall.W(i);
            const auto teil = t.Formatiere(stueck, f, TextAusrichtung::Anfang, 14, 300);
            // The piece's last line is left out because the paragraph goes on filling it with the
            // next words. Writing z + 1 < size avoids the unsigned wrap that size - 1 would have
            // at zero.
            for (std::size_t z = 0; z + 1 < teil.Zeilen.size(); ++z) {
                ASSERT_LT(j + z, ganz.Zeilen.size());
                EXPECT_EQ(zeilen(teil, z, 0), zeilen(ganz, j + z, wortanfang[k])) << fall.Name << " Stück " << k << " Zeile " << z;
            }
            ++verglichen;
        }
        // Guards against a loop that compares next to nothing. Piece 0 matches by itself, as both
        // start at 0, so more than 10 of the 167 pieces must begin a line.
        EXPECT_GT(verglichen, 10) << fall.Name;
    }
}

}  // namespace
}  // namespace orvane::ui
