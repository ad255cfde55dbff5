/*
 * Assembles GIF files byte by byte and checks what the decoder makes of them: pixels, delays, loop
 * counts, the frame budget and error messages. Most files start with Kopf; Schleife, Steuerung and
 * Bild then append blocks to the same buffer in stream order, and Steuerung has to come before the
 * image it governs. Bild compresses its indices through Lzw with a fixed code width, while the
 * last test packs codes of changing width by hand. The helpers add no end marker, so a test that
 * wants one appends it.
 */
#include "bilder/GifDecoder.h"

#include <gtest/gtest.h>

#include "Bildbau.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::plattform::UngueltigeDaten;

namespace {

// LZW with minimum code size 2 and a clear code before every pair of pixels, so that the
// code width stays at 3 bits.
Bytes Lzw(const std::vector<int>& indizes, bool mitEnde = true) {
    // The indices must be 0 to 3, as 4 is the clear code and 5 the end code at this code size.
    std::vector<int> codes;
    for (std::size_t i = 0; i < indizes.size(); ++i) {
        if (i % 2 == 0) codes.push_back(4);
        codes.push_back(indizes[i]);
    }
    if (mitEnde) codes.push_back(5);
    Bytes aus;
    std::uint32_t puffer = 0;
    int bits = 0;
    for (int c : codes) {
        // Codes are packed from the lowest bit up. For {1, 2} the codes 4, 1, 2, 5 fill 12 bits
        // and give 0x8C, 0x0A.
        puffer |= static_cast<std::uint32_t>(c) << bits;
        bits += 3;
        while (bits >= 8) aus.push_back(static_cast<std::uint8_t>(puffer)), puffer >>= 8, bits -= 8;
    }
    if (bits > 0) aus.push_back(static_cast<std::uint8_t>(puffer));
    // The minimum code size, then a single sub-block, whose length byte limits aus to 255 bytes;
    // the 0 after it ends the data.
    Bytes bloecke{2, static_cast<std::uint8_t>(aus.size())};
    Haenge(bloecke, aus);
    bloecke.push_back(0);
    return bloecke;
}

// A GIF89a screen with a four-colour global table: black, red, green, blue.
Bytes Kopf(int w, int h) {
    Bytes g{'G', 'I', 'F', '8', '9', 'a'};
    U16Le(g, w);
    U16Le(g, h);
    // 0x81 announces a global table of 2^(1 + 1) = 4 colours; background index and aspect ratio
    // follow as 0.
    Haenge(g, {0x81, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255});
    return g;
}

void Bild(Bytes& g, int x, int y, int w, int h, const std::vector<int>& indizes, int gepackt = 0) {
    g.push_back(0x2C);
    U16Le(g, x);
    U16Le(g, y);
    U16Le(g, w);
    U16Le(g, h);
    g.push_back(static_cast<std::uint8_t>(gepackt));
    Haenge(g, Lzw(indizes));
}

// verzoegerung is in hundredths of a second, low byte first. The disposal method sits from bit 2
// up, and bit 0 says whether the transparent index counts.
void Steuerung(Bytes& g, int verzoegerung, int entsorgung, int transparent = -1) {
    Haenge(g, {0x21, 0xF9, 4, (entsorgung << 2) | (transparent >= 0 ? 1 : 0), verzoegerung & 255, verzoegerung >> 8,
               transparent >= 0 ? transparent : 0, 0});
}

void Schleife(Bytes& g, int anzahl) {
    Haenge(g, {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, anzahl & 255, anzahl >> 8, 0});
}

}  // namespace

TEST(GifDecoderTest, AnimationMitSchleifeVerzoegerungUndEntsorgung) {
    Bytes g = Kopf(3, 1);
    Schleife(g, 0);
    Steuerung(g, 7, 2);
    Bild(g, 0, 0, 2, 1, {1, 2});
    Steuerung(g, 0, 0, 3);
    // Covers columns 1 and 2; index 3 is declared transparent, so only column 2 receives a colour,
    // red.
    Bild(g, 1, 0, 2, 1, {3, 1});
    g.push_back(0x3B);
    const GifAnimation a = GifDecoder::DecodeAnimation(g, 32'000'000);
    EXPECT_TRUE(a.HasLoopExtension);
    EXPECT_EQ(a.LoopCount, 0);
    ASSERT_EQ(a.Frames->size(), 2u);
    EXPECT_EQ(a.Frames->at(0).DelayMilliseconds, 70);
    EXPECT_EQ(a.Frames->at(0).Image->Rgba(), (Bytes{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0}));
    // Disposal 2 cleared the first image; the transparent index leaves the canvas alone.
    EXPECT_EQ(a.Frames->at(1).Image->Rgba(), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 255}));
    EXPECT_EQ(a.Frames->at(1).DelayMilliseconds, 0);

    Bytes fuenf = Kopf(1, 1);
    Schleife(fuenf, 5);
    Bild(fuenf, 0, 0, 1, 1, {1});
    EXPECT_EQ(GifDecoder::DecodeAnimation(fuenf, 1).LoopCount, 5);
    Bytes ohne = Kopf(0, 0);
    Bild(ohne, 0, 0, 1, 1, {1});
    const GifAnimation b = GifDecoder::DecodeAnimation(ohne, 1);
    EXPECT_FALSE(b.HasLoopExtension);
    EXPECT_EQ(b.Width, 1);
}

