// The cell text: how it takes its text, its two drawing paths, the end cut with "…" and where it
// places the line.
#include <gtest/gtest.h>

#include <limits>

#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/Zelltext.h"
#include "ui/eingabe/Utf16.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/grafik/DrawingList.h"

namespace orvane::ui {
namespace {

using attrappen::Bytes;
// An endless width lets a cell show its whole text, which gives the full width to compare with.
constexpr double Unbegrenzt = std::numeric_limits<double>::infinity();

// A name table that gives the face a family.
Bytes Namen(const std::string& familie) {
    Bytes b;
    attrappen::U16(b, 0);
    attrappen::U16(b, 1);
    attrappen::U16(b, 18);
    for (int v : {3, 1, 0x409, 1, static_cast<int>(2 * familie.size()), 0}) attrappen::U16(b, v);
    for (char c : familie) attrappen::U16(b, c);
    return b;
}

// "Zellschrift": a to j and the space 500 units wide (10 at size 20), "…" 1,000 units when the
// font has it; ascent 800, descent 200, so the line is 20 high with its baseline at 16. DejaVu
// stands behind it in the library for what the face lacks.
std::shared_ptr<Schriftbibliothek> Bibliothek(bool mitEllipse) {
    attrappen::Bauplan plan;
    // Glyph 0 stays free for the missing glyph; a to j take 1 to 10, the space 11 and "…" 12.
    // Advances is indexed by these numbers and needs 13 entries, the last being the wide "…".
    for (int c = 'a'; c <= 'j'; ++c) plan.Cmap[c] = c - 'a' + 1;
    plan.Cmap[' '] = 11;
    plan.Advances = {500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 1000};
    // Without this entry glyph 12 still has a width, but no character leads to it, and "…" has to
    // come from another face.
    if (mitEllipse) plan.Cmap[0x2026] = 12;
    plan.Tabellen.emplace_back("name", Namen("Zellschrift"));
    const Bytes bytes = attrappen::BaueBytes(plan);
    auto b = std::make_shared<Schriftbibliothek>(134217728, 10000, 20000, 8388608, 1073741824,
                                                 [] { return std::vector<std::string>{}; });
    b->Registriere(bytes, "Zellschrift.ttf", SchriftHerkunft::Eigen, true);
    const std::string d = plattform::Datei::LiesText(attrappen::kDejaVu.string());
    b->Registriere(std::vector<std::uint8_t>(d.begin(), d.end()), "DejaVuSans.ttf", SchriftHerkunft::Eigen, true);
    return b;
}

// The size of 20 is what turns 500 units into 10, and the expected widths in the tests rest on it.
std::shared_ptr<Zelltext> Zelle(const std::u16string& text, std::shared_ptr<Schriftbibliothek> bibliothek,
                                const std::string& familie = "Zellschrift") {
    auto z = std::make_shared<Zelltext>();
    z->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
    z->SetValue(TextElement::SchriftbibliothekProperty(), std::move(bibliothek));
    z->SetValue(TextElement::FontFamilyProperty(), familie);
    z->SetValue(TextElement::FontSizeProperty(), 20.0);
    z->SetzeText(text);
    return z;
}

// One complete layout with the same size for both steps. The tests run it before they read the
// path taken, the cut or the widths, since those depend on the space given.
void Lege(Zelltext& z, double breite, double hoehe = 30) {
    z.Measure(breite, hoehe);
    z.Arrange(0, 0, breite, hoehe);
}

// Calls OnRender on a context of its own, so a test sees the drawing without a window. The
// commands are copied out because the list ends with this function.
std::vector<DrawingCommand> Glyphenlaeufe(Zelltext& z) {
    DrawingContext dc;
    z.OnRender(dc);
    const auto liste = dc.Close();
    std::vector<DrawingCommand> laeufe;
    for (const auto& c : liste->Commands())
        if (c.Kind == DrawingCommandKind::DrawGlyphRun) laeufe.push_back(c);
    return laeufe;
}

TEST(ZelltextTest, TextWirdEinzeiligUndGedeckelt) {
    const std::u16string x4095(4095, u'x');
    struct Fall {
        std::u16string Eingabe;
        std::u16string Erwartet;
    };
    // CR LF counts as one break and gives one space, while vertical tab and form feed stay. The
    // limit is 4096 units: a pair that would begin on the last unit is dropped whole, leaving
    // 4095, but a lone high half that ends a text of exactly 4096 stays, since nothing is cut
    // there.
    const Fall faelle[] = {
        {u"A\r\nB", u"A B"},
        {u"a\tb\nc\rd\u2028e\u2029f", u"a b c d e f"},
        {u"\v\f", u"\v\f"},
        {std::u16string(5000, u'x'), std::u16string(4096, u'x')},
        {x4095 + u"\U0001F600", x4095},
        {x4095 + u"\xD83D", x4095 + u"\xD83D"},
    };
    for (const auto& f : faelle) {
        Zelltext z;
        z.SetzeText(f.Eingabe);
        // The length counts UTF-16 units, while Text returns UTF-8, so the two can differ for text
        // beyond ASCII.
        EXPECT_EQ(z.Laenge(), static_cast<std::int32_t>(f.Erwartet.size())) << f.Erwartet.size();
        EXPECT_EQ(z.Text(), utf16::NachUtf8(f.Erwartet));
    }
}

TEST(ZelltextTest, GleicherTextMisstNichtNeu) {
    auto z = Zelle(u"abc def", Bibliothek(true));
    Lege(*z, 200);
    const auto version = z->Version();
    z->SetzeText(u"abc def");
    EXPECT_TRUE(z->IsMeasureValid());
    EXPECT_EQ(z->Version(), version);
    z->SetzeText(u"abc de");
    EXPECT_FALSE(z->IsMeasureValid()) << "a shorter text with the same start is a change";
    EXPECT_EQ(z->Text(), "abc de");
    // Laid out again so that the measure is valid before the next change; otherwise the check
    // after it would pass without proving anything. That change keeps the length and alters the
    // last character alone.
    Lege(*z, 200);
    z->SetzeText(u"abc dx");
    EXPECT_FALSE(z->IsMeasureValid());
    EXPECT_EQ(z->Text(), "abc dx");
}

// "abcd efghi" is 100 wide; "…" takes 20. A cut keeps characters 0 … i − 1 and is as wide as
// character i's position; the cut after the space (50) never counts.
TEST(ZelltextTest, SchnellwegKuerztNachEinemZeichen) {
    auto z = Zelle(u"abcd efghi", Bibliothek(true));
    Lege(*z, 200);
    ASSERT_TRUE(z->Schnellweg());
    EXPECT_EQ(z->Inhaltsbreite(), 100);
    EXPECT_EQ(z->DesiredSize().Height, 20);
    struct Fall {
        double Breite;
        bool Gekuerzt;
        std::int32_t Sichtbar;
    };
    // 20 of the width goes to "…". At 60, 40 remain for 4 characters; at 70 the fifth would be the
    // space, so it stays at 4; at 80 there is room for 6, and at 99 the remaining 79 hold 7. At 19
    // not even "…" fits and no character is kept, while 100 fits exactly and needs no cut.
    const Fall faelle[] = {{60, true, 4}, {70, true, 4}, {80, true, 6}, {99, true, 7}, {19, true, 0}, {100, false, 0}};
    for (const auto& f : faelle) {
        Lege(*z, f.Breite);
        EXPECT_EQ(z->Gekuerzt(), f.Gekuerzt) << f.Breite;
        if (!f.Gekuerzt) continue;
        EXPECT_EQ(z->SichtbareAnzahl(), f.Sichtbar) << f.Breite;
        EXPECT_EQ(z->SichtbareBreite(), 10.0 * f.Sichtbar) << f.Breite;
    }

    Lege(*z, 60);
    const auto laeufe = Glyphenlaeufe(*z);
    ASSERT_EQ(laeufe.size(), 1u) << "the font's own ellipsis joins the run";
    const auto& lauf = *laeufe[0].GlyphRun;
    // Four letters and "…" as glyph 12, placed at 40, directly behind the letters.
    ASSERT_EQ(lauf.Count(), 5);
    EXPECT_EQ(lauf.Glyphs()[4], 12u);
    EXPECT_EQ(lauf.Positions()[4].X, 40);
    Lege(*z, 200);
    EXPECT_EQ(Glyphenlaeufe(*z)[0].GlyphRun->Count(), 10) << "the ellipsis was for that drawing only";
}

TEST(ZelltextTest, EllipseAuchOhneZeichenInDerSchrift) {
    auto z = Zelle(u"abcd efghi", Bibliothek(false));
    Lege(*z, 60);
    ASSERT_TRUE(z->Schnellweg());
    ASSERT_TRUE(z->Gekuerzt());
    const auto laeufe = Glyphenlaeufe(*z);
    ASSERT_EQ(laeufe.size(), 2u);
    // The width of "…" now comes from the fallback face, so the number of letters kept is compared
    // with the cell's own value and not with a fixed one.
    EXPECT_EQ(laeufe[0].GlyphRun->Count(), z->SichtbareAnzahl());
    const auto& ellipse = *laeufe[1].GlyphRun;
    EXPECT_NE(ellipse.Typeface(), laeufe[0].GlyphRun->Typeface()) << "drawn by the fallback face";
    ASSERT_EQ(ellipse.Count(), 1);
    EXPECT_NE(ellipse.Glyphs()[0], 0u) << "a real glyph, not the missing-glyph box";
    // Origin and position are added because a run may put its offset in either of them; "…" must
    // not overlap the letters.
    EXPECT_GE(ellipse.Origin().X + ellipse.Positions()[0].X, z->SichtbareBreite());
    EXPECT_GT(z->SichtbareAnzahl(), 0);
}

TEST(ZelltextTest, VollerWegFuerRechtsNachLinksUndFremdeZeichen) {
    auto rtl = Zelle(u"abcd efghi", Bibliothek(true));
    rtl->SetValue(FrameworkElement::FlowDirectionProperty(), FlowDirection::RightToLeft);
    Lege(*rtl, 200);
    EXPECT_FALSE(rtl->Schnellweg()) << "a right-to-left cell is laid out";
    // The path is chosen anew at layout: turning the direction back brings the fast path back too.
    rtl->SetValue(FrameworkElement::FlowDirectionProperty(), FlowDirection::LeftToRight);
    Lege(*rtl, 200);
    EXPECT_TRUE(rtl->Schnellweg());

    // The Hebrew letter is missing in the small face. The direction of this cell is unchanged, so
    // here the text alone rules out the fast path. The width above 30, the sum of "abc", shows
    // that the letter takes up room.
    auto fremd = Zelle(u"abc\u05D0", Bibliothek(true));
    Lege(*fremd, 200);
    EXPECT_FALSE(fremd->Schnellweg());
    EXPECT_GT(fremd->Inhaltsbreite(), 30);
}

TEST(ZelltextTest, VollerWegKuerztNieZwischenEinemPaar) {
    const std::u16string text = u"a\U0001F600\U0001F600\U0001F600\U0001F600 Ende";
    auto z = Zelle(text, test::DejaVuBibliothek(), "DejaVu Sans");
    Lege(*z, Unbegrenzt);
    ASSERT_FALSE(z->Schnellweg());
    const double voll = z->Inhaltsbreite();
    // Small steps through all widths below the full one move the cut across the emoji as well as
    // the letters behind them.
    for (double w = 2; w < voll; w += 3) {
        Lege(*z, w);
        ASSERT_TRUE(z->Gekuerzt()) << w;
        const auto n = static_cast<std::size_t>(z->SichtbareAnzahl());
        // If the first hidden unit is a low half, the cut went through a pair. The test on n comes
        // first so that the text is not read past its end.
        EXPECT_FALSE(n < text.size() && utf16::IstTief(text[n])) << w;
        // With no character kept there is no text width to hold against w; the check below still
        // asks for something drawn.
        if (n > 0) {
            EXPECT_LE(z->SichtbareBreite(), w) << w;
        }
        EXPECT_FALSE(Glyphenlaeufe(*z).empty());
    }
}

TEST(ZelltextTest, AusrichtungInDerZelle) {
    auto z = Zelle(u"abcd", Bibliothek(true));
    Lege(*z, 100, 30);
    struct Fall {
        TextAusrichtung Ausrichtung;
        double X;
    };
    for (const auto& f : {Fall{TextAusrichtung::Links, 0}, Fall{TextAusrichtung::Mitte, 30}, Fall{TextAusrichtung::Rechts, 60},
                          Fall{TextAusrichtung::Anfang, 0}, Fall{TextAusrichtung::Ende, 60}}) {
        // There is no new layout in the loop: the alignment has to take effect in the drawing
        // itself. The text is 40 wide in a cell of 100, so the centre is at 30 and the right at
        // 60.
        z->SetValue(Zelltext::TextAlignmentProperty(), f.Ausrichtung);
        const auto laeufe = Glyphenlaeufe(*z);
        ASSERT_EQ(laeufe.size(), 1u);
        EXPECT_EQ(laeufe[0].GlyphRun->Origin().X, f.X) << static_cast<int>(f.Ausrichtung);
        // The line of 20 in a height of 30 leaves 5 above it, and the baseline lies 16 below the
        // top of the line.
        EXPECT_EQ(laeufe[0].GlyphRun->Origin().Y, 5 + 16) << "line centred, run on the baseline";
    }
    EXPECT_THROW(z->SetValue(Zelltext::TextAlignmentProperty(), TextAusrichtung::Blocksatz), plattform::ArgumentFehler);
    // The refused value has not replaced the last one set by the loop.
    EXPECT_EQ(z->GetValue(Zelltext::TextAlignmentProperty()), TextAusrichtung::Ende);
}

}  // namespace
}  // namespace orvane::ui
