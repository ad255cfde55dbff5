// Colour arithmetic, the forward and backward transforms, the converter and the built-in profile;
// the RGB profiles Debian ships are checked against transicc's XYZ (liblcms2-utils, intent 1).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "bilder/farbe/IccColorConverter.h"
#include "bilder/farbe/IccStandardProfiles.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/Orte.h"
#include "tests/bilder/Bildbau.h"

namespace orvane::bilder::farbe {
namespace {

using test::Bytes;
using test::Haenge;
using test::U32Be;
using Std = IccStandardProfiles;
constexpr auto Relativ = IccRenderingIntent::MediaRelative;

// Assembles a profile and parses it, with the major version written into header byte 8 in between.
// The version has to be set before parsing, since the encoding of Lab table values depends on it.
IccProfile Profil(const char* klasse, const char* raum, const char* pcs, std::vector<std::pair<std::string, Bytes>> tags,
                  int hauptfassung = 2) {
    auto b = Std::Assemble(klasse, raum, pcs, tags);
    b[8] = static_cast<std::uint8_t>(hauptfassung);
    return IccProfile::Parse(b);
}

// An "mft2" table of 3 inputs with identity curves and a 2-point CLUT: every entry `wert`, or with
// `wert` none the identity (output k of corner (r, g, b) is its k-th coordinate).
Bytes Tabelle(int ausgaenge, std::optional<unsigned> wert) {
    // Twelve bytes of head: the type, four zero bytes, 3 inputs, the number of outputs, 2 grid
    // points per axis and a padding byte.
    Bytes b{'m', 'f', 't', '2', 0, 0, 0, 0, 3, static_cast<std::uint8_t>(ausgaenge), 2, 0};
    // The nine matrix numbers are 16.16 fixed point, so 65536 is 1.0. It falls on k = 0, 4 and 8,
    // the diagonal, which makes the matrix an identity.
    for (int k = 0; k < 9; ++k) U32Be(b, k % 4 == 0 ? 65536 : 0);
    // Two entries for each input curve and two for each output curve. The curves written before
    // and after the grid must have exactly that many.
    Haenge(b, {0, 2, 0, 2});
    // One curve per input from 0 to 65535, a straight line that leaves the value as it is.
    for (int c = 0; c < 3; ++c) Haenge(b, {0, 0, 255, 255});
    // The eight corners are written with the first input varying slowest, so bit 2 of ecke is the
    // first coordinate. Corner 5, binary 101, yields 65535, 0, 65535 in the identity table.
    for (int ecke = 0; ecke < 8; ++ecke)
        for (int k = 0; k < ausgaenge; ++k) {
            // The test k < 3 comes first so that the shift count never turns negative; a fourth
            // output of the identity table is therefore 0.
            const unsigned v = wert ? *wert : (k < 3 && (ecke >> (2 - k) & 1)) ? 65535 : 0;
            Haenge(b, {int(v >> 8), int(v & 255)});
        }
    // Output curves are counted by outputs, not by inputs: a table with 4 outputs needs 4 of them
    // here.
    for (int c = 0; c < ausgaenge; ++c) Haenge(b, {0, 0, 255, 255});
    return b;
}
Bytes KonstanteTabelle(int ausgaenge, unsigned wert) { return Tabelle(ausgaenge, wert); }

TEST(IccColor, LabAndMatrices) {
    const auto lab = IccColor::XyzToLab(IccColor::D50, IccColor::D50);
    EXPECT_NEAR(lab.L, 100, 1e-12);
    EXPECT_NEAR(lab.A, 0, 1e-12);
    EXPECT_NEAR(lab.B, 0, 1e-12);
    const auto weiss = IccColor::LabToXyz({100, 0, 0}, IccColor::D50);
    EXPECT_NEAR(weiss.X, 0.9642, 1e-12);
    EXPECT_NEAR(weiss.Z, 0.8249, 1e-12);
    // These values divided by the white point lie below 216/24389, about 0.0089, so the round trip
    // runs through the linear part of the Lab formula rather than the cube root.
    const auto dunkel = IccColor::LabToXyz(IccColor::XyzToLab({0.001, 0.002, 0.0005}, IccColor::D50), IccColor::D50);
    EXPECT_NEAR(dunkel.Y, 0.002, 1e-12);

    // The determinant is 1. The vector (0.3, 0.5, 0.7) becomes (1.3, 0.5, 1.0), and the inverse
    // gives 1.3 - 1.0 = 0.3 and -1.3 + 2.0 = 0.7.
    const IccMatrix m{2, 0, 1, 0, 1, 0, 1, 0, 1};
    const auto inv = IccColor::Invert(m);
    const auto eins = IccColor::MultiplyVector(inv, IccColor::MultiplyVector(m, {0.3, 0.5, 0.7}));
    EXPECT_NEAR(eins.X, 0.3, 1e-12);
    EXPECT_NEAR(eins.Z, 0.7, 1e-12);
    // The second row is twice the first, so the determinant is zero.
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([] { IccColor::Invert({1, 2, 3, 2, 4, 6, 0, 0, 1}); }),
              "Die Matrix ist nicht invertierbar (Determinante nahe null).");
}

TEST(IccStandardProfiles, BuiltInProfileAndAssembly) {
    // The size is fixed by the layout: 132 + 9 * 12 = 240 bytes up to the first tag's data, and
    // the last tag ends at 452 + 122 = 574, padded to 576.
    const auto bytes = Std::BuildMatrixTrcRgb();
    ASSERT_EQ(bytes.size(), 576u);
    const auto p = IccProfile::Parse(bytes);
    EXPECT_EQ(p.ToString(), "sRGB (Orvane built-in) — Display, Rgb (3 Kanaele) nach Xyz, v2.4");
    EXPECT_EQ(p.TagTable.size(), 9u);
    // The red and blue curves point at the same bytes: equal curve data is stored once and shared
    // by the table entries.
    EXPECT_EQ(p.Tags.at("rTRC").Offset, 436);
    EXPECT_EQ(p.Tags.at("bTRC").Offset, 436);
    // The length of 122 is the 91 bytes of an empty description plus the 31 characters of the
    // text.
    EXPECT_EQ(p.Tags.at("cprt"), (IccTag{"cprt", 452, 122, "desc"}));
    EXPECT_EQ(p.TextOf("cprt"), "Public Domain ? frei verwendbar");
    const auto t = IccColorTransform::Create(p, Relativ);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->Lut());
    // The gamma is stored with 8 fractional bits. The step nearest to 2.2 is 563/256 = 2.19921875,
    // so the exact 2.2 would fail here.
    EXPECT_DOUBLE_EQ(t->Curves()[1].Evaluate(0.5), std::pow(0.5, 2.19921875));
    // Rows are X, Y and Z, columns the red, green and blue colorants. The tolerance is one step of
    // the 16.16 numbers in which the profile stores them.
    const IccMatrix zeilen{0.436066, 0.385147, 0.143066, 0.222488, 0.716873, 0.060623, 0.013916, 0.097076, 0.714096};
    for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(t->Matrix()[k], zeilen[k], 1.0 / 65536) << k;

