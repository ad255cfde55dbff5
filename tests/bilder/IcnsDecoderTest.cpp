// Apple icon files: png2icns's files against icns2png's extractions, and built files for the
// raw/run-length choice, masks, ARGB, embedded JPEG 2000 and the damaged cases.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Bildbau.h"
#include "bilder/IcnsDecoder.h"
#include "bilder/PngDecoder.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::UngueltigeDaten;

namespace {

// Appends one element: the four type characters, a big-endian length and the payload. The length
// counts its own 8 header bytes, so 768 bytes of payload are announced as 776.
void Element(Bytes& aus, const std::string& typ, const Bytes& daten) {
    aus.insert(aus.end(), typ.begin(), typ.end());
    U32Be(aus, static_cast<std::uint32_t>(daten.size() + 8));
    Haenge(aus, daten);
}

// The body is built first because the length in the file header covers the whole file, its own 8
// bytes included. Elements keep the given order and repeats are kept too, which the tests on table
// order and replacement depend on.
Bytes Icns(const std::vector<std::pair<std::string, Bytes>>& elemente) {
    Bytes rumpf;
    for (const auto& [t, d] : elemente) Element(rumpf, t, d);
    Bytes aus{'i', 'c', 'n', 's'};
    U32Be(aus, static_cast<std::uint32_t>(rumpf.size() + 8));
    Haenge(aus, rumpf);
    return aus;
}

// The count is in bytes, not pixels: 768 of them make a uniform grey 16 × 16 image with three
// channels.
Bytes Pixel(std::size_t n, std::uint8_t wert) { return Bytes(n, wert); }

// Channels 0 to 3 are red, green, blue and alpha. The pixel index runs through the rows, so in a
// 16 × 16 image 255 is the last pixel, at byte offset 1020.
std::uint8_t At(const RgbaImage& b, int i, int kanal) { return b.Rgba()[static_cast<std::size_t>(i * 4 + kanal)]; }

TEST(IcnsDecoder, Png2icnsGleichtIcns2png) {
    const auto alle = IcnsDecoder::DecodeAll(Lies(Fixtur("jpeg2000", "symbol.icns")));
    // The loop below indexes four entries, so a different count has to end the test here.
    ASSERT_EQ(alle.size(), 4u);
    const std::pair<const char*, const char*> erwartet[] = {{"is32", "symbol.symbol_16x16x32.png"},
                                                            {"il32", "symbol.symbol_32x32x32.png"},
                                                            {"ih32", "symbol.symbol_48x48x32.png"},
                                                            {"it32", "symbol.symbol_128x128x32.png"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(alle[i].OsType, erwartet[i].first);
        const RgbaImage ref = PngDecoder::Decode(Lies(Fixtur("jpeg2000", erwartet[i].second)));
        EXPECT_EQ(alle[i].Image->Width(), ref.Width());
        EXPECT_EQ(alle[i].Image->Rgba(), ref.Rgba()) << alle[i].OsType;
    }
}

TEST(IcnsDecoder, EingebettetesJpeg2000GleichtIcns2png) {
    const RgbaImage bild = IcnsDecoder::Decode(Lies(Fixtur("jpeg2000", "symbol-gross.icns")));
    const RgbaImage ref = PngDecoder::Decode(Lies(Fixtur("jpeg2000", "symbol-gross.symbol-gross_256x256x32.png")));
    ASSERT_EQ(bild.Width(), 256);
    ASSERT_EQ(ref.Width(), 256);
    double fehler = 0;
    for (std::size_t i = 0; i < ref.Rgba().size(); ++i) {
        const double d = double(bild.Rgba()[i]) - ref.Rgba()[i];
        fehler += d * d;
    }
    const double mse = fehler / static_cast<double>(ref.Rgba().size());
    // The two decodes may differ slightly: 45 dB against a peak of 255 permits a mean squared
    // error of about 2.06. Identical images are accepted by the first half, so the ratio is formed
    // only for a nonzero error.
    EXPECT_TRUE(mse == 0 || 10 * std::log10(255.0 * 255.0 / mse) >= 45.0) << mse;
}

TEST(IcnsDecoder, RohOderLauflaenge) {
    // 768 bytes are three raw interleaved planes; 767 are run-length data.
    Bytes roh;
    for (int i = 0; i < 256; ++i) Haenge(roh, {10, 20, 30});
    const RgbaImage a = IcnsDecoder::Decode(Icns({{"is32", roh}}));
    EXPECT_EQ(At(a, 255, 0), 10);
    EXPECT_EQ(At(a, 255, 2), 30);
    EXPECT_EQ(At(a, 0, 3), 255);

    // Per plane: 0xFF repeats 130 times, 0x80 three times, then literal runs up to 256.
    Bytes rle;
    // A control byte from 0x80 up repeats the next byte (control − 125) times, hence 130 for 0xFF.
    // The 4 surplus values of a plane are dropped, and the next plane starts at the next control
    // byte.
    for (int wert : {40, 50, 60}) Haenge(rle, {0xFF, wert, 0xFF, wert});  // 260 bytes each, cut at 256
    // A payload of exactly 768 bytes would be read as raw, and the run-length path would go
    // untested.
    ASSERT_NE(rle.size(), 768u);
    const RgbaImage b = IcnsDecoder::Decode(Icns({{"is32", rle}}));
    EXPECT_EQ(At(b, 0, 0), 40);
    EXPECT_EQ(At(b, 255, 1), 50);
    EXPECT_EQ(At(b, 255, 2), 60);

    // In each plane pixels 0 to 2 become 7, pixel 3 becomes 9 and the rest 5. The runs add up to 3
    // + 1 + 260 = 264 values, of which 256 are used. The checks look at each side of both run
    // borders, in a different channel each time.
    Bytes laeufe;
    for (int k = 0; k < 3; ++k) {
        Haenge(laeufe, {0x80, 7});           // 3 times
        Haenge(laeufe, {0x00, 9});           // 1 literal
        Haenge(laeufe, {0xFF, 5, 0xFF, 5});  // 260 times, cut
    }
    const RgbaImage c = IcnsDecoder::Decode(Icns({{"is32", laeufe}}));
    EXPECT_EQ(At(c, 2, 0), 7);
    EXPECT_EQ(At(c, 3, 1), 9);
    EXPECT_EQ(At(c, 4, 2), 5);
}

TEST(IcnsDecoder, MaskeUndArgb) {
    const Bytes rgb = Pixel(768, 100);
    const RgbaImage maskiert = IcnsDecoder::Decode(Icns({{"is32", rgb}, {"s8mk", Pixel(256, 17)}}));
    EXPECT_EQ(At(maskiert, 5, 3), 17);
    // A mask one byte short of 16 × 16 is ignored as a whole, and the image stays opaque.
    const RgbaImage kurz = IcnsDecoder::Decode(Icns({{"is32", rgb}, {"s8mk", Pixel(255, 17)}}));
    EXPECT_EQ(At(kurz, 5, 3), 255);

    Bytes argb{'A', 'R', 'G', 'B'};
    // After the four signature bytes come 256 pixels with alpha first, so 1, 2, 3, 4 must come out
    // as red 2 and alpha 1.
    for (int i = 0; i < 256; ++i) Haenge(argb, {1, 2, 3, 4});
    const auto alle = IcnsDecoder::DecodeAll(Icns({{"ic04", argb}}));
    ASSERT_EQ(alle.size(), 1u);
    EXPECT_EQ(At(*alle[0].Image, 9, 0), 2);
    EXPECT_EQ(At(*alle[0].Image, 9, 3), 1);
}

TEST(IcnsDecoder, TabellenreihenfolgeUndGroesstesBild) {
    const Bytes png = Lies(Fixtur("jpeg2000", "symbol.symbol_128x128x32.png"));
    // Four bytes precede the raw samples of this type, giving 4 + 49152 = 49156 bytes. All zero,
    // they decode to opaque black, which tells this image from the PNG.
    const Bytes it32 = Bytes(4 + 3 * 128 * 128, 0);
    // "it32" and a PNG both 128 × 128: the first in table order wins.
    const RgbaImage gleich = IcnsDecoder::Decode(Icns({{"ic07", png}, {"it32", it32}}));
    EXPECT_EQ(At(gleich, 0, 3), 255);
    EXPECT_EQ(At(gleich, 0, 0), 0);
    // Size counts before table order: the 128 pixel PNG beats the 16 pixel element.
    const RgbaImage groesser = IcnsDecoder::Decode(Icns({{"ic07", png}, {"is32", Pixel(768, 1)}}));
    EXPECT_EQ(groesser.Width(), 128);
    // A later element of one type replaces the earlier.
    const auto zwei = IcnsDecoder::DecodeAll(Icns({{"is32", Pixel(768, 1)}, {"is32", Pixel(768, 2)}}));
    ASSERT_EQ(zwei.size(), 1u);
    EXPECT_EQ(At(*zwei[0].Image, 0, 0), 2);
}

TEST(IcnsDecoder, Jpeg2000Elemente) {
    // Two components are opaque grey; their alpha plane is not used.
    const RgbaImage grau = IcnsDecoder::Decode(Icns({{"ic08", Lies(Fixtur("jpeg2000", "grau-alpha.j2k"))}}));
    EXPECT_EQ(grau.Width(), 9);
    for (int i = 0; i < 45; ++i) {
        EXPECT_EQ(At(grau, i, 0), At(grau, i, 2));
        EXPECT_EQ(At(grau, i, 3), 255);
    }
    // 16-bit samples are scaled by their depth, not clamped to white.
    const Bytes tief = Lies(Fixtur("jpeg2000", "tief16.j2k"));
    const RgbaImage b = IcnsDecoder::FromJpeg2000(tief);
    // Clamping would turn any 16-bit sample above 255 white, so a dark first pixel shows that
    // scaling took place.
    EXPECT_LT(At(b, 0, 0), 10);
    EXPECT_EQ(At(b, 40 * 24 - 1, 0), 255);
}

TEST(IcnsDecoder, Fehler) {
    using F = UngueltigeDaten;
    EXPECT_EQ(Meldung<F>([] { IcnsDecoder::Decode(Bytes{'i', 'c', 'n', 'x', 0, 0, 0, 8}); }),
              "Kein ICNS: die Kennung 'icns' fehlt.");
    // The header claims 99 bytes where only 8 exist.
    EXPECT_EQ(Meldung<F>([] { IcnsDecoder::Decode(Bytes{'i', 'c', 'n', 's', 0, 0, 0, 99}); }),
              "ICNS: unbrauchbare Dateilaenge im Kopf.");
    // The element gives its length as 4, less than its own 8-byte header, so no block can be taken
    // from it.
    Bytes vier{'i', 'c', 'n', 's', 0, 0, 0, 20, 'i', 's', '3', '2', 0, 0, 0, 4, 0, 0, 0, 0};
    EXPECT_EQ(Meldung<F>([&] { IcnsDecoder::Decode(vier); }), "ICNS: kein Block gefunden.");
    // Here the container is sound but the picture is not: control byte 0x00 announces one literal,
    // and none follows.
    EXPECT_EQ(Meldung<F>([] { IcnsDecoder::Decode(Icns({{"is32", Bytes{0x00}}})); }),
              "ICNS: kein brauchbares Bild enthalten.");
    // Control byte 0x05 announces six literals and only one is left.
    EXPECT_EQ(Meldung<F>([] { IcnsDecoder::DecodePlanes(Bytes{0x05, 1}, 1, 10); }),
              "ICNS: der RLE-Strom endet vorzeitig (woertliche Bytes fehlen).");
    EXPECT_EQ(Meldung<F>([] { IcnsDecoder::DecodePlanes(Bytes{0x80}, 1, 10); }),
              "ICNS: der RLE-Strom endet vorzeitig (Wiederholungswert fehlt).");
    // The run is complete but yields 3 of the 10 values asked for.
    EXPECT_EQ(Meldung<F>([] { IcnsDecoder::DecodePlanes(Bytes{0x80, 1}, 1, 10); }),
              "ICNS: der RLE-Strom endet vorzeitig.");
}

}  // namespace
