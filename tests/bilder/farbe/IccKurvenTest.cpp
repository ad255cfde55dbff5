// Tone curves and lookup tables, parsed from hand-built tag bytes.

#include <gtest/gtest.h>

#include <cmath>

#include "bilder/farbe/IccMultiLut.h"
#include "bilder/farbe/IccStandardProfiles.h"
#include "bilder/farbe/IccToneCurve.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/bilder/Bildbau.h"

namespace orvane::bilder::farbe {
namespace {

using test::Bytes;
using test::Haenge;
using test::U32Be;

// Big-endian, high byte first. The high part is not masked, so v has to fit in 16 bits.
void U16Be(Bytes& b, unsigned v) { Haenge(b, {int(v >> 8), int(v & 255)}); }
// Signed fixed point with 16 fraction bits: 1.0 becomes 0x00010000 and -1.0 becomes 0xFFFF0000.
// The step through int32 gives negative values their two's complement bits.
void S15(Bytes& b, double v) { U32Be(b, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 65536)))); }

// The eight bytes that open a tag: four signature characters and four zero bytes. Payload
// therefore starts at offset 8.
Bytes Typ(const char* typ) {
    Bytes b(typ, typ + 4);
    U32Be(b, 0);
    return b;
}

// The count sits at bytes 8 to 11 and the entries follow from byte 12. No entries means identity,
// one entry is a gamma value, more form a table.
Bytes Curv(std::vector<unsigned> werte) {
    Bytes b = Typ("curv");
    U32Be(b, static_cast<std::uint32_t>(werte.size()));
    for (auto v : werte) U16Be(b, v);
    return b;
}

// The parameter count is not matched against funktion, which lets the refusal cases build tags
// that are too short for their function type.
Bytes Para(int funktion, std::vector<double> parameter) {
    Bytes b = Typ("para");
    U16Be(b, static_cast<unsigned>(funktion));
    U16Be(b, 0);
    for (double p : parameter) S15(b, p);
    return b;
}

std::string Fehler(const Bytes& b, bool tabelle = false) {
    return attrappen::Meldung<plattform::Fehler>([&] {
        if (tabelle)
            IccMultiLut::Parse(b);
        else
            IccToneCurve::Parse(b);
    });
}

// An "mft1"/"mft2" tag with identity tables of `eintraege` entries and the given CLUT.
Bytes Mft(int groesse, int i, int o, int g, const std::vector<unsigned>& clut, int eintraege = 2) {
    Bytes b = Typ(groesse == 1 ? "mft1" : "mft2");
    Haenge(b, {i, o, g, 0});
    // Indices 0, 4 and 8 are the diagonal, so this is the 3x3 identity matrix. The grid test
    // expects InputMatrix to stay empty for it.
    for (int k = 0; k < 9; ++k) S15(b, k % 4 == 0 ? 1.0 : 0.0);
    // "mft1" has no field for the table length; it is fixed at 256, so the argument is ignored.
    // Only "mft2" writes the input and output entry counts.
    if (groesse == 1) eintraege = 256;
    else {
        U16Be(b, static_cast<unsigned>(eintraege));
        U16Be(b, static_cast<unsigned>(eintraege));
    }
    const unsigned voll = groesse == 1 ? 255 : 65535;
    auto tabellen = [&](int anzahl) {
        for (int c = 0; c < anzahl; ++c)
            for (int e = 0; e < eintraege; ++e) {
                // Spreads the entries evenly from 0 to voll: two entries give 0 and 65535, and 256
                // entries at voll 255 give e itself. A single entry is handled apart because
                // eintraege - 1 would make it 0/0.
                const unsigned v = eintraege == 1 ? 0 : static_cast<unsigned>(std::lround(double(e) / (eintraege - 1) * voll));
                groesse == 1 ? Haenge(b, {int(v)}) : U16Be(b, v);
            }
    };
    // The tag format stores input tables, then the CLUT, then output tables. The parser finds each
    // part by the sizes before it, so this order must stay.
    tabellen(i);
    for (auto v : clut) groesse == 1 ? Haenge(b, {int(v)}) : U16Be(b, v);
    tabellen(o);
    return b;
}

