/*
 * Checks which arguments BitmapSource and GlyphRun refuse, how they share pixels and reuse room,
 * and how the small colour records print and compare. Refusals go through ParameterVon, which
 * turns a thrown ArgumentFehler into the name of the parameter it blames, so a test compares
 * strings instead of catching. Where the wording matters too, the message comes back through a
 * second argument.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "plattform/Fehler.h"
#include "ui/grafik/BitmapSource.h"
#include "ui/grafik/Farbbild.h"
#include "ui/grafik/Farbebene.h"
#include "ui/grafik/GlyphRun.h"
#include "Testschrift.h"

using namespace orvane::ui;
using namespace std::chrono_literals;
using orvane::plattform::ArgumentFehler;
using orvane::plattform::Gedruckt;

namespace {

// Without an error the result is a fixed text, so a missing refusal shows as a mismatch and legal
// input can be tested the same way. Other exception types pass through, and meldung keeps its old
// value unless an ArgumentFehler was caught.
std::string ParameterVon(const std::function<void()>& f, std::string* meldung = nullptr) {
    try {
        f();
    } catch (const ArgumentFehler& e) {
        if (meldung) *meldung = e.what();
        return e.Parameter();
    }
    return "(kein Fehler)";
}

std::shared_ptr<BitmapSource> Bild(int b, int h) {
    return BitmapSource::Create(b, h, std::vector<std::uint32_t>(static_cast<std::size_t>(b * h)), 96, 96);
}

}  // namespace

TEST(BitmapSource, GroesseUndAufloesung) {
    std::string meldung;
    EXPECT_EQ(ParameterVon([] { BitmapSource::Create(1, 1, {0}, 0.5, 96); }, &meldung), "dpiX");
    EXPECT_EQ(meldung, "Unzulässige Auflösung 0.5 DPI.");
    EXPECT_EQ(ParameterVon([] { BitmapSource::Create(1, 1, {0}, 96, 100000.5); }), "dpiY");
    // NAN makes both "too small" and "too large" false, so a check built on those two comparisons
    // would let it through.
    EXPECT_EQ(ParameterVon([] { BitmapSource::Create(1, 1, {0}, 96, NAN); }), "dpiY");
    // Both ends of the allowed range, 1 and 100000, are themselves accepted.
    EXPECT_EQ(ParameterVon([] { BitmapSource::Create(1, 1, {0}, 100000, 1); }), "(kein Fehler)");
    EXPECT_EQ(ParameterVon([] { BitmapSource::Create(2, 1, {0}, 96, 96); }, &meldung), "breite");
    EXPECT_EQ(meldung, "Unzulässiges Bild 2 × 1 mit 1 Pixeln.");

    // 11520 * 11520 = 132710400 pixels are accepted and one more row is refused. The buffer grows
    // along with it, so its length fits and the limit alone can be the reason.
    auto gross = std::make_shared<std::vector<std::uint32_t>>(std::size_t{11520} * 11520);
    EXPECT_EQ(BitmapSource(11520, 11520, gross, 96, 96).Breite(), 11520);
    gross->resize(std::size_t{11520} * 11521);
    EXPECT_EQ(ParameterVon([&] { BitmapSource(11520, 11521, gross, 96, 96); }), "breite");
    EXPECT_EQ(ParameterVon([] { BitmapSource(0, 1, nullptr, 96, 96); }), "breite");
}

TEST(BitmapSource, GeteiltePixelUndFassung) {
    auto pixel = std::make_shared<std::vector<std::uint32_t>>(4, 0u);
    BitmapSource b(2, 2, pixel, 96, 96);
    (*pixel)[0] = 0xFFFFFFFFu;
    EXPECT_EQ((*b.Pixel())[0], 0xFFFFFFFFu);
    // The write above went past the image, which cannot notice it, so the version is still 0.
    EXPECT_EQ(b.Fassung(), 0);
    // An owner that rewrote the shared pixels in place advances the version for image caches.
    EXPECT_EQ(b.NeueFassung(), 1);
    EXPECT_EQ(b.Fassung(), 1);
}

TEST(BitmapSource, Bildfolgen) {
    auto a = Bild(2, 2), b = Bild(2, 2), c = Bild(2, 3);
    std::vector<BitmapFrame> folge{{a, 100ms}, {b, 50ms}};
    auto anim = BitmapSource::CreateAnimated(&folge, 3);
    EXPECT_EQ(anim->Frames().size(), 2u);
    // A sequence shows its first frame's pixels and shares them: the pointers are equal, not just
    // the contents.
    EXPECT_EQ(anim->Pixel(), a->Pixel());
    EXPECT_EQ(anim->LoopCount(), 3);
    // The fraction has seven digits, so 100 ms prints as .1000000.
    EXPECT_EQ(Gedruckt(folge[0]), "BitmapFrame { Image = BitmapSource, Duration = 00:00:00.1000000 }");

    std::string meldung;
    std::vector<BitmapFrame> ungleich{{a, 1ms}, {c, 1ms}};
    EXPECT_EQ(ParameterVon([&] { BitmapSource::CreateAnimated(&ungleich, 0); }, &meldung), "frames");
    EXPECT_EQ(meldung, "Alle Bilder einer Folge müssen gleich gross sein.");
    std::vector<BitmapFrame> null{{a, 0ms}};
    EXPECT_EQ(ParameterVon([&] { BitmapSource::CreateAnimated(&null, 0); }, &meldung), "frames");
    EXPECT_EQ(meldung, "Jedes Bild braucht eine Dauer über 0.");
    std::vector<BitmapFrame> leer;
    EXPECT_EQ(ParameterVon([&] { BitmapSource::CreateAnimated(&leer, 0); }, &meldung), "frames");
    EXPECT_EQ(meldung, "Eine Bildfolge braucht mindestens ein Bild.");
    EXPECT_EQ(ParameterVon([&] { BitmapSource::CreateAnimated(&folge, -1); }), "loopCount");
    // The list is passed by pointer, so null is a case apart from the empty list, yet it blames
    // the same parameter.
    EXPECT_EQ(ParameterVon([&] { BitmapSource::CreateAnimated(nullptr, 0); }), "frames");
}

TEST(GlyphRun, PruefungUndNeubefuellung) {
    auto schrift = std::make_shared<test::Testschrift>();
    std::string meldung;
    // Typeface and em size are both invalid here; the typeface is reported, so it is checked
    // first.
    EXPECT_EQ(ParameterVon([&] { GlyphRun(nullptr, {}, {}, 0, 0, 0); }), "typeface");
    EXPECT_EQ(ParameterVon([&] { GlyphRun(schrift, {}, {}, 0, 0, 0); }, &meldung), "emSize");
    EXPECT_EQ(meldung, "Die Em-Grösse muss endlich und grösser als 0 sein.");
    EXPECT_EQ(ParameterVon([&] { GlyphRun(schrift, {1}, {}, 12, 0, 0); }, &meldung), "positions");
    EXPECT_EQ(meldung, "Je Glyphe ist genau eine Position nötig.");
    EXPECT_EQ(ParameterVon([&] { GlyphRun(-1); }), "kapazitaet");

    GlyphRun oeffentlich(schrift, {1, 2}, {{0, 0}, {5, 0}}, 12, 1, 2);
    EXPECT_EQ(oeffentlich.Count(), 2);
    // A run built from its glyphs is fixed; only one built from a capacity can be refilled.
    EXPECT_THROW(oeffentlich.Setze(schrift, {}, {}, 12, 0, 0), orvane::plattform::UngueltigeOperation);

    GlyphRun lauf(2);
    EXPECT_TRUE(lauf.OhneUmriss());
    // Three glyphs exceed the room of 2, which grows to 4. Glyphs() spans the whole room, while
    // Count() tells how many entries are in use.
    lauf.Setze(schrift, {1, 1, 1}, {{0, 0}, {1, 0}, {2, 0}}, 10, 0, 0);
    EXPECT_EQ(lauf.Glyphs().size(), 4u);  // at least twice the old room
    EXPECT_EQ(lauf.Count(), 3);
    lauf.Setze(schrift, {1}, {{0, 0}}, 10, 3, 4);
    EXPECT_EQ(lauf.Glyphs().size(), 4u);
    EXPECT_EQ(lauf.Count(), 1);
    // The refused call must leave the earlier content intact: still one glyph, with the origin at
    // (3, 4).
    EXPECT_THROW(lauf.Setze(schrift, {1}, {}, 10, 0, 0), ArgumentFehler);
    EXPECT_EQ(lauf.Count(), 1);
    EXPECT_EQ(lauf.Origin(), (Point{3, 4}));
    // The scale is em size over units per em, 10 / 1000 = 0.01, negated for y because outlines
    // point up and the target down. The offset is the origin (3, 4) plus the glyph's position (0,
    // 0).
    EXPECT_EQ(lauf.GlyphMatrix(0, 1000), (Matrix{0.01, 0, 0, -0.01, 3, 4}));
    // Room beyond Count is not a glyph of the run.
    EXPECT_EQ(ParameterVon([&] { lauf.GlyphMatrix(1, 1000); }), "index");
}

TEST(GlyphRun, FarbdatensaetzeDruckenUndVergleichen) {
    auto umriss = PathGeometry::Rectangle(0, 0, 1, 1);
    auto pinsel = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
    Farbebene e{umriss, pinsel, Matrix{1, 0, 0, 1, NAN, 0}};
    // NAN is not equal to itself under ==, yet these records count as equal, so the matrix
    // comparison must treat two NANs as the same.
    EXPECT_EQ(e, (Farbebene{umriss, pinsel, Matrix{1, 0, 0, 1, NAN, 0}}));
    // An identical rectangle in another object makes the records differ: outlines are compared by
    // identity.
    EXPECT_NE(e, (Farbebene{PathGeometry::Rectangle(0, 0, 1, 1), pinsel, e.Transform}));
    // Null members print as empty text. Comparing a prefix leaves the matrix's own format out of
    // the test.
    EXPECT_EQ(Gedruckt(Farbebene{}).substr(0, 47), "Farbebene { Umriss = , Pinsel = , Transform = M");
    EXPECT_EQ(Gedruckt(e).substr(0, 60), "Farbebene { Umriss = PathGeometry, Pinsel = SolidColorBrush,");
    EXPECT_EQ(Gedruckt(Farbbild{}).substr(0, 26), "Farbbild { Bild = , Lage =");
    Farbbild leer;
    EXPECT_FALSE(GlyphRun::OhneUmrisse::Instanz()->TryGetFarbbild(5, leer, 12));
}
