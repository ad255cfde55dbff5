/*
 * Checks the inverse channel transforms of JPEG XL modular images on channels small enough to work
 * out by hand: reversible colour, Squeeze and palette. The transforms change the channels they are
 * given, so several checks continue from the result of the step before. The last test also runs
 * MetaApply, which turns the channel list into the layout a transform leaves behind, and then
 * undoes it through UndoAll or InvSqueeze. Bad input must end in UngueltigeDaten, and the exact
 * message is compared.
 */
#include "bilder/jpegxl/JpegXlModularTransforms.h"

#include <gtest/gtest.h>

#include "Bildbau.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using orvane::attrappen::Meldung;
using orvane::plattform::UngueltigeDaten;

namespace {

// The move replaces the buffer the constructor sized, and nothing here compares the lengths, so
// werte must hold w · h values, row by row.
JpegXlModularChannel Kanal(std::int64_t w, std::int64_t h, std::vector<std::int32_t> werte, std::int32_t hs = 0) {
    JpegXlModularChannel k(w, h, hs, 0);
    k.Data() = std::move(werte);
    return k;
}

}  // namespace

TEST(JpegXlModularTransformsTest, KanalmasseWerdenVorDemAnlegenGeprueft) {
    // The product is 2^30 + 32768 samples, over 4 GB as 32-bit values, so the refusal has to come
    // before the buffer is made.
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { JpegXlModularChannel(32768, 32769, 0, 0); }),
              "JPEG XL: unbrauchbare Kanalmasse.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { JpegXlModularChannel(-1, 1, 0, 0); }), "JPEG XL: unbrauchbare Kanalmasse.");
    // A side of zero is valid and gives an empty buffer; the Squeeze test needs such a channel as
    // the residual of a one-wide channel.
    EXPECT_EQ(JpegXlModularChannel(0, 5, 0, 0).Data().size(), 0u);
}

TEST(JpegXlModularTransformsTest, UmkehrbareFarbtransformation) {
    std::vector<JpegXlModularChannel> k;
    k.push_back(Kanal(1, 1, {10}));
    k.push_back(Kanal(1, 1, {4}));
    k.push_back(Kanal(1, 1, {2}));
    JpegXlModularTransforms::InvRct(k, 0, 0, 6);
    // Type 6 on (10, 4, 2): the base is 10 - (2 >> 1) = 9, the second sample 9 + 2 = 11, the third
    // 9 - (4 >> 1) = 7 and the first 7 + 4 = 11.
    EXPECT_EQ(k[0].Data()[0], 11);
    EXPECT_EQ(k[1].Data()[0], 11);
    EXPECT_EQ(k[2].Data()[0], 7);

    // Type 7 only moves the channels: first -> first + 1, first + 1 -> first + 2, first + 2 -> first.
    JpegXlModularTransforms::InvRct(k, 0, 0, 7);
    EXPECT_EQ(k[0].Data()[0], 7);
    EXPECT_EQ(k[1].Data()[0], 11);
    EXPECT_EQ(k[2].Data()[0], 11);
    // Variant 1 adds the first channel to the third; variant 2 to the second.
    JpegXlModularTransforms::InvRct(k, 0, 0, 1);
    // The channels still hold 7, 11, 11 from the move, so the third becomes 11 + 7 = 18; variant 2
    // then does the same to the second.
    EXPECT_EQ(k[2].Data()[0], 18);
    JpegXlModularTransforms::InvRct(k, 0, 0, 2);
    EXPECT_EQ(k[1].Data()[0], 18);

    // With a fourth channel of another size, a start at 1 takes in unequal sizes and a start at 2
    // runs past the end. The second argument counts the meta channels, so 1 with a start at 0
    // straddles the border between them and the image.
    k.push_back(Kanal(2, 1, {0, 0}));
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlModularTransforms::InvRct(k, 0, 1, 6); }),
              "JPEG XL: eine Transformation verlangt gleich grosse Kanaele.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlModularTransforms::InvRct(k, 0, 2, 6); }),
              "JPEG XL: eine Transformation nennt Kanaele ausserhalb des Bildes.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlModularTransforms::InvRct(k, 1, 0, 6); }),
              "JPEG XL: eine Transformation mischt Hilfs- und Bildkanaele.");
}

