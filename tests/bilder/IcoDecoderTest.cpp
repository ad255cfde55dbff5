/*
 * Checks the decoding of icons, cursors and animated cursors on files assembled in memory. The
 * small builders nest: a bitmap or PNG goes into an icon file, and that file in turn becomes a
 * frame block inside a RIFF container. Damaged entries or frames are expected to drop out as long
 * as a usable one remains, and an error is expected only when nothing is left. The animation test
 * therefore also checks how rates and sequence numbers behave once a frame has dropped out.
 */
#include "bilder/IcoDecoder.h"

#include <gtest/gtest.h>

#include "Bildbau.h"
#include "Symbolbau.h"
#include "bilder/AniDecoder.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::plattform::UngueltigeDaten;

TEST(IcoDecoderTest, MaskeHotspotUndGroesstesBild) {
    // 4-bit 16 × 16: the first mask byte 0x80 hides the bottom-left pixel.
    Bytes maske(4 * 16, 0);
    maske[0] = 0x80;
    // The sizes follow from 4 bits per pixel: 16 palette entries of 4 bytes, rows of 8 bytes, and
    // mask rows of 2 bytes padded to 4.
    const Bytes klein = Dib(16, 16, 4, Bytes(64, 0), Bytes(8 * 16, 0), maske);
    const Bytes gross = Png(32, 32, 8, 0, [] {
        Bytes z;
        // Each PNG row starts with filter byte 0, followed by 32 grey samples.
        for (int y = 0; y < 32; ++y) z.push_back(0), z.insert(z.end(), 32, 99);
        return z;
    }());
    const Bytes datei = Ico(2, {{{5, 7}, klein}, {{1, 2}, gross}});
    const auto alle = IcoDecoder::DecodeAll(datei);
    ASSERT_EQ(alle.size(), 2u);
    EXPECT_EQ(alle[0].HotspotX, 5);
    EXPECT_EQ(alle[0].HotspotY, 7);
    // Bitmap rows are stored bottom-up, so the first mask row belongs to image row 15. Its top bit
    // hides column 0, while column 1 stays opaque.
    EXPECT_EQ(alle[0].Image->Rgba()[15 * 16 * 4 + 3], 0);
    EXPECT_EQ(alle[0].Image->Rgba()[15 * 16 * 4 + 7], 255);
    EXPECT_EQ(IcoDecoder::Decode(datei).Width(), 32);
    // A cut-off mask leaves the image opaque.
    const Bytes ohneMaske = Dib(16, 16, 4, Bytes(64, 0), Bytes(8 * 16, 0), {});
    EXPECT_EQ(IcoDecoder::Decode(Ico(1, {{{0, 0}, ohneMaske}})).Rgba()[15 * 16 * 4 + 3], 255);
}

TEST(IcoDecoderTest, ZweiunddreissigBitAlphaOderMaske) {
    // Real alpha wins over the mask; all-zero alpha falls back to the mask.
    const RgbaImage mitAlpha = IcoDecoder::Decode(Ico(1, {{{0, 0}, Dib32(200)}}));
    // Pixel 2 is the one the mask hides, as the second half shows, so finding 200 here proves that
    // the mask was not applied.
    EXPECT_EQ(mitAlpha.Rgba()[2 * 4 + 3], 200);
    const RgbaImage ohneAlpha = IcoDecoder::Decode(Ico(1, {{{0, 0}, Dib32(0)}}));
    std::vector<int> alpha;
    for (int i = 0; i < 4; ++i) alpha.push_back(ohneAlpha.Rgba()[i * 4 + 3]);
    EXPECT_EQ(alpha, (std::vector<int>{255, 255, 0, 255}));
}

TEST(IcoDecoderTest, BeschaedigteEintraegeFallenWeg) {
    const Bytes gut = Dib32(255);
    // PNG defines no colour type 5, so this entry fails while its neighbour survives.
    const Bytes farbtyp5 = Png(1, 1, 8, 5, {0, 0});
    EXPECT_EQ(IcoDecoder::DecodeAll(Ico(1, {{{0, 0}, farbtyp5}, {{0, 0}, gut}})).size(), 1u);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { IcoDecoder::Decode(Ico(1, {{{0, 0}, gut}}, 100000)); }),
              "ICO: kein brauchbares Bild enthalten.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { IcoDecoder::Decode(Bytes{0, 0, 3, 0, 1, 0}); }),
              "Kein ICO/CUR: der Dateikopf passt nicht.");
    // The header promises one image, but the data ends before its directory entry.
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { IcoDecoder::Decode(Bytes{0, 0, 1, 0, 1, 0}); }),
              "ICO: unbrauchbare Anzahl Bilder.");
}

TEST(IcoDecoderTest, AnimierterZeiger) {
    const Bytes bild = Ico(2, {{{3, 4}, Dib32(255)}});
    const Bytes kaputt = Ico(1, {{{0, 0}, Bytes(20, 1)}});
    Bytes anih(36, 0);
    anih[28] = 6;  // default rate
    Bytes liste{'f', 'r', 'a', 'm'};
    Haenge(liste, Block("icon", bild));
    Haenge(liste, Block("icon", kaputt));
    Haenge(liste, Block("icon", bild));
    const Bytes ani = Riff({Block("anih", anih), Block("rate", Zahlen({10, 20, 30})), Block("seq ", Zahlen({2, 9, -1, 0})),
                            Block("LIST", liste)});
    const AniCursor c = AniDecoder::Decode(ani);
    ASSERT_EQ(c.Frames->size(), 2u);
    // Rates belong to the frame's position in the file. The broken second frame takes its 20 with
    // it, leaving 10 and 30.
    EXPECT_EQ(c.Frames->at(0).DisplayJiffies, 10);
    EXPECT_EQ(c.Frames->at(1).DisplayJiffies, 30);
    EXPECT_EQ(c.Frames->at(0).HotspotX, 3);
    EXPECT_EQ(c.Frames->at(0).HotspotY, 4);
    EXPECT_EQ(*c.Sequence, (std::vector<std::int32_t>{0}));  // 2 is out of range with two frames left
    EXPECT_EQ(c.Width, 2);  // anih width 0 takes the first frame's

    // Three good frames: the sequence 2, 9, -1, 0 keeps 2 and 0; without rate the default.
    Bytes drei{'f', 'r', 'a', 'm'};
    for (int i = 0; i < 3; ++i) Haenge(drei, Block("icon", bild));
    const AniCursor d = AniDecoder::Decode(Riff({Block("anih", anih), Block("seq ", Zahlen({2, 9, -1, 0})), Block("LIST", drei)}));
    EXPECT_EQ(*d.Sequence, (std::vector<std::int32_t>{2, 0}));
    EXPECT_EQ(d.Frames->at(2).DisplayJiffies, 6);
    // An icon at top level counts; a RIFF size of 0 sees nothing.
    EXPECT_EQ(AniDecoder::Decode(Riff({Block("icon", bild)})).Sequence->size(), 1u);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { AniDecoder::Decode(Riff({Block("icon", bild)}, 0)); }),
              "Animierter Zeiger ohne brauchbare Einzelbilder.");
    // A frame block is found here but cannot be read, which is reported differently from finding
    // no frame at all.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { AniDecoder::Decode(Riff({Block("icon", kaputt)})); }),
              "Animierter Zeiger: kein Einzelbild liess sich lesen.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { AniDecoder::Decode(Bytes(20, 0)); }), "Kein animierter Zeiger: RIFF/ACON fehlt.");
}
