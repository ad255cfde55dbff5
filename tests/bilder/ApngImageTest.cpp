/*
 * Checks the decoding of animated PNGs on files assembled chunk by chunk in memory. The helpers
 * build the contents of the animation chunks, Chunk wraps them, and DecodeAnimation turns the
 * result into full-canvas frames whose pixels, delays and number are compared. Chunk order matters
 * in these files, since it decides whether the default image is a frame.
 */
#include "bilder/ApngImage.h"

#include <gtest/gtest.h>

#include "Bildbau.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::plattform::UngueltigeDaten;

namespace {

Bytes Fctl(std::uint32_t w, std::uint32_t h, std::uint32_t x, std::uint32_t y, int zaehler, int nenner, int dispose,
           int blend) {
    Bytes d;
    // The sequence number is 0 in every chunk built here, so these tests rely on a decoder that
    // accepts repeated numbers.
    U32Be(d, 0);
    U32Be(d, w);
    U32Be(d, h);
    U32Be(d, x);
    U32Be(d, y);
    // Both halves of the delay fraction are 16 bits, high byte first: 100 becomes 0, 100. The
    // contents come to 5 * 4 + 6 = 26 bytes.
    Haenge(d, {zaehler >> 8, zaehler & 255, nenner >> 8, nenner & 255, dispose, blend});
    return d;
}

// A play count of 0 means endless repetition.
Bytes Actl(std::uint32_t frames, std::uint32_t spiele) {
    Bytes d;
    U32Be(d, frames);
    U32Be(d, spiele);
    return d;
}

// Apart from the leading sequence number the data are the same as in an IDAT chunk.
Bytes Fdat(const Bytes& daten) {
    Bytes d;
    U32Be(d, 0);
    Haenge(d, daten);
    return d;
}

// A 1 × 1 RGBA frame stream.
Bytes Pixel(int r, int g, int b, int a) { return Zlib({0, std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a)}); }

}  // namespace

TEST(ApngImageTest, MischungUndVerzoegerung) {
    std::uint8_t ziel[4] = {0, 0, 255, 255};
    const std::uint8_t quelle[4] = {255, 0, 0, 128};
    // Half-transparent red over opaque blue: red 255 * 128 / 255 = 128, blue 255 * 127 / 255 =
    // 127, and the result stays opaque.
    ApngImage::BlendOver(quelle, ziel);
    EXPECT_EQ(Bytes(ziel, ziel + 4), (Bytes{128, 0, 127, 255}));
    EXPECT_EQ(ApngImage::DelayMs(1, 3), 333);
    // A denominator of 0 counts as 100, so 1/0 is a hundredth of a second, 10 ms.
    EXPECT_EQ(ApngImage::DelayMs(1, 0), 10);
    EXPECT_EQ(ApngImage::DelayMs(0, 0), 0);
}

TEST(ApngImageTest, StandardbildAusMehrerenIdat) {
    // The default image is the first frame and its data span two IDAT chunks.
    const Bytes z = Zlib({0, 1, 2, 3, 255, 4, 5, 6, 255});
    Bytes png = PngSignatur();
    Chunk(png, "IHDR", Ihdr(2, 1, 8, 6));
    Chunk(png, "acTL", Actl(2, 3));
    Chunk(png, "fcTL", Fctl(2, 1, 0, 0, 1, 3, 0, 0));
    // The cut falls inside the zlib stream, so the two parts can be inflated only after they are
    // joined.
    Chunk(png, "IDAT", Bytes(z.begin(), z.begin() + 4));
    Chunk(png, "IDAT", Bytes(z.begin() + 4, z.end()));
    Chunk(png, "fcTL", Fctl(1, 1, 1, 0, 5, 100, 0, 1));
    Chunk(png, "fdAT", Fdat(Pixel(255, 0, 0, 128)));
    Chunk(png, "IEND", {});
    EXPECT_TRUE(ApngImage::IsAnimated(png));
    const ApngAnimation a = ApngImage::DecodeAnimation(png, 32'000'000);
    EXPECT_EQ(a.LoopCount, 3);
    ASSERT_EQ(a.Frames->size(), 2u);
    EXPECT_EQ(a.Frames->at(0).Image->Rgba(), (Bytes{1, 2, 3, 255, 4, 5, 6, 255}));
    EXPECT_EQ(a.Frames->at(0).DelayMilliseconds, 333);
    // The second frame covers only the right pixel and the left one is kept. Its red is (255 * 128
    // + 4 * 127) / 255 = 129.99, which must be rounded to 130 and not cut to 129.
    EXPECT_EQ(a.Frames->at(1).Image->Rgba(), (Bytes{1, 2, 3, 255, 130, 2, 3, 255}));
    EXPECT_EQ(a.Frames->at(1).DelayMilliseconds, 50);
}