// The corners of the unit cube, as a 2-point grid for 3 inputs and 3 outputs.
std::vector<unsigned> Ecken(unsigned voll) {
    // The last input varies fastest, as the CLUT layout requires. Each of the 8 corners stores its
    // own coordinates, so interpolating between them returns the input.
    std::vector<unsigned> c;
    for (int r = 0; r < 2; ++r)
        for (int g = 0; g < 2; ++g)
            for (int b = 0; b < 2; ++b)
                for (int v : {r, g, b}) c.push_back(v ? voll : 0);
    return c;
}

TEST(IccToneCurve, KindsAndEvaluation) {
    // A lone entry is a gamma with 8 fraction bits: 0x0233 is 563, and 563 / 256 = 2.19921875.
    const auto gamma = IccToneCurve::Parse(Curv({0x0233}));
    EXPECT_EQ(gamma.Kind, IccToneCurve::GammaKurve);
    EXPECT_DOUBLE_EQ(gamma.Evaluate(0.5), std::pow(0.5, 2.19921875));
    EXPECT_EQ(IccToneCurve::Parse(Curv({})).Evaluate(0.3), 0.3);
    const auto steigend = IccToneCurve::Parse(Curv({0, 65535}));
    const auto fallend = IccToneCurve::Parse(Curv({65535, 0}));
    for (double x : {0.0, 0.25, 0.7, 1.0}) {
        EXPECT_DOUBLE_EQ(steigend.Evaluate(x), x);
        EXPECT_DOUBLE_EQ(fallend.Evaluate(x), 1 - x);
    }
    // Inputs outside 0..1 (and NaN) are limited first.
    EXPECT_EQ(steigend.Evaluate(-0.5), 0.0);
    EXPECT_EQ(steigend.Evaluate(1.5), 1.0);
    // NaN needs its own expectation because its comparisons are all false, so a plain std::clamp
    // would let it through.
    EXPECT_EQ(steigend.Evaluate(std::nan("")), 0.0);

    // sRGB-like type 3, and type 1 whose base goes negative above -b/a: no NaN, 0 instead.
    const auto srgb = IccToneCurve::Parse(Para(3, {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045}));
    // 0.5 lies above the 0.04045 threshold and takes the power branch: (0.555 / 1.055)^2.4 is
    // about 0.214. The next input, 0.02, lies below it and takes the linear branch.
    EXPECT_NEAR(srgb.Evaluate(0.5), 0.214, 1e-3);
    EXPECT_NEAR(srgb.Evaluate(0.02), 0.02 / 12.92, 1e-4);
    // Built as function type 4 with g=2, a=-1, b=0.5 and e=0.25. At 0.9 the base is -0.4; it
    // counts as 0, leaving only e. Squaring it unchecked would give 0.41.
    const auto negativ = IccToneCurve::Parse(Para(4, {2.0, -1.0, 0.5, 0.0, 0.0, 0.25, 0.0}));
    EXPECT_EQ(negativ.Evaluate(0.9), 0.25);
    EXPECT_FALSE(std::isnan(negativ.Evaluate(0.7)));
    // A zero a is accepted here because type 3 carries its own threshold d. Type 1 derives its
    // threshold from -b/a and is refused in the next test.
    EXPECT_NO_THROW(IccToneCurve::Parse(Para(3, {1.0, 0.0, 0.0, 1.0, 0.0})));

    // A one-entry table is the identity here, neither a constant nor a gamma as in a parsed "curv"
    // tag.
    EXPECT_EQ(IccToneCurve::FromTable(std::vector<std::uint16_t>{7}).Evaluate(0.4), 0.4);
    EXPECT_EQ(attrappen::Meldung<plattform::ArgumentFehler>([] { IccToneCurve::FromTable({}); }),
              "Die Tabelle darf nicht leer sein.");
}

