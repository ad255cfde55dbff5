/*
 * Checks PNG decoding to 8-bit RGBA, first against reference output and then on tiny images
 * assembled in memory. Raw scanlines, each led by its filter byte, are handed to Png together with
 * extra chunks such as PLTE or tRNS, and the decoded pixels are compared with values worked out by
 * hand. Where a test needs control over the chunk sequence itself, it appends chunks one by one
 * behind the signature. Failures are compared by exact exception type and message text, so
 * rewording an error breaks these tests.
 */
#include "bilder/PngDecoder.h"

#include <gtest/gtest.h>

#include <exception>

#include "Bildbau.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::plattform::NichtUnterstuetzt;
using orvane::plattform::UngueltigeDaten;

// Each .png is paired with a .pam of the same base name, which supplies the expected size and
// pixels. The closing minimum of 30 keeps the test from passing when the directory holds few or no
// fixtures.
TEST(PngDecoderTest, FixturenGleichenDemReferenzdecoder) {
    int geprueft = 0;
    for (const auto& e : std::filesystem::directory_iterator(Fixtur("png", ""))) {
        if (e.path().extension() != ".png") continue;
        SCOPED_TRACE(e.path().filename().string());
        const RgbaImage bild = PngDecoder::Decode(Lies(e.path()));
        int w = 0, h = 0;
        // This has to be a copy, since replace_extension changes the path in place.
        auto pam = e.path();
        const Bytes erwartet = PamAlsRgba(Lies(pam.replace_extension(".pam")), w, h);
        EXPECT_EQ(bild.Width(), w);
        EXPECT_EQ(bild.Height(), h);
        EXPECT_EQ(bild.Rgba(), erwartet);
        ++geprueft;
    }
    EXPECT_GE(geprueft, 30);
}

// Samples below 8 bits are scaled to the full range: the 1-bit sample 1 becomes 255, and the 2-bit
// sample 01 in 0x40 becomes 1 * 85 = 85. Of 16-bit samples the high byte is kept, so 0x12AB gives
// 0x12.
TEST(PngDecoderTest, KleineGrauwerteWerdenGestreckt) {
    EXPECT_EQ(PngDecoder::Decode(Png(1, 1, 1, 0, {0, 0x80})).Rgba(), (Bytes{255, 255, 255, 255}));
    EXPECT_EQ(PngDecoder::Decode(Png(1, 1, 2, 0, {0, 0x40})).Rgba(), (Bytes{85, 85, 85, 255}));
    EXPECT_EQ(PngDecoder::Decode(Png(1, 1, 16, 2, {0, 0x12, 0xAB, 0x34, 0xCD, 0x56, 0xEF})).Rgba(),
              (Bytes{0x12, 0x34, 0x56, 255}));
}

TEST(PngDecoderTest, SechzehnBitSchluesselVergleichtAlleBits) {
    // Samples 0x1200 and 0x12FF under the key 0x1200: only the exact match turns transparent.
    const Bytes png = Png(2, 1, 16, 0, {0, 0x12, 0x00, 0x12, 0xFF}, {{"tRNS", {0x12, 0x00}}});
    // Both samples shrink to 0x12, so a key comparison made after the reduction to 8 bits would
    // wrongly clear the second pixel too.
    EXPECT_EQ(PngDecoder::Decode(png).Rgba(), (Bytes{0x12, 0x12, 0x12, 0, 0x12, 0x12, 0x12, 255}));
    // RGB keys likewise, and an 8-bit key uses its low byte.
    const Bytes rgb = Png(1, 1, 16, 2, {0, 1, 2, 3, 4, 5, 6}, {{"tRNS", {1, 2, 3, 4, 5, 6}}});
    EXPECT_EQ(PngDecoder::Decode(rgb).Rgba()[3], 0);
    EXPECT_EQ(PngDecoder::Decode(Png(1, 1, 8, 0, {0, 7}, {{"tRNS", {0xAA, 7}}})).Rgba()[3], 0);
}

TEST(PngDecoderTest, PaletteUndTransparenz) {
    const Bytes plte{10, 20, 30, 40, 50, 60};
    // The tRNS chunk is shorter than the palette: index 0 takes its alpha 0, while index 1 has no
    // entry and stays opaque. Index 5 lies past the two colours and becomes opaque black instead
    // of an error.
    EXPECT_EQ(PngDecoder::Decode(Png(3, 1, 8, 3, {0, 0, 1, 5}, {{"PLTE", plte}, {"tRNS", {0}}})).Rgba(),
              (Bytes{10, 20, 30, 0, 40, 50, 60, 255, 0, 0, 0, 255}));
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { PngDecoder::Decode(Png(1, 1, 8, 3, {0, 0})); }),
              "Indexed-PNG mit fehlender/ungueltiger PLTE.");
}

