// The font face: loading and its messages, matching attributes, drawable code points, outlines
// with the .notdef box, the shaping cache, the outline collector and the mapped file.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "plattform/Datei.h"
#include "plattform/Dateideskriptor.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/OpenTypeBauer.h"
#include "tests/attrappen/TempOrdner.h"
#include "ui/text/AbgebildeteDatei.h"
#include "ui/text/Formungsspeicher.h"
#include "ui/text/Rechtschreibfehler.h"
#include "ui/text/Schrift.h"
#include "ui/text/UmrissSammler.h"

namespace orvane::ui {
namespace {

using namespace orvane::attrappen;

// Writes only the fields that fit into the table: weight at byte 4, width at 6, fsSelection at 62.
// A length of 10 therefore yields weight and width without a style, and a length of 5 yields
// nothing usable.
Bytes Os2(std::int32_t gewicht, std::int32_t breite, std::int32_t fsSelection, std::size_t laenge = 78) {
    Bytes t(laenge, 0);
    if (laenge >= 6) Setze16(t, 4, gewicht);
    if (laenge >= 8) Setze16(t, 6, breite);
    if (laenge >= 64) Setze16(t, 62, fsSelection);
    return t;
}

Bytes Datei(const std::filesystem::path& p) {
    const auto s = TempOrdner::Lies(p);
    return Bytes(s.begin(), s.end());
}

// Returns the message of the UngueltigeDaten that the call throws. If nothing is thrown, the fixed
// text makes the comparison fail readably; an exception of another type passes through to the test
// runner.
template <typename F>
std::string Meldung(F&& f) {
    try {
        f();
    } catch (const plattform::UngueltigeDaten& e) {
        return e.what();
    }
    return "(kein Fehler)";
}

TEST(Schrift, LoadingRefusesBadCollectionsAndIndices) {
    const Bytes plain = BaueBytes({.Cmap = {{'a', 1}}, .Advances = {500, 500}});
    // Builds a collection header of 12 bytes, tag, version and big-endian count, then pads with
    // zeros to the wanted length. The offsets are all 0, which is enough for checks that end
    // before a member is read.
    const auto sammlung = [](std::uint32_t n, std::size_t laenge) {
        Bytes b{'t', 't', 'c', 'f', 0, 1, 0, 0};
        U32(b, n);
        b.resize(laenge, 0);
        return b;
    };
    const std::string zahl = "Die Schriftsammlung nennt eine ungültige Zahl von Schriften.";
    struct Fall {
        Bytes Daten;
        std::int32_t Index;
        std::string Text;
    };
    // The first row is 11 bytes long, one short of the header. A count of 0, a count of 257 and a
    // table cut short share one message: four offsets need 16 bytes, but 12 + 15 leaves only 15.
    // Indices start at 0, so a collection of two has no number 2.
    const Fall faelle[] = {
        {Bytes{'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 1}, 0, "Der Kopf der Schriftsammlung ist abgeschnitten."},
        {sammlung(0, 64), 0, zahl},
        {sammlung(257, 2000), 0, zahl},
        {sammlung(4, 12 + 15), 0, zahl},
        {sammlung(2, 64), 2, "Die Sammlung enthält keine Schrift Nummer 2."},
        {plain, 1, "Die Datei ist keine Sammlung; Schrift Nummer 1 gibt es nicht."},
    };
    for (const auto& f : faelle) EXPECT_EQ(Meldung([&] { Schrift::Laden(f.Daten, f.Index); }), f.Text) << f.Text;
    EXPECT_EQ(Schrift::AnzahlInSammlung(plain), 1);
    // The upper limit itself is accepted: 256 members with exactly the 4 bytes each that their
    // offsets need.
    EXPECT_EQ(Schrift::AnzahlInSammlung(sammlung(256, 12 + 4 * 256)), 256);
}

TEST(Schrift, AttributesFromOs2HeadAndHhea) {
    struct Fall {
        std::vector<schriften::SfntWriter::Tabelle> Tabellen;
        std::int32_t MacStyle, Gewicht, Breite;
        bool Kursiv;
    };
    // A weight of 7 is read as 700; 0 and 1200 are out of range and give 400, just as widths 0 and
    // 10 give 5. Bit 9 of fsSelection marks an oblique face and counts as Kursiv. A macStyle of 2
    // is the italic bit.
    const Fall faelle[] = {
        {{{"OS/2", Os2(7, 3, 0)}}, 0, 700, 3, false},
        {{{"OS/2", Os2(0, 0, 0)}}, 0, 400, 5, false},
        {{{"OS/2", Os2(1200, 10, 0)}}, 0, 400, 5, false},
        {{{"OS/2", Os2(350, 9, 1 << 9)}}, 0, 350, 9, true},
        // A full OS/2 table decides the style alone; a short one leaves it to macStyle.
        {{{"OS/2", Os2(400, 5, 0)}}, 2, 400, 5, false},
        {{{"OS/2", Os2(600, 5, 0, 10)}}, 2, 600, 5, true},
        {{{"OS/2", Os2(600, 5, 0, 5)}}, 0, 400, 5, false},
        {{}, 2, 400, 5, true},
    };
    for (const auto& f : faelle) {
        Schrift s(Baue({.Cmap = {}, .Advances = {500}, .Tabellen = f.Tabellen, .UnitsPerEm = 2000, .MacStyle = f.MacStyle}));
        EXPECT_EQ(s.Gewicht, f.Gewicht);
        EXPECT_EQ(s.Breitenklasse, f.Breite);
        EXPECT_EQ(s.Kursiv, f.Kursiv) << f.Gewicht;
    }
    // The vertical metrics are fractions of the em: 1600 / 2000 = 0.8, -400 / 2000 = -0.2 and 200
    // / 2000 = 0.1. A negative line gap becomes 0.
    Schrift s(Baue({.Advances = {500}, .UnitsPerEm = 2000, .Ascender = 1600, .Descender = -400, .LineGap = 200}));
    EXPECT_DOUBLE_EQ(s.Aufstieg, 0.8);
    EXPECT_DOUBLE_EQ(s.Abstieg, -0.2);
    EXPECT_DOUBLE_EQ(s.Zeilenluecke, 0.1);
    EXPECT_DOUBLE_EQ(s.UnitsPerEm(), 2000);
    EXPECT_DOUBLE_EQ(Schrift(Baue({.Advances = {500}, .LineGap = -5})).Zeilenluecke, 0);
}

TEST(Schrift, VariableInstanceAttributesFollowTheAxes) {
    auto basis = std::make_shared<Schrift>(Baue({.Advances = {500}, .Tabellen = {{"OS/2", Os2(400, 5, 0)}}}));
    // The instance shares the font of its base, and the axis values override what OS/2 says. 650.5
    // becomes 650, a width of 80 percent is nearer to class 3 (75) than to class 4 (87.5), and a
    // slant of -10 makes the face Kursiv although no style bit is set.
    Schrift i(basis->Font, basis, Schrift::Achsenwerte{{"wght", 650.5}, {"wdth", 80}, {"slnt", -10}});
    EXPECT_EQ(i.Gewicht, 650);
    EXPECT_EQ(i.Breitenklasse, 3);
    EXPECT_TRUE(i.Kursiv);
    EXPECT_EQ(i.Basis, basis);
    EXPECT_TRUE(basis->Achswerte().empty());
}

TEST(Schrift, DrawableCodePointsAndTheNotdefBox) {
    // Glyphs without contours: 0 (.notdef, advance 200), space, tab, no-break space, a letter.
    Schrift s(Baue({.Cmap = {{' ', 1}, {'\t', 2}, {0xA0, 3}, {'a', 4}},
                    .Advances = {200, 300, 300, 300, 500},
                    .Boxen = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}));
    // White space counts as drawable with an empty outline. The letter 'a' does not, though it has
    // a glyph, and 'b' has no glyph at all.
    EXPECT_TRUE(s.KannZeichnen(' '));
    EXPECT_TRUE(s.KannZeichnen('\t'));
    EXPECT_TRUE(s.KannZeichnen(0xA0));
    EXPECT_FALSE(s.KannZeichnen('a'));
    EXPECT_FALSE(s.KannZeichnen('b'));

    std::shared_ptr<PathGeometry> g;
    ASSERT_TRUE(s.TryGetGlyphOutline(0, g));
    // Advance 200 is below half an em: r = 500 - 50.
    const std::vector<Point> erwartet = {{50, 0}, {50, 700}, {450, 700}, {450, 0},
                                         {100, 50}, {400, 50}, {400, 650}, {100, 650}};
    EXPECT_EQ(g->Punkte(), erwartet);
    // The two rectangles run in opposite directions, so under the nonzero rule their windings
    // cancel inside the inner one and a frame 50 units thick remains.
    EXPECT_EQ(g->Regel(), FillRule::Nonzero);
    std::shared_ptr<PathGeometry> nochmal;
    ASSERT_TRUE(s.TryGetGlyphOutline(0, nochmal));
    EXPECT_EQ(nochmal, g);
    // Glyph 4 exists but has no contours, 5 is the first id past the end, and 0xFFFFFFFF would be
    // -1 as a signed number. On failure the out pointer is replaced by an empty geometry, not by
    // null, so callers may use it without a check.
    for (std::uint32_t id : {4u, 5u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(s.TryGetGlyphOutline(id, g)) << id;
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->Punkte().empty());
    }
}

TEST(Schrift, RealFontsOutlinesAndCollections) {
    const Bytes dejavu = Datei(kDejaVu);
    const auto s = Schrift::Laden(dejavu, 0);
    EXPECT_EQ(s->Familie, "DejaVu Sans");
    EXPECT_EQ(s->Stil, "Book");
    EXPECT_EQ(s->Gewicht, 400);
    EXPECT_FALSE(s->Kursiv);
    EXPECT_TRUE(s->KannZeichnen('A'));
    EXPECT_FALSE(s->KannZeichnen(0x4E2D));
    std::shared_ptr<PathGeometry> a, b;
    ASSERT_TRUE(s->TryGetGlyphOutline(static_cast<std::uint32_t>(s->Font->GidForCodepoint('A')), a));
    ASSERT_TRUE(s->TryGetGlyphOutline(static_cast<std::uint32_t>(s->Font->GidForCodepoint('A')), b));
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a->Punkte().empty());
    // Ids run up to GlyphCount - 1, so the count itself is the first one refused.
    EXPECT_FALSE(s->TryGetGlyphOutline(static_cast<std::uint32_t>(s->Font->GlyphCount), a));

    const Bytes bold = Datei(kFonts / "dejavu/DejaVuSans-Bold.ttf");
    EXPECT_EQ(Schrift::Laden(bold, 0)->Gewicht, 700);

    // This reads a font installed on the system, and the test fails where it is missing. The last
    // member is loaded to show that the index reaches the end of the offset table.
    const auto cjk = std::filesystem::path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    const Bytes sammlung = Datei(cjk);
    ASSERT_TRUE(Schrift::IstSammlung(sammlung));
    const auto n = Schrift::AnzahlInSammlung(sammlung);
    EXPECT_GT(n, 1);
    const auto glied = Schrift::Laden(sammlung, n - 1);
    EXPECT_TRUE(glied->Familie.starts_with("Noto Sans")) << glied->Familie;
    EXPECT_TRUE(glied->KannZeichnen(0x4E2D));
    std::shared_ptr<PathGeometry> cff;
    EXPECT_TRUE(glied->TryGetGlyphOutline(static_cast<std::uint32_t>(glied->Font->GidForCodepoint(0x4E2D)), cff));
}

TEST(Schrift, ShapingIsCachedUpTo512CodePoints) {
    Schrift s(Baue({.Cmap = {{'a', 1}, {'b', 2}}, .Advances = {0, 500, 600}}));
    const std::vector<std::int32_t> ab = {'a', 'b'};
    const auto erst = s.Forme(ab, 0);
    ASSERT_EQ(erst->size(), 2u);
    EXPECT_EQ((*erst)[1].Glyph, 2);
    EXPECT_EQ((*erst)[1].XAdvance, 600);
    // Equal pointers prove a cache hit, since a second shaping would yield a new object. The
    // direction belongs to the key, so the same text at level 1 is another entry.
    EXPECT_EQ(s.Forme(ab, 0), erst);
    EXPECT_NE(s.Forme(ab, 1), erst);
    const std::vector<std::int32_t> lang(600, 'a');
    EXPECT_EQ(s.Forme(lang, 0)->size(), 600u);
    // Both results live until the end of the statement, so the second cannot reuse the address of
    // the first. Different pointers therefore mean that the long text was shaped twice.
    EXPECT_NE(s.Forme(lang, 0), s.Forme(lang, 0));
}

TEST(Schrift, SharedAcrossThreadsKeepsOneResultPerGlyphAndText) {
    const Bytes dejavu = Datei(kDejaVu);
    const auto s = Schrift::Laden(dejavu, 0);
    const std::vector<std::int32_t> text = {'H', 'a', 'l', 'l', 'o'};
    std::vector<std::shared_ptr<PathGeometry>> umrisse(8);
    std::vector<Formungsspeicher::Ergebnis> formen(8);
    std::vector<std::thread> faeden;
    // Each thread writes only to its own element of vectors sized beforehand, so the test needs no
    // lock. The results are read only after the joins.
    for (std::size_t t = 0; t < 8; ++t)
        faeden.emplace_back([&, t] {
            for (std::uint32_t g = 0; g < 200; ++g) {
                std::shared_ptr<PathGeometry> u;
                s->TryGetGlyphOutline(g, u);
                if (g == 36) umrisse[t] = u;
            }
            formen[t] = s->Forme(text, 0);
        });
    for (auto& f : faeden) f.join();
    for (std::size_t t = 1; t < 8; ++t) {
        // Outlines must be the same object in every thread. Shaped texts are compared by content,
        // which allows threads that shaped at the same moment to hold separate results; afterwards
        // the cache must answer with one object.
        EXPECT_EQ(umrisse[t], umrisse[0]);
        EXPECT_EQ(*formen[t], *formen[0]);
    }
    EXPECT_EQ(s->Forme(text, 0), s->Forme(text, 0));
}

TEST(Formungsspeicher, ReplacesTheLeastRecentlyUsedSlot) {
    Formungsspeicher f;
    const auto glyphen = std::make_shared<const std::vector<ShapedGlyph>>();
    // Fills all 256 slots, so that slot i holds the text {i} and a smaller i means an older entry.
    for (std::int32_t i = 0; i < 256; ++i) f.Merke(std::vector<std::int32_t>{i}, 0, glyphen);
    EXPECT_EQ(f.Anzahl(), 256);
    Formungsspeicher::Ergebnis aus;
    ASSERT_TRUE(f.Versuche(std::vector<std::int32_t>{0}, 0, aus));  // slot 0 is now the newest
    EXPECT_FALSE(f.Versuche(std::vector<std::int32_t>{0}, 1, aus));
    // The lookup above refreshed slot 0, which leaves slot 1 as the oldest. It is the one
    // overwritten, so text {1} is gone while {0} is still found.
    f.Merke(std::vector<std::int32_t>{1000}, 0, glyphen);
    EXPECT_EQ(f.Slot(1).Codepoints, std::vector<std::int32_t>{1000});
    EXPECT_FALSE(f.Versuche(std::vector<std::int32_t>{1}, 0, aus));
    EXPECT_TRUE(f.Versuche(std::vector<std::int32_t>{0}, 0, aus));
    // Storing a text already present only refreshes its time.
    const auto zeit = f.Slot(2).Zeit;
    // The new list holds one glyph, yet the slot keeps its first, empty list: for a known text the
    // passed result is ignored.
    f.Merke(std::vector<std::int32_t>{2}, 0, std::make_shared<const std::vector<ShapedGlyph>>(1));
    EXPECT_GT(f.Slot(2).Zeit, zeit);
    EXPECT_TRUE(f.Slot(2).Glyphen->empty());
    std::ostringstream text;
    // The entry has a null glyph list, so printing has to cope with one.
    text << Formungsspeicher::Eintrag{1, 0, {}, nullptr, 3};
    EXPECT_TRUE(text.str().starts_with("Eintrag { Streuwert = 1, Richtung = 0, Codepoints = ")) << text.str();
}

TEST(UmrissSammler, DropsSegmentsBeforeMoveToAndClosesFigures) {
    UmrissSammler leer;
    // Without a current point a segment has nowhere to start, so it is ignored. Baue still returns
    // a geometry, an empty one.
    leer.LineTo(1, 1);
    leer.QuadTo(1, 1, 2, 2);
    EXPECT_FALSE(leer.HatInhalt());
    EXPECT_TRUE(leer.Baue()->Verbliste().empty());

    UmrissSammler s;
    s.MoveTo(0, 0);
    s.LineTo(1, 0);
    // A second MoveTo ends the open figure, which puts a Close after the first LineTo. Baue does
    // the same for the last figure, hence two Close verbs though none was asked for.
    s.MoveTo(5, 5);
    s.CubicTo(6, 5, 7, 6, 7, 7);
    const auto g = s.Baue();
    EXPECT_FALSE(s.Offen());
    const std::vector<PathVerb> verben = {PathVerb::MoveTo, PathVerb::LineTo, PathVerb::Close,
                                          PathVerb::MoveTo, PathVerb::CubicTo, PathVerb::Close};
    EXPECT_EQ(g->Verbliste(), verben);
}

TEST(AbgebildeteDatei, MapsReadsAndDisposes) {
    TempOrdner ordner;
    const auto pfad = ordner.Schreibe("f.bin", "abcdef");
    plattform::Dateideskriptor fd(::open(pfad.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_GE(fd.Fd(), 0);
    const auto datei = AbgebildeteDatei::Oeffne(fd.Fd(), 6);
    fd.Schliesse();  // the mapping outlives the descriptor
    const auto span = datei->GetSpan();
    EXPECT_EQ(std::string(span.begin(), span.end()), "abcdef");
    EXPECT_EQ(*datei->Pin(2), 'c');
    // The position just past the end may be pinned, as with an end pointer; 7 and -1 are refused.
    EXPECT_NO_THROW(datei->Pin(6));
    const auto parameter = [](auto&& f) {
        try {
            f();
        } catch (const plattform::ArgumentFehler& e) {
            return e.Parameter();
        }
        return std::string("(kein Fehler)");
    };
    EXPECT_EQ(parameter([&] { datei->Pin(7); }), "elementIndex");
    EXPECT_EQ(parameter([&] { datei->Pin(-1); }), "elementIndex");
    EXPECT_EQ(parameter([] { AbgebildeteDatei::Oeffne(-1, 6); }), "handle");
    // Descriptor 0 passes the handle check, so here it is the length that fails. It must be at
    // least 1 and fit a signed 32-bit integer; 0x80000000 is one too many.
    EXPECT_EQ(parameter([] { AbgebildeteDatei::Oeffne(0, 0); }), "laenge");
    EXPECT_EQ(parameter([] { AbgebildeteDatei::Oeffne(0, 0x80000000LL); }), "laenge");
    datei->Dispose();
    // A second Dispose does nothing. After it even Pin(0), otherwise a valid index, throws
    // ObjektEntsorgt.
    datei->Dispose();
    EXPECT_THROW(datei->GetSpan(), plattform::ObjektEntsorgt);
    EXPECT_THROW(datei->Pin(0), plattform::ObjektEntsorgt);
}

TEST(Rechtschreibfehler, ComparesTheWordOrdinally) {
    EXPECT_EQ((Rechtschreibfehler{3, 4, "Haus"}), (Rechtschreibfehler{3, 4, "Haus"}));
    // The two words differ only in the case of one letter, which is enough to make the values
    // unequal.
    EXPECT_NE((Rechtschreibfehler{3, 4, "Haus"}), (Rechtschreibfehler{3, 4, "haus"}));
    std::ostringstream text;
    text << Rechtschreibfehler{3, 4, "Haus"};
    EXPECT_NE(text.str().find("Rechtschreibfehler"), std::string::npos);
}

}  // namespace
}  // namespace orvane::ui