TEST(IccToneCurve, Refusals) {
    auto kurz = Curv({1, 2, 3});
    kurz.resize(kurz.size() - 1);
    // Byte 11 is the low byte of the big-endian count, so the tag now announces one entry but ends
    // right after the count.
    Bytes gammaOhneWert = Curv({});
    gammaOhneWert[11] = 1;
    struct Fall {
        Bytes Daten;
        const char* Meldung;
    };
    for (const auto& f : {
             Fall{Bytes{'c', 'u'}, "Tonwertkurve: der Tag ist zu kurz fuer eine Typ-Signatur."},
             Fall{Typ("sf32"), "Tonwertkurve: unbekannter Typ 'sf32'."},
             Fall{Typ("curv"), "curv: der Tag ist zu kurz fuer die Anzahl."},
             Fall{gammaOhneWert, "curv: der Gamma-Wert fehlt."},
             Fall{kurz, "curv: die Tabelle mit 3 Eintraegen reicht ueber den Tag hinaus."},
             Fall{Typ("para"), "para: der Tag ist zu kurz fuer den Funktionstyp."},
             Fall{Para(5, {1}), "para: unbekannter Funktionstyp 5."},
             Fall{Para(4, {1, 1, 1}), "para: Funktionstyp 4 braucht 7 Parameter, der Tag ist zu kurz."},
             Fall{Para(0, {0}), "para: der Exponent g ist null."},
             Fall{Para(1, {1, 0, 0}), "para: der Koeffizient a ist null."},
         })
        EXPECT_EQ(Fehler(f.Daten), f.Meldung);
}

TEST(IccMultiLut, LutTablesReproduceTheirGrid) {
    for (int groesse : {1, 2}) {
        const auto lut = IccMultiLut::Parse(Mft(groesse, 3, 3, 2, Ecken(groesse == 1 ? 255 : 65535)));
        EXPECT_FALSE(lut.InputMatrix.has_value());
        // The third sample leaves the range on both sides and comes back as 0, 1, 0.5.
        for (const auto& v : std::vector<std::vector<double>>{{0.1, 0.5, 0.9}, {1, 0, 0.25}, {-0.5, 1.5, 0.5}}) {
            const auto aus = lut.Evaluate(v);
            ASSERT_EQ(aus.size(), 3u);
            for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(aus[k], std::clamp(v[k], 0.0, 1.0), 1e-4) << groesse;
        }
        EXPECT_EQ(attrappen::Meldung<plattform::ArgumentFehler>([&] { lut.Evaluate(std::vector<double>{0.5}); }),
                  "Der Geraetewert braucht 3 Kanaele, geliefert wurden 1.");
    }
    // A grid of 12 inputs of 4 points passes the size check (and then lacks its data); 13 do not.
    EXPECT_EQ(Fehler(Mft(2, 12, 1, 4, {}), true), "lut: die Tabellen reichen ueber den Tag hinaus.");
    // 4^12 is 16,777,216 grid points, 4^13 is 67,108,864; the limit lies between. The empty CLUT
    // shows that the size is checked before the data length.
    EXPECT_EQ(Fehler(Mft(2, 13, 1, 4, {}), true), "lut: das Gitter ist unbrauchbar gross.");
    // 2^16 is only 65,536 points, far fewer than the accepted 4^12, so it is the channel count
    // that is refused here.
    EXPECT_EQ(Fehler(Mft(2, 16, 1, 2, {}), true), "lut: unbrauchbare Kanal-/Gitterangaben (16\u21921, Gitter 2).");
    EXPECT_EQ(attrappen::Meldung<plattform::ArgumentFehler>([] { IccMultiLut::Parse(Mft(2, 1, 1, 2, {0, 0}, 0)); }),
              "Die Tabelle darf nicht leer sein.");
    auto fremd = Typ("mBA ");
    U32Be(fremd, 0);
    EXPECT_EQ(Fehler(fremd, true), "A2B: unbekannter Tabellentyp 'mBA '.");
}