TEST(JpegXlModularTransformsTest, SqueezeUmkehrung) {
    // Average 5 with residual 2 on a flat neighbourhood: 6 and 4.
    JpegXlModularChannel a = Kanal(1, 1, {5}, 1);
    JpegXlModularTransforms::InvSqueezeH(a, Kanal(1, 1, {2}));
    // The tendency is 0 here, so the difference is the residual 2: the first sample is 5 + 2 / 2 =
    // 6 and the second 6 - 2 = 4.
    EXPECT_EQ(a.Data(), (std::vector<std::int32_t>{6, 4}));
    EXPECT_EQ(a.HShift, 0);
    // Three wide: the odd last sample is the last average.
    JpegXlModularChannel b = Kanal(2, 1, {5, 9}, 1);
    JpegXlModularTransforms::InvSqueezeH(b, Kanal(1, 1, {0}));
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Data()[2], 9);
    JpegXlModularChannel c = Kanal(1, 2, {5, 9});
    JpegXlModularTransforms::InvSqueezeV(c, Kanal(1, 1, {2}));
    EXPECT_EQ(c.Height(), 3);
    EXPECT_EQ(c.Data()[2], 9);
    // A width-1 channel's residual is empty: only the shift goes back.
    JpegXlModularChannel d = Kanal(1, 1, {3}, 1);
    JpegXlModularTransforms::InvSqueezeH(d, JpegXlModularChannel(0, 1, 1, 0));
    EXPECT_EQ(d.Width(), 1);
    EXPECT_EQ(d.HShift, 0);
    EXPECT_EQ(Meldung<UngueltigeDaten>([] {
                  JpegXlModularChannel e = Kanal(1, 1, {3});
                  // The residual may be as wide as the averages or one narrower, so two residuals
                  // for one average are refused.
                  JpegXlModularTransforms::InvSqueezeH(e, Kanal(2, 1, {0, 0}));
              }),
              "JPEG XL: unbrauchbare Squeeze-Masse.");

    EXPECT_EQ(JpegXlModularTransforms::SanfteTendenz(5, 5, 5), 0);
    EXPECT_EQ(JpegXlModularTransforms::SanfteTendenz(10, 6, 0), 3);   // (40 - 6 + 6) / 12
    EXPECT_EQ(JpegXlModularTransforms::SanfteTendenz(10, 10, 0), 1);  // 3, capped at 2 (B - a) + 1
    // Rising values mirror the falling case: (0 - 30 - 6 - 6) / 12 truncates to -3.
    EXPECT_EQ(JpegXlModularTransforms::SanfteTendenz(0, 6, 10), -3);
    // 9 lies above both neighbours, and without a monotone run the tendency is 0.
    EXPECT_EQ(JpegXlModularTransforms::SanfteTendenz(0, 9, 3), 0);
}

TEST(JpegXlModularTransformsTest, Farbtabelleneintraege) {
    const JpegXlModularChannel palette(10, 3, -1, -1);
    // Indices from the colour count on need no table entry. The first 64 form a 4 × 4 × 4 cube
    // with levels c · 255 / 4 + 32, so index 10 gives 32.
    EXPECT_EQ(JpegXlModularTransforms::Palettenwert(palette, 10, 0, 10, 8), 32);
    EXPECT_EQ(JpegXlModularTransforms::Palettenwert(palette, 10, 2, 10, 8), 32);
    EXPECT_EQ(JpegXlModularTransforms::Palettenwert(palette, 74, 1, 10, 8), 0);
    // Index 75 is 65 past the colour count, entry 1 of the 5 × 5 × 5 cube that follows the first
    // 64: 1 · 255 / 4 = 63.
    EXPECT_EQ(JpegXlModularTransforms::Palettenwert(palette, 75, 0, 10, 8), 63);
    for (std::int64_t c = 0; c < 3; ++c) {
        EXPECT_EQ(JpegXlModularTransforms::Palettenwert(palette, -1, c, 10, 8), 0);
        // Negative indices name built-in deltas, in pairs of opposite sign after the zero at -1.
        // Above 8 bits they scale by 2^(depth - 8), so 4 becomes 16 at 10 bits.
        EXPECT_EQ(JpegXlModularTransforms::Palettenwert(palette, -2, c, 10, 8), 4);
        EXPECT_EQ(JpegXlModularTransforms::Palettenwert(palette, -3, c, 10, 8), -4);
        EXPECT_EQ(JpegXlModularTransforms::Palettenwert(palette, -2, c, 10, 10), 16);
    }
    EXPECT_EQ(JpegXlModularTransforms::Palettenwert(palette, -2, 3, 10, 8), 0);
    // The colour count says 20 but the table is 10 wide: column 5 can be read, while 15 counts as
    // a table entry and has no column.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlModularTransforms::Palettenwert(palette, 5, 0, 20, 8); }),
              "(kein Fehler)");
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlModularTransforms::Palettenwert(palette, 15, 0, 20, 8); }),
              "JPEG XL: unbrauchbare Farbtabellen-Angaben.");
}