TEST(GifDecoderTest, AusschnittZeilensprungUndBudget) {
    Bytes g = Kopf(2, 2);
    // The 2 x 2 image starts at (1, 1), so just its first pixel falls on the screen. The canvas of
    // 4 pixels exceeds the budget of 1, yet the first frame is still returned.
    Bild(g, 1, 1, 2, 2, {1, 2, 3, 1});
    EXPECT_EQ(GifDecoder::DecodeAnimation(g, 1).Frames->at(0).Image->Rgba(),
              (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 255}));
    // Interlaced 1 × 5: stream rows go to 0, 4, 2, 1, 3.
    Bytes z = Kopf(1, 5);
    Bild(z, 0, 0, 1, 5, {1, 2, 3, 0, 1}, 0x40);
    const RgbaImage bild = GifDecoder::Decode(z);
    std::vector<int> rot, gruen;
    for (int y = 0; y < 5; ++y) rot.push_back(bild.Rgba()[y * 4]), gruen.push_back(bild.Rgba()[y * 4 + 1]);
    EXPECT_EQ(rot, (std::vector<int>{255, 0, 0, 255, 0}));
    EXPECT_EQ(bild.Rgba()[2 * 4 + 2], 255);  // row 2 blue
    EXPECT_EQ(gruen[4], 255);                // row 4 green
    // 4,000 × 4,000 with the 32,000,000 budget keeps two of three frames.
    Bytes gross = Kopf(4000, 4000);
    // Each frame costs the full canvas of 16,000,000 pixels, however small its image; the third
    // would pass the budget.
    for (int i = 0; i < 3; ++i) Bild(gross, 0, 0, 1, 1, {1});
    EXPECT_EQ(GifDecoder::DecodeAnimation(gross, 32'000'000).Frames->size(), 2u);
}

TEST(GifDecoderTest, Fehlermeldungen) {
    Bytes null = Kopf(1, 1);
    null.push_back(0x00);
    Bytes kurz = Kopf(2, 2);
    kurz.push_back(0x2C);
    Haenge(kurz, {0, 0, 0, 0, 2, 0, 2, 0, 0});
    Haenge(kurz, Lzw({1, 2, 3}));
    Bytes endeFehlt = Kopf(1, 1);
    endeFehlt.push_back(0x3B);
    Bytes ohneTabelle{'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0};
    const std::pair<Bytes, std::string> faelle[] = {
        {null, "Unbekannter GIF-Blockkennung 0x00."},
        {kurz, "GIF-Bilddaten zu kurz (LZW-Strom liefert zu wenige Pixel)."},
        {endeFehlt, "GIF endet ohne Bilddaten."},
        {Kopf(1, 1), "GIF ohne Bildrahmen."},
        {Bytes{'G', 'I', 'F'}, "Kein GIF (Signatur fehlt)."},
    };
    for (const auto& [g, meldung] : faelle) EXPECT_EQ(Meldung<UngueltigeDaten>([&] { GifDecoder::Decode(g); }), meldung);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { GifDecoder::DecodeAnimation(null, 1); }), "Unbekannter GIF-Blockkennung 0x00.");
    EXPECT_EQ(Meldung<orvane::plattform::NichtUnterstuetzt>([&] { GifDecoder::Decode(ohneTabelle); }),
              "GIF ohne Farbtabelle (weder global noch lokal) wird nicht unterstuetzt.");
}

TEST(GifDecoderTest, WoerterbuchKettenUndUeberlangerLetzterCode) {
    // Codes 4 (clear), 2, 1, 6 (= 2 1), then 8, the code being defined (= 2 1 2), at 3 bits and
    // from the fifth code on at 4: seven pixels for a picture of six, so only the start of the
    // last string counts.
    const std::vector<std::pair<int, int>> codes{{4, 3}, {2, 3}, {1, 3}, {6, 3}, {8, 4}, {5, 4}};
    Bytes lzw;
    std::uint32_t puffer = 0;
    int bits = 0;
    for (const auto& [c, breite] : codes) {
        puffer |= static_cast<std::uint32_t>(c) << bits;
        bits += breite;
        while (bits >= 8) lzw.push_back(static_cast<std::uint8_t>(puffer)), puffer >>= 8, bits -= 8;
    }
    if (bits > 0) lzw.push_back(static_cast<std::uint8_t>(puffer));
    Bytes g = Kopf(3, 2);
    Haenge(g, {0x2C, 0, 0, 0, 0, 3, 0, 2, 0, 0, 2, static_cast<std::uint8_t>(lzw.size())});
    Haenge(g, lzw);
    Haenge(g, {0, 0x3B});
    const Bytes gruen{0, 255, 0, 255}, rot{255, 0, 0, 255};
    Bytes erwartet;
    // Six pixels, green and red in turn; the seventh is dropped.
    for (int i = 0; i < 3; ++i) Haenge(erwartet, gruen), Haenge(erwartet, rot);
    EXPECT_EQ(GifDecoder::Decode(g).Rgba(), erwartet);
}
