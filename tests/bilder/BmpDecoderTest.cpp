#include "bilder/BmpDecoder.h"

#include <gtest/gtest.h>

#include "Bildbau.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::plattform::UngueltigeDaten;

namespace {

// A BMP with a 40-byte info header, an optional palette (B, G, R, 0 per entry) and the data.
Bytes Bmp(std::int32_t w, std::int32_t h, int bpp, int kompression, const Bytes& daten, const Bytes& palette = {},
          std::uint32_t benutzt = 0, std::int64_t offset = -1) {
    Bytes b{'B', 'M'};
    U32Le(b, 0);
    U32Le(b, 0);
    U32Le(b, offset >= 0 ? static_cast<std::uint32_t>(offset) : static_cast<std::uint32_t>(54 + palette.size()));
    U32Le(b, 40);
    U32Le(b, static_cast<std::uint32_t>(w));
    U32Le(b, static_cast<std::uint32_t>(h));
    U16Le(b, 1);
    U16Le(b, static_cast<std::uint32_t>(bpp));
    U32Le(b, static_cast<std::uint32_t>(kompression));
    for (int i = 0; i < 3; ++i) U32Le(b, 0);
    U32Le(b, benutzt);
    U32Le(b, 0);
    Haenge(b, palette);
    Haenge(b, daten);
    return b;
}

}  // namespace

TEST(BmpDecoderTest, ZeilenfolgeUndTiefen) {
    // 2 × 2, 24 bits: the first stored row is the bottom row unless the height is negative.
    const Bytes daten{1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    EXPECT_EQ(BmpDecoder::Decode(Bmp(2, 2, 24, 0, daten)).Rgba(),
              (Bytes{9, 8, 7, 255, 12, 11, 10, 255, 3, 2, 1, 255, 6, 5, 4, 255}));
    EXPECT_EQ(BmpDecoder::Decode(Bmp(2, -2, 24, 0, daten)).Rgba(),
              (Bytes{3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 12, 11, 10, 255}));
    // 16 bits 5-5-5: 0x7FFF is opaque white; 5-6-5 masks scale a green of 1 to 4.
    EXPECT_EQ(BmpDecoder::Decode(Bmp(1, 1, 16, 0, {0xFF, 0x7F, 0, 0})).Rgba(), (Bytes{255, 255, 255, 255}));
    EXPECT_EQ(BmpDecoder::BmpDecoder::ChannelMasks::Extract(0x0020, 0x07E0), 4);
    Bytes masken;
    U32Le(masken, 0xF800);
    U32Le(masken, 0x07E0);
    U32Le(masken, 0x001F);
    Haenge(masken, {0x20, 0, 0, 0});
    EXPECT_EQ(BmpDecoder::Decode(Bmp(1, 1, 16, 3, masken, {}, 0, 66)).Rgba(), (Bytes{0, 4, 0, 255}));
    // Palette with two colours used: index 7 is opaque black; offset 0 falls back.
    const Bytes pal{30, 20, 10, 0, 60, 50, 40, 0};
    EXPECT_EQ(BmpDecoder::Decode(Bmp(2, 1, 8, 0, {1, 7, 0, 0}, pal, 2)).Rgba(),
              (Bytes{40, 50, 60, 255, 0, 0, 0, 255}));
    EXPECT_EQ(BmpDecoder::Decode(Bmp(2, 1, 1, 0, {0x40, 0, 0, 0}, pal, 0, 0)).Rgba(),
              (Bytes{10, 20, 30, 255, 40, 50, 60, 255}));
}

TEST(BmpDecoderTest, ZweiunddreissigBitAlpha) {
    // Fourth bytes all 0 are padding: opaque. Any real alpha is kept.
    EXPECT_EQ(BmpDecoder::Decode(Bmp(2, 1, 32, 0, {1, 2, 3, 0, 4, 5, 6, 0})).Rgba(),
              (Bytes{3, 2, 1, 255, 6, 5, 4, 255}));
    EXPECT_EQ(BmpDecoder::Decode(Bmp(2, 1, 32, 0, {1, 2, 3, 0, 4, 5, 6, 128})).Rgba(),
              (Bytes{3, 2, 1, 0, 6, 5, 4, 128}));
}

TEST(BmpDecoderTest, Rle8) {
    Bytes pal;
    for (int i = 0; i < 8; ++i) Haenge(pal, {i, i, i, 0});
    const Bytes strom{0x02, 0x05, 0x00, 0x02, 0x00, 0x01, 0x02, 0x07, 0x00, 0x01};
    const RgbaImage bild = BmpDecoder::Decode(Bmp(4, 4, 8, 1, strom, pal, 8));
    std::vector<int> werte;
    for (int i = 0; i < 16; ++i) werte.push_back(bild.Rgba()[i * 4]);
    // Stream row 0 is the bottom image row.
    EXPECT_EQ(werte, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 5, 5, 0, 0}));
}

// An absolute run of odd length that ends the file: its pad byte is missing, and the
// decoder must stop there instead of reading past the end.
TEST(BmpDecoderTest, Rle8AbsoluteRunAtTheEndWithoutPadByte) {
    Bytes pal;
    for (int i = 0; i < 8; ++i) Haenge(pal, {i, i, i, 0});
    const Bytes strom{0x00, 0x03, 0x01, 0x02, 0x03};
    const RgbaImage bild = BmpDecoder::Decode(Bmp(4, 1, 8, 1, strom, pal, 8));
    std::vector<int> werte;
    for (int i = 0; i < 4; ++i) werte.push_back(bild.Rgba()[i * 4]);
    EXPECT_EQ(werte, (std::vector<int>{1, 2, 3, 0}));
}

TEST(BmpDecoderTest, Fehlermeldungen) {
    const std::pair<Bytes, std::string> faelle[] = {
        {Bmp(8001, 8000, 24, 0, {}), "BMP: 8001x8000 ueberschreitet den Pixel-Deckel."},
        {Bmp(0, 1, 24, 0, {}), "BMP: unbrauchbare Masse 0x1."},
        {Bmp(4, 4, 24, 0, {1, 2, 3}), "BMP: die Pixeldaten sind kuerzer als der Bildkopf angibt."},
        {Bmp(1, 1, 24, 1, {0, 0}), "BMP: Kompression 1 passt nicht zu 24 Bit je Bildpunkt."},
        {Bmp(1, INT32_MIN, 24, 0, {}), "BMP: unbrauchbare Hoehe."},
        {Bytes{'B', 'M', 0}, "Kein BMP: die Datei beginnt nicht mit 'BM' oder ist zu kurz."},
    };
    for (const auto& [b, meldung] : faelle) EXPECT_EQ(Meldung<UngueltigeDaten>([&] { BmpDecoder::Decode(b); }), meldung);
    EXPECT_EQ(Meldung<orvane::plattform::NichtUnterstuetzt>([] { BmpDecoder::Decode(Bmp(1, 1, 2, 0, {0, 0, 0, 0})); }),
              "BMP mit 2 Bit je Bildpunkt wird nicht unterstuetzt.");
}