    // Two entries end the table at 132 + 24 = 156. Each 5-byte block is padded to 8, which puts
    // the second at 164 and the end at 172.
    const auto zwei = Std::Assemble("mntr", "RGB ", "XYZ ", {{"aaaa", Bytes(5, 1)}, {"bbbb", Bytes(5, 2)}});
    const auto q = IccProfile::Parse(zwei);
    EXPECT_EQ(zwei.size(), 172u);
    EXPECT_EQ(q.Tags.at("aaaa").Offset, 156);
    EXPECT_EQ(q.Tags.at("bbbb").Offset, 164);
    const auto leer = Std::TextDescription("");
    // Even an empty description counts its closing NUL, so the low byte of its length field, byte
    // 11, is 1.
    EXPECT_EQ(leer.size(), 91u);
    EXPECT_EQ(leer[11], 1);
}

TEST(IccColorTransform, RgbProfilesGiveTheXyzOfTransicc) {
    const std::filesystem::path ordner = "/usr/share/color/icc";
    if (!std::filesystem::exists(ordner / "sRGB.icc")) GTEST_SKIP() << "icc-profiles-free fehlt";
    std::ifstream ein(std::filesystem::path(orvane::orte::Testdaten) / "bilder" / "farbe" / "transicc.txt");
    std::string zeile;
    int verglichen = 0;
    while (std::getline(ein, zeile)) {
        std::istringstream teile(zeile);
        std::string name;
        double r, g, b, x, y, z;
        teile >> name >> r >> g >> b >> x >> y >> z;
        // The reference values were made with intent 1, so the transform has to use media-relative
        // as well; another intent could select other tables.
        const auto t = IccColorTransform::Create(IccProfile::Parse(test::Lies(ordner / name)), Relativ);
        ASSERT_TRUE(t) << name;
        // The file gives device values from 0 to 255, the transform takes 0 to 1.
        const double geraet[3] = {r / 255, g / 255, b / 255};
        const auto xyz = t->ToConnectionSpace(geraet);
        EXPECT_NEAR(xyz.X, x, 0.001) << zeile;
        EXPECT_NEAR(xyz.Y, y, 0.001) << zeile;
        EXPECT_NEAR(xyz.Z, z, 0.001) << zeile;
        ++verglichen;
    }
    // Also catches a reference file that cannot be opened: the loop would then not run once and no
    // comparison could fail.
    EXPECT_EQ(verglichen, 20);
}