TEST(JpegXlModularTransformsTest, FarbtabelleUndStandardSqueeze) {
    // One channel through a 4-colour palette: indices above the palette clamp to its last entry.
    JpegXlModularImage bild;
    bild.Channels.push_back(Kanal(3, 1, {0, 7, 2}));
    JpegXlTransform t{.Kind = 1, .First = 0, .Count = 1, .Colours = 4, .Steps = {}};
    JpegXlModularTransforms::MetaApply(bild, t);
    ASSERT_EQ(bild.Channels.size(), 2u);
    EXPECT_EQ(bild.MetaChannels, 1);
    bild.Channels[0].Data() = {10, 20, 30, 40};
    bild.Channels[1].Data() = {0, 7, 2};
    // UndoAll works from the image's own list, and MetaApply was handed t separately, so t is
    // entered here.
    bild.Transforms = {t};
    JpegXlModularTransforms::UndoAll(bild, JpegXlWeightedHeader{});
    ASSERT_EQ(bild.Channels.size(), 1u);
    EXPECT_EQ(bild.Channels[0].Data(), (std::vector<std::int32_t>{10, 40, 30}));
    EXPECT_EQ(bild.MetaChannels, 0);
    // An empty single-channel palette cannot clamp: bad data, not a crash.
    JpegXlModularImage leer;
    leer.Channels.push_back(JpegXlModularChannel(0, 1, -1, -1));
    leer.Channels.push_back(Kanal(1, 1, {3}));
    leer.MetaChannels = 1;
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] {
                  JpegXlModularTransforms::InvPalette(leer, JpegXlTransform{.Kind = 1, .Count = 1, .Colours = 0, .Steps = {}}, {});
              }),
              "JPEG XL: unbrauchbare Farbtabellen-Angaben.");

    JpegXlModularImage drei;
    for (int i = 0; i < 3; ++i) drei.Channels.emplace_back(20, 10, 0, 0);
    const std::vector<JpegXlSqueezeParams> schritte = JpegXlModularTransforms::StandardSqueeze(drei);
    // Two steps halve the chroma channels first. Then all three shrink until neither side exceeds
    // 8: width 20 to 10, height 10 to 5, width 10 to 5.
    ASSERT_EQ(schritte.size(), 5u);
    EXPECT_TRUE(schritte[0].Horizontal && !schritte[0].InPlace && schritte[0].First == 1 && schritte[0].Count == 2);
    EXPECT_TRUE(!schritte[1].Horizontal && !schritte[1].InPlace);
    EXPECT_TRUE(schritte[2].Horizontal && schritte[2].InPlace && schritte[2].Count == 3);
    EXPECT_TRUE(!schritte[3].Horizontal && schritte[3].InPlace);
    EXPECT_TRUE(schritte[4].Horizontal && schritte[4].InPlace);
    // Squeezing and unsqueezing restores the channel list.
    for (JpegXlModularChannel& k : drei.Channels)
        for (std::size_t i = 0; i < k.Data().size(); ++i) k.Data()[i] = static_cast<std::int32_t>(i % 7);
    JpegXlTransform s{.Kind = 2, .Steps = {}};
    JpegXlModularTransforms::MetaApply(drei, s);
    EXPECT_GT(drei.Channels.size(), 3u);
    // The same s must go to both calls, since its step list started empty and the inverse has to
    // undo the steps MetaApply used. What is compared afterwards is the channel count and the
    // first channel's size, not the samples.
    JpegXlModularTransforms::InvSqueeze(drei, s);
    ASSERT_EQ(drei.Channels.size(), 3u);
    EXPECT_EQ(drei.Channels[0].Width(), 20);
    EXPECT_EQ(drei.Channels[0].Height(), 10);
}