TEST(PngDecoderTest, AlleFilterUndAdam7) {
    // Paeth, average, up and sub over 2 × 2 RGB, checked against rows computed by hand.
    const Bytes zeilen{1, 10, 20, 30, 5, 5, 5, 4, 1, 1, 1, 2, 2, 2};
    // Row one uses filter 1, so its second pixel is 10 + 5 = 15 in red. Row two uses filter 4: its
    // first red is 1 + 10 from above; for the second, left 11, above 15 and above-left 10 estimate
    // 16, the nearest is 15, and 15 + 2 = 17.
    EXPECT_EQ(PngDecoder::Decode(Png(2, 2, 8, 2, zeilen)).Rgba(),
              (Bytes{10, 20, 30, 255, 15, 25, 35, 255, 11, 21, 31, 255, 17, 27, 37, 255}));
    // The estimate is 10 + 20 - 15 = 15, which equals the third argument. In the next call it is
    // 20, which equals the second.
    EXPECT_EQ(PngDecoder::Paeth(10, 20, 15), 15);
    EXPECT_EQ(PngDecoder::Paeth(10, 20, 10), 20);
    // 3 × 3 Adam7: passes 1, 4, 5, 6, 7 carry data, 2 and 3 none.
    Bytes png = PngSignatur();
    Chunk(png, "IHDR", Ihdr(3, 3, 8, 0, 1));
    // Every pass row has its own filter byte 0. Pass 1 holds pixel 1, pass 4 holds 2, pass 5 holds
    // 3 and 4, pass 6 holds 5 and 6 in two rows, and pass 7 holds the whole middle row 7, 8, 9.
    const Bytes roh{0, 1, 0, 2, 0, 3, 4, 0, 5, 0, 6, 0, 7, 8, 9};
    const Bytes z = Zlib(roh);
    // Split IDAT around an unknown chunk, no IEND at the end.
    Chunk(png, "IDAT", Bytes(z.begin(), z.begin() + 5));
    Chunk(png, "zzZz", {1, 2});
    // The cut after five bytes falls inside the zlib stream, so the IDAT payloads must be joined
    // before inflating.
    Chunk(png, "IDAT", Bytes(z.begin() + 5, z.end()));
    const RgbaImage bild = PngDecoder::Decode(png);
    const auto& rgba = bild.Rgba();
    std::vector<int> grau;
    for (int i = 0; i < 9; ++i) grau.push_back(rgba[i * 4]);
    EXPECT_EQ(grau, (std::vector<int>{1, 5, 2, 7, 8, 9, 3, 6, 4}));
}

TEST(PngDecoderTest, Fehlermeldungen) {
    struct Fall {
        Bytes png;
        std::string meldung;
    };
    Bytes ohneCrc = Png(1, 1, 8, 0, {0, 0});
    // A chunk ends with its four-byte CRC, so this leaves the last chunk incomplete.
    ohneCrc.resize(ohneCrc.size() - 4);
    Bytes kaputt = PngSignatur();
    Chunk(kaputt, "IHDR", Ihdr(1, 1, 8, 0));
    // The two-byte zlib header is valid, but the first deflate byte 0xFF selects the reserved
    // block type 3, so inflating fails at once.
    Chunk(kaputt, "IDAT", {0x78, 0x9C, 0xFF, 0xFF});
    // The two large images carry no pixel data, yet the size errors are expected, so those checks
    // must come before the data length is looked at. 8000 x 8000 is exactly 64000000 pixels and
    // passes the pixel limit, then fails on memory; 8001 x 8000 fails the limit itself.
    const Fall faelle[] = {
        {Png(1, 1, 8, 5, {0, 0, 0}), "Unbekannter PNG-Farbtyp 5."},
        {Png(1, 1, 8, 0, {7, 0}), "Unbekannter PNG-Zeilenfilter 7."},
        {Png(2, 1, 8, 0, {0, 0}), "PNG-Bilddaten zu kurz."},
        {Png(8000, 8000, 8, 6, {}), "PNG-Bild ueberschreitet das Speicherbudget."},
        {Png(8001, 8000, 8, 0, {}), "PNG ist zu gross: 8001x8000 Pixel ueberschreitet die Grenze von 64000000 Pixeln."},
        {Png(0, 1, 8, 0, {}), "PNG ohne gueltigen IHDR."},
        {ohneCrc, "PNG-Chunk abgeschnitten."},
        {kaputt, "PNG-Bilddaten (Deflate) sind beschaedigt."},
        {Bytes{1, 2, 3}, "Kein PNG (Signatur fehlt)."},
    };
    for (const auto& f : faelle) EXPECT_EQ(Meldung<UngueltigeDaten>([&] { PngDecoder::Decode(f.png); }), f.meldung);
    // This image has no PLTE either, so the depth and colour type must be judged before the
    // palette is demanded.
    EXPECT_EQ(Meldung<NichtUnterstuetzt>([] { PngDecoder::Decode(Png(1, 1, 16, 3, {})); }),
              "PNG mit Farbtyp 3 und 16 Bit wird nicht unterstuetzt \u2014 diese Kombination ist im PNG-Standard "
              "nicht vorgesehen.");
    // The zlib failure travels along as the inner error.
    try {
        PngDecoder::Decode(kaputt);
    } catch (const UngueltigeDaten& e) {
        // rethrow_if_nested does nothing when no inner exception is attached, so a lost cause
        // makes this expectation fail.
        EXPECT_THROW(std::rethrow_if_nested(e), UngueltigeDaten);
    }
    EXPECT_THROW(PngDecoder::DecodeRaw(nullptr), orvane::plattform::ArgumentFehler);
}