TEST(IccColorTransform, TablesAndTheirFallbacks) {
    // A table output of 1.0 in a Lab PCS: L* 100.390625 in version 2, 100 in version 4.
    for (auto [fassung, l] : {std::pair{2, 100.390625}, std::pair{4, 100.0}}) {
        // In version 2, L* 100 is encoded as 65280, so 65535 means 100 * 65535 / 65280 =
        // 100.390625. In version 4, 65535 itself is 100. Values above 100 are not clamped on the
        // way.
        const auto t = IccColorTransform::Create(Profil("scnr", "RGB ", "Lab ", {{"A2B1", KonstanteTabelle(3, 65535)}}, fassung), Relativ);
        ASSERT_TRUE(t && t->Lut());
        const double v[3] = {0.5, 0.5, 0.5};
        EXPECT_NEAR(IccColor::XyzToLab(t->ToConnectionSpace(v), IccColor::D50).L, l, 1e-9);
    }
    // XYZ PCS: 0.5 encodes 65535/65536.
    const auto xyz = IccColorTransform::Create(Profil("scnr", "RGB ", "XYZ ", {{"A2B0", Tabelle(3, std::nullopt)}}),
                                               IccRenderingIntent::Perceptual);
    const double v[3] = {0.5, 0.5, 0.5};
    // A full 16-bit XYZ value stands for 65535/32768, just under 2. Half of it, which the identity
    // table returns for 0.5, is 65535/65536.
    EXPECT_NEAR(xyz->ToConnectionSpace(v).Y, 65535.0 / 65536, 1e-12);
    // A wrong channel count is the caller's mistake and raises ArgumentFehler, unlike bad profile
    // data, which raises UngueltigeDaten.
    EXPECT_EQ(attrappen::Meldung<plattform::ArgumentFehler>([&] { xyz->ToConnectionSpace(std::vector<double>{1}); }),
              "Der Geraetewert braucht 3 Kanaele, geliefert wurden 1.");

    // Intent 3 uses the tables of intent 1; other intents have none, and no fallback to them.
    const auto nurEins = Profil("scnr", "GRAY", "XYZ ", {{"A2B1", KonstanteTabelle(3, 100)}});
    EXPECT_TRUE(IccColorTransform::Create(nurEins, IccRenderingIntent::Absolute));
    EXPECT_FALSE(IccColorTransform::Create(nurEins, IccRenderingIntent::Perceptual));
    // An unusable A2B1 (unknown type, or two outputs) falls back to matrix/TRC, for RGB only.
    const auto eingebaut = IccProfile::Parse(Std::BuildMatrixTrcRgb());
    // Copies the built-in profile's tags out in table order, so that each case below can add or
    // replace one. The index used further down relies on that order.
    auto tags = std::vector<std::pair<std::string, Bytes>>{};
    for (const auto& tag : eingebaut.TagTable) {
        const auto d = eingebaut.TagData(tag.Signature);
        tags.emplace_back(tag.Signature, Bytes(d.begin(), d.end()));
    }
    for (const auto& a2b : {Bytes{'m', 'B', 'A', ' ', 0, 0, 0, 0, 0, 0, 0, 0}, KonstanteTabelle(2, 0)}) {
        auto mit = tags;
        mit.emplace_back("A2B1", a2b);
        // Intent 3 looks for A2B1, finds it unusable and still gets a transform from the colorants
        // and curves; the missing Lut shows which path was taken.
        const auto t = IccColorTransform::Create(Profil("mntr", "RGB ", "XYZ ", mit), IccRenderingIntent::Absolute);
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->Lut());
        // The same tags under a GRAY header give nothing, although colorants and curves are all
        // present.
        EXPECT_FALSE(IccColorTransform::Create(Profil("mntr", "GRAY", "XYZ ", mit), Relativ));
    }
    // Linearly dependent colorants give no transform; a grey curve alone neither.
    auto abhaengig = tags;
    // Puts the red colorant's XYZ, the first column of the matrix above, into another colorant's
    // place. Two equal columns make the determinant zero, so the matrix cannot be inverted.
    abhaengig[3].second = Std::XyzType(0.436066, 0.222488, 0.013916);
    EXPECT_FALSE(IccColorTransform::Create(Profil("mntr", "RGB ", "XYZ ", abhaengig), Relativ));
    EXPECT_FALSE(IccColorTransform::Create(Profil("mntr", "GRAY", "XYZ ", {{"kTRC", Std::GammaCurve(2.2)}}), Relativ));
}