// An "mAB " tag: identity A curves, a 2-point CLUT, optional M curves and matrix, identity B curves.
Bytes MAb(int o, bool mitMatrix, int praezision = 2) {
    Bytes kurven;
    for (int c = 0; c < 3; ++c) Haenge(kurven, Para(0, {1.0}));
    Bytes b = Typ("mAB ");
    Haenge(b, {3, o, 0, 0});
    // The data starts behind 8 bytes of type header, 4 bytes of channel counts and five 4-byte
    // offsets. The three A curves take 16 bytes each, which puts the CLUT at 80.
    const std::uint32_t a = 32;
    const std::uint32_t clut = a + static_cast<std::uint32_t>(kurven.size());
    // CLUT header: 16 bytes of grid sizes, one per possible input, then the precision in bytes at
    // index 16 and three bytes of padding.
    Bytes gitter(20, 0);
    gitter[0] = gitter[1] = gitter[2] = 2;
    gitter[16] = static_cast<std::uint8_t>(praezision);
    for (int r = 0; r < 2; ++r)
        for (int g = 0; g < 2; ++g)
            for (int bl = 0; bl < 2; ++bl)
                for (int k = 0; k < o; ++k) {
                    const int v = k < 3 ? (k == 0 ? r : k == 1 ? g : bl) : 0;
                    praezision == 1 ? Haenge(gitter, {v * 255}) : U16Be(gitter, v ? 65535 : 0);
                }
    while (gitter.size() % 4) gitter.push_back(0);
    const std::uint32_t matrix = clut + static_cast<std::uint32_t>(gitter.size());
    Bytes m;
    for (double e : {0.0, 1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0}) S15(m, e);  // swaps x and y
    // The matrix takes 48 bytes: nine coefficients and three offsets of 4 bytes each. Without it
    // the B curves move up to its place.
    const std::uint32_t bkurven = matrix + (mitMatrix ? 48 : 0);
    // Offsets in the order B, matrix, M, CLUT, A, where 0 means absent. The M curves are left out
    // in every tag built here. The blocks appended below must follow the positions computed above.
    U32Be(b, bkurven);
    U32Be(b, mitMatrix ? matrix : 0);
    U32Be(b, 0);
    U32Be(b, clut);
    U32Be(b, a);
    Haenge(b, kurven);
    Haenge(b, gitter);
    if (mitMatrix) Haenge(b, m);
    for (int c = 0; c < o; ++c) Haenge(b, Para(0, {1.0}));
    return b;
}

TEST(IccMultiLut, LutAtoBStagesAndRefusals) {
    const auto lut = IccMultiLut::Parse(MAb(3, true));
    ASSERT_TRUE(lut.Matrix && lut.BCurves);
    const auto aus = lut.Evaluate(std::vector<double>{0.2, 0.6, 0.9});
    // The identity curves and CLUT pass 0.2, 0.6, 0.9 on unchanged, so the swap of the first two
    // values can only come from the matrix.
    EXPECT_NEAR(aus[0], 0.6, 1e-9);
    EXPECT_NEAR(aus[1], 0.2, 1e-9);
    EXPECT_NEAR(aus[2], 0.9, 1e-9);
    EXPECT_NEAR(IccMultiLut::Parse(MAb(3, false, 1)).Evaluate(std::vector<double>{0.2, 0.6, 0.9})[0], 0.2, 1e-9);

    // A matrix over fewer than three outputs would read past them.
    EXPECT_EQ(Fehler(MAb(2, true), true), "mAB: eine Matrix braucht drei Ausgabekanaele.");
    auto ohneClut = MAb(3, false);
    // Bytes 24 to 27 hold the CLUT offset; zero marks it absent. The A curves are still there, yet
    // the tag is refused.
    ohneClut[27] = ohneClut[26] = ohneClut[25] = ohneClut[24] = 0;
    EXPECT_EQ(Fehler(ohneClut, true), "mAB: ohne A-Kurven und CLUT ist der Geraeteweg nicht abbildbar.");
    auto praezision = MAb(3, false);
    // 32 bytes of header and 48 of A curves lead to the CLUT header, whose byte 16 is the
    // precision. Index 1 of the same header, used below, is the second grid size.
    praezision[32 + 48 + 16] = 3;
    EXPECT_EQ(Fehler(praezision, true), "mAB: unbrauchbare CLUT-Praezision 3.");
    auto flach = MAb(3, false);
    flach[32 + 48 + 1] = 1;
    EXPECT_EQ(Fehler(flach, true), "mAB: eine Gitterdimension ist kleiner als 2.");
    auto abgeschnitten = MAb(3, false);
    // The B curves are the last 48 bytes. Cutting 20 removes the third curve and the parameter of
    // the second.
    abgeschnitten.resize(abgeschnitten.size() - 20);
    EXPECT_EQ(Fehler(abgeschnitten, true), "mAB: eine Kurve reicht ueber den Tag hinaus.");
    auto kurventyp = MAb(3, false);
    kurventyp[32] = 'x';
    EXPECT_EQ(Fehler(kurventyp, true), "mAB: unbekannter Kurventyp 'xara'.");
}

}  // namespace
}  // namespace orvane::bilder::farbe