TEST(ApngImageTest, EntsorgenUndStandardbildAusserhalb) {
    // The default image stands before the first fcTL and is not a frame; dispose previous on
    // the first frame goes back to the empty canvas.
    Bytes png = PngSignatur();
    Chunk(png, "IHDR", Ihdr(1, 1, 8, 6));
    Chunk(png, "acTL", Actl(2, 0));
    Chunk(png, "IDAT", Pixel(9, 9, 9, 255));
    Chunk(png, "fcTL", Fctl(1, 1, 0, 0, 0, 0, 2, 0));
    Chunk(png, "fdAT", Fdat(Pixel(1, 2, 3, 255)));
    // A frame of size 0 × 0 still has to be counted. Its pixel has alpha 0 and is blended over, so
    // the canvas stays as the disposal of the first frame left it.
    Chunk(png, "fcTL", Fctl(0, 0, 0, 0, 0, 0, 0, 1));
    Chunk(png, "fdAT", Fdat(Pixel(4, 5, 6, 0)));
    const ApngAnimation a = ApngImage::DecodeAnimation(png, 32'000'000);
    ASSERT_EQ(a.Frames->size(), 2u);
    EXPECT_EQ(a.Frames->at(0).Image->Rgba(), (Bytes{1, 2, 3, 255}));
    EXPECT_EQ(a.Frames->at(1).Image->Rgba(), (Bytes{0, 0, 0, 0}));
}

TEST(ApngImageTest, OhneAnimationEinBild) {
    // The image data are a filter byte 0 and one grey value.
    const Bytes png = Png(1, 1, 8, 0, {0, 77});
    EXPECT_FALSE(ApngImage::IsAnimated(png));
    const ApngAnimation a = ApngImage::DecodeAnimation(png, 32'000'000);
    ASSERT_EQ(a.Frames->size(), 1u);
    EXPECT_EQ(a.Frames->at(0).DelayMilliseconds, 0);
    EXPECT_EQ(a.LoopCount, 0);
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { ApngImage::DecodeAnimation(Bytes{1, 2}, 1); }), "Kein PNG (Signatur fehlt).");
    // A valid signature and header without any IDAT must be refused as well.
    Bytes ohne = PngSignatur();
    Chunk(ohne, "IHDR", Ihdr(1, 1, 8, 0));
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { ApngImage::DecodeAnimation(ohne, 1); }), "PNG ohne Kopf oder ohne Bilddaten.");
}

TEST(ApngImageTest, BudgetBegrenztDieBilder) {
    Bytes png = PngSignatur();
    Chunk(png, "IHDR", Ihdr(1000, 1000, 8, 6));
    Chunk(png, "acTL", Actl(40, 0));
    // An empty stream will do, because this default image precedes the first fcTL and is not a
    // frame.
    Chunk(png, "IDAT", Zlib({}));
    for (int i = 0; i < 40; ++i) {
        Chunk(png, "fcTL", Fctl(1, 1, static_cast<std::uint32_t>(i), 0, 1, 100, 0, 0));
        Chunk(png, "fdAT", Fdat(Pixel(i, 0, 0, 255)));
    }
    // The budget counts canvas pixels, not the 1 × 1 frame areas: 32,000,000 / (1000 * 1000)
    // leaves 32 of the 40 frames, and the rest are dropped without an error. Even a budget of 0
    // yields the first frame.
    EXPECT_EQ(ApngImage::DecodeAnimation(png, 32'000'000).Frames->size(), 32u);
    EXPECT_EQ(ApngImage::DecodeAnimation(png, 0).Frames->size(), 1u);
}