TEST(IccColorConverter, NeedsATableOnTheDestinationSide) {
    const auto quelle = IccProfile::Parse(Std::BuildMatrixTrcRgb());
    // The built-in profile has a matrix and curves but no B2A table. It serves as a source, never
    // as a destination.
    EXPECT_FALSE(IccColorConverter::Create(quelle, quelle, Relativ));
    const auto ziel = Profil("prtr", "CMYK", "Lab ", {{"B2A1", KonstanteTabelle(4, 65535)}}, 4);
    // Absolute finds B2A1 because intent 3 shares the tables of intent 1, on the destination side
    // too.
    const auto umwandlung = IccColorConverter::Create(quelle, ziel, IccRenderingIntent::Absolute);
    ASSERT_TRUE(umwandlung);
    EXPECT_EQ(umwandlung->Backward.Lut().OutputChannels, 4);
    const double rot[3] = {1, 0, 0};
    const auto pcs = umwandlung->Forward.ToConnectionSpace(rot);
    // The table holds 65535 throughout, so each of the four channels is 1 whatever the source
    // colour; the test is about the route, not the colour.
    EXPECT_EQ(umwandlung->Backward.FromConnectionSpace(pcs.X, pcs.Y, pcs.Z), (std::vector<double>{1, 1, 1, 1}));
    // Saturation has no table of its own in this profile and does not borrow that of intent 1.
    EXPECT_FALSE(IccColorConverter::Create(quelle, ziel, IccRenderingIntent::Saturation));
}

}  // namespace
}  // namespace orvane::bilder::farbe
