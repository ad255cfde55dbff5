// The stream layer and the frame header, on hand-made headers and on the encoders' files.

#include <gtest/gtest.h>

#include "Av1Bits.h"
#include "Bildbau.h"
#include "bilder/av1/Av1BitReader.h"
#include "bilder/av1/Av1Configuration.h"
#include "bilder/av1/Av1FrameHeader.h"
#include "bilder/av1/Av1Obu.h"
#include "bilder/av1/Av1SequenceHeader.h"
#include "bilder/av1/Av1TileGroup.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::av1;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::NichtUnterstuetzt;
using orvane::plattform::UngueltigeDaten;

namespace {

// What the header tests need from one file. Nutzlast is the whole payload of the Frame OBU: the
// header bits first, then the tile data from the next byte boundary on.
struct Strom {
    Av1SequenceHeader Sequenz;
    Av1FrameHeader Rahmen;
    Bytes Nutzlast;
};

// Parses the first sequence header and frame that TryFind reports. A missing one throws, which
// gtest records as a failure of the calling test.
Strom LiesStrom(const std::string& name) {
    const Bytes datei = Lies(Fixtur("av1", name + ".obu"));
    Strom s;
    const auto seq = Av1Obu::TryFind(datei, Av1ObuType::SequenceHeader);
    const auto rahmen = Av1Obu::TryFind(datei, Av1ObuType::Frame);
    if (!seq || !rahmen) throw std::runtime_error("kein Rahmen in " + name);
    // The sequence header has to be parsed before the frame header, whose syntax depends on it.
    s.Sequenz = Av1SequenceHeader::Parse(orvane::plattform::ByteSicht(datei).subspan(
        static_cast<std::size_t>(seq->PayloadOffset), static_cast<std::size_t>(seq->PayloadLength)));
    // Copied out, since datei ends with this function while the caller goes on to split the tiles.
    s.Nutzlast.assign(datei.begin() + static_cast<std::ptrdiff_t>(rahmen->PayloadOffset),
                      datei.begin() + static_cast<std::ptrdiff_t>(rahmen->PayloadOffset + rahmen->PayloadLength));
    s.Rahmen = Av1FrameHeader::Parse(s.Nutzlast, &s.Sequenz);
    return s;
}

}  // namespace

TEST(Av1StreamTest, BitReaderFieldsAndErrors) {
    const Bytes daten = {0b11010000, 0x00, 0x00, 0x00, 0x01};
    Av1BitReader r(daten);
    EXPECT_EQ(r.Read(1), 1u);
    EXPECT_EQ(r.ReadSigned(3), -3);  // 101
    // A refused request must not move the reader: 1 + 3 + 36 bits use up the 40 exactly, and the
    // Skip(36) that follows would fail if this call had consumed anything.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { r.Read(33); }), "AV1: 33 Bits sind keine gueltige Leseanforderung.");
    r.Skip(36);
    // Reading nothing is allowed even at the very end.
    EXPECT_EQ(r.Read(0), 0u);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { r.Read(1); }), "AV1: Lesen ueber das Ende des Bitstroms hinaus.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { r.Skip(1); }), "AV1: Ueberspringen ueber das Ende des Bitstroms hinaus.");
    // A negative skip is refused with the same message, so the reader cannot be moved backwards
    // this way.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { r.Skip(-1); }), "AV1: Ueberspringen ueber das Ende des Bitstroms hinaus.");

    // uvlc: 32 zeros stop the count; a leading one is 0; 00101 is 3 + 1.
    Bytes lang(5, 0);
    lang[4] = 0xFF;
    Av1BitReader u(lang);
    EXPECT_EQ(u.ReadUvlc(), 4294967295u);
    // The value saturates at 2^32 - 1 and the one bit after the zeros stays unread. It is the
    // leading one of the next code, which therefore reads as 0.
    EXPECT_EQ(u.Position(), 32);
    EXPECT_EQ(u.ReadUvlc(), 0u);
    const Bytes kurz = {0b00101000};
    Av1BitReader k(kurz);
    EXPECT_EQ(k.ReadUvlc(), 4u);
}

TEST(Av1StreamTest, NonSymmetricCodes) {
    const Bytes nullen = {0x00};
    Av1BitReader a(nullen);
    EXPECT_EQ(a.ReadNonSymmetric(0), 0u);
    EXPECT_EQ(a.ReadNonSymmetric(1), 0u);
    // With 0 or 1 possible values there is nothing to tell apart, so no bit may be consumed.
    EXPECT_EQ(a.Position(), 0);
    // ns(5): w = 3, m = 3; 2-bit values 0..2 stand, 3 takes one more bit.
    const std::vector<std::pair<std::uint8_t, std::pair<std::uint32_t, int>>> faelle = {
        {0b00000000, {0, 2}}, {0b10000000, {2, 2}}, {0b11000000, {3, 3}}, {0b11100000, {4, 3}}};
    // The bits 111: the first two give 3, which is not below m, so a third is read and the value
    // is 2 * 3 - 3 + 1 = 4. The position check catches a reader that takes the extra bit for the
    // short codes as well.
    for (auto [byte, erwartet] : faelle) {
        const Bytes d = {byte};
        Av1BitReader r(d);
        EXPECT_EQ(r.ReadNonSymmetric(5), erwartet.first);
        EXPECT_EQ(r.Position(), erwartet.second);
    }
}

TEST(Av1StreamTest, ObuScanKeepsWhatWasFoundBeforeABreak) {
    // A temporal delimiter of two bytes comes first, so the sequence header starts at byte 2, its
    // size byte is at 3 and its payload at 4.
    Bytes strom = Obu(2, {});
    Haenge(strom, Obu(1, {1, 2, 3}));
    Bytes mitBruch = strom;
    // AV1 limits a leb128 to eight bytes. The ninth makes the size unreadable, and the scan has to
    // end there with the two OBUs already found.
    Haenge(mitBruch, {0x32, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01});  // 9-byte leb128
    auto obus = Av1Obu::Enumerate(mitBruch);
    ASSERT_EQ(obus.size(), 2u);
    EXPECT_EQ(obus[1], (Av1ObuInfo{Av1ObuType::SequenceHeader, 0, 0, 4, 3}));

    Bytes verboten = strom;
    Haenge(verboten, Obu(6, {9}));
    // The last OBU is header, size and one payload byte, so the third byte from the end is its
    // header; 0x80 sets the forbidden bit.
    verboten[verboten.size() - 3] |= 0x80;
    EXPECT_EQ(Av1Obu::Enumerate(verboten).size(), 2u);

    // Extension byte and an OBU without a size field, which takes the rest.
    Bytes erweitert = {0x34, 0xA8, 7, 7, 7};
    // 0x34 is type 6 with the extension flag and no size flag. 0xA8 splits into 101, 01 and 000:
    // temporal layer 5, spatial layer 1 and reserved bits. The payload starts at byte 2.
    obus = Av1Obu::Enumerate(erweitert);
    ASSERT_EQ(obus.size(), 1u);
    EXPECT_EQ(obus[0], (Av1ObuInfo{Av1ObuType::Frame, 5, 1, 2, 3}));
    EXPECT_FALSE(Av1Obu::TryFind(erweitert, Av1ObuType::TileGroup).has_value());

    // A sequence header that announces 5 bytes with 2 left. It is dropped as a whole instead of
    // being reported with a shortened payload.
    Bytes zuLang = {0x0A, 0x05, 1, 2};
    EXPECT_TRUE(Av1Obu::Enumerate(zuLang).empty());
}

TEST(Av1StreamTest, SequenceHeaderFieldsAndRefusals) {
    const auto s = Av1SequenceHeader::Parse(Sequenzkopf(1920, 1080));
    EXPECT_TRUE(s.ReducedStillPictureHeader);
    EXPECT_EQ(s.MaxFrameWidth, 1920);
    EXPECT_EQ(s.MaxFrameHeight, 1080);
    // The reduced header does not code this field; 2 is the standard's value for leaving the
    // choice to the frame header.
    EXPECT_EQ(s.ForceScreenContentTools, 2);
    EXPECT_EQ(s.ChromaFormatName(), "4:2:0");
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { Av1SequenceHeader::Parse(Sequenzkopf(8, 8, true, 3)); }),
              "AV1: Profil 3 ist nicht vorgesehen.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { Av1SequenceHeader::Parse(Bytes{0x00}); }),
              "AV1: Lesen ueber das Ende des Bitstroms hinaus.");

    // Colour description 1/13/0 (sRGB, identity): full range 4:4:4 without a range bit.
    Av1Bits b;
    // Profile 1, still picture, reduced header, level 0, then 4-bit fields holding 15 for width
    // and height, which means 16 x 16.
    b.Put(1, 3).Put(1, 1).Put(1, 1).Put(0, 5).Put(3, 4).Put(3, 4).Put(15, 4).Put(15, 4);
    // Profile 1 has no monochrome bit, so the colour description flag follows the bit depth flag
    // directly. The last two ones are the separate chroma quantizer flag and the film grain flag;
    // reading a range bit before them would shift both.
    b.Put(0, 3).Put(0, 3).Put(0, 1).Put(1, 1).Put(1, 8).Put(13, 8).Put(0, 8).Put(1, 1).Put(1, 1);
    const auto rgb = Av1SequenceHeader::Parse(b.Bytes());
    EXPECT_TRUE(rgb.FullRangeColor);
    EXPECT_EQ(rgb.ChromaFormatName(), "4:4:4");
    EXPECT_TRUE(rgb.SeparateUvDeltaQ);
    EXPECT_TRUE(rgb.FilmGrainParamsPresent);
}

TEST(Av1StreamTest, Av1ConfigurationRecord) {
    // 0x81 is marker 1 and version 1. 0x45 splits into 010 and 00101, profile 2 and level 5. 0x6E
    // is 0, 1, 1, 0, 1, 1, 10: tier 0, high bit depth, twelve bit, not monochrome, both
    // subsamplings, sample position 2.
    const Bytes vier = {0x81, 0x45, 0x6E, 0x00};
    const auto c = Av1Configuration::Parse(vier);
    EXPECT_EQ(c.Profile, 2);
    EXPECT_EQ(c.LevelIndex, 5);
    EXPECT_EQ(c.Tier, 0);
    EXPECT_EQ(c.BitDepth, 12);
    EXPECT_FALSE(c.Monochrome);
    EXPECT_EQ(c.SubsamplingX, 1);
    EXPECT_EQ(c.SubsamplingY, 1);
    EXPECT_EQ(c.ChromaSamplePosition, 2);
    ASSERT_TRUE(c.ConfigObus);
    // A record that ends after its four fixed bytes has an empty OBU list, not an absent one.
    EXPECT_TRUE(c.ConfigObus->empty());
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { Av1Configuration::Parse(Bytes{0x01, 0, 0, 0}); }),
              "AV1: unbekannte av1C-Fassung (Marke 0, Version 1).");
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { Av1Configuration::Parse(Bytes{0x81, 0, 0}); }), "AV1: die av1C-Box ist zu kurz.");
}

TEST(Av1StreamTest, TileGroupSplitting) {
    // Four tiles, 4-byte sizes, no start/end flag: data from byte 1, the last tile takes the rest.
    Bytes g = {0x00};
    // Tile t gets t + 2 bytes behind a little-endian size field: 2, 3 and 4 bytes. With the
    // leading flag byte, the data starts at 1 + 4 = 5 for tile 0 and at 5 + 2 + 4 = 11 for tile 1.
    for (int t = 0; t < 3; ++t) {
        U32Le(g, static_cast<std::uint32_t>(t + 1));  // size - 1
        for (int i = 0; i <= t + 1; ++i) g.push_back(static_cast<std::uint8_t>(t));
    }
    Haenge(g, {9, 9, 9});
    auto tiles = Av1TileGroup::Split(g, 2, 2, 2, 4);
    ASSERT_EQ(tiles.size(), 4u);
    // The values are tile number, row, column, offset and length.
    EXPECT_EQ(tiles[0], (Av1TileData{0, 0, 0, 5, 2}));
    EXPECT_EQ(tiles[1], (Av1TileData{1, 0, 1, 11, 3}));
    EXPECT_EQ(tiles[3], (Av1TileData{3, 1, 1, static_cast<std::int64_t>(g.size()) - 3, 3}));
    // A size past the end stops the walk and keeps the tiles before it.
    Bytes kaputt(g.begin(), g.begin() + 12);
    // Byte 7 is the low byte of tile 1's size field. 0xFF announces 256 bytes while a single one
    // is left, so tile 0 alone remains.
    kaputt[7] = 0xFF;
    EXPECT_EQ(Av1TileGroup::Split(kaputt, 2, 2, 2, 4).size(), 1u);
    EXPECT_TRUE(Av1TileGroup::Split(g, 0, 2, 2, 4).empty());
    // A size field of five bytes is not accepted and yields an empty list rather than an
    // exception.
    EXPECT_TRUE(Av1TileGroup::Split(g, 2, 2, 2, 5).size() == 0u);
    // With the flag: tg_start 1, tg_end 2 in 2 bits each.
    Bytes mit = {0b10110000, 0x00, 5, 6};
    // Bits 1, 01, 10 and padding. Tile 1 has the size byte 0 and so one byte at offset 2; tile 2
    // ends the group, has no size field and takes the byte at offset 3. Tile numbers still count
    // over the whole frame.
    tiles = Av1TileGroup::Split(mit, 2, 2, 2, 1);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0], (Av1TileData{1, 0, 1, 2, 1}));
    EXPECT_EQ(tiles[1], (Av1TileData{2, 1, 0, 3, 1}));
    EXPECT_THROW(Av1TileGroup::Split(g, nullptr), orvane::plattform::ArgumentFehler);
}

TEST(Av1StreamTest, FrameHeaderOfAHandMadeFullHdFrame) {
    const auto s = Av1SequenceHeader::Parse(Sequenzkopf(1920, 1080));
    Av1Bits b;
    b.Put(0, 1).Put(0, 1).Put(0, 1);  // cdf update, screen content, render size
    b.Put(1, 1).Put(0, 1).Put(0, 1);  // uniform tiles, no increments
    b.Put(100, 8).Put(0, 1).Put(0, 1).Put(0, 1).Put(0, 1).Put(0, 1);  // q, deltas, qmatrix, segmentation
    b.Put(0, 1);                      // delta_q_present
    // Two luma levels, then the two chroma levels, which are coded only if a luma level is not
    // zero, then sharpness and the delta flag.
    b.Put(3, 6).Put(2, 6).Put(1, 6).Put(1, 6).Put(0, 3).Put(0, 1);  // loop filter
    b.Put(1, 1).Put(1, 1);            // tx mode select, reduced tx set
    const auto h = Av1FrameHeader::Parse(b.Bytes(), &s);
    // Sizes count in units of 4 luma samples, rounded up to whole 8 x 8 blocks: 1920 / 4 = 480 and
    // 1080 / 4 = 270.
    EXPECT_EQ(h.MiCols, 480);
    EXPECT_EQ(h.MiRows, 270);
    // The start lists hold one entry more than there are tiles; the last one is the frame's end.
    EXPECT_EQ(h.MiColStarts, (std::vector<std::int32_t>{0, 480}));
    EXPECT_EQ(h.MiRowStarts, (std::vector<std::int32_t>{0, 270}));
    // One tile needs no size field, so its width is not coded and stays 0.
    EXPECT_EQ(h.TileSizeBytes, 0);
    EXPECT_EQ(h.BaseQIdx, 100);
    EXPECT_EQ(h.LoopFilterLevel, (std::array<std::int32_t, 4>{3, 2, 1, 1}));
    EXPECT_EQ(h.TxMode, 2);
    EXPECT_TRUE(h.ReducedTxSet);
    // The tile data is located from this count, so the parser has to consume exactly the bits
    // written.
    EXPECT_EQ(h.HeaderBits, b.Bits());

    // base_q_idx 0 with no deltas is lossless: no filter bits, TxMode 0.
    Av1Bits v;
    // The same six opening flags as above, base_q_idx 0, five zero flags for the deltas, quantizer
    // matrices and segmentation, then the reduced transform set bit. A base_q_idx of 0 also leaves
    // out the delta_q_present bit.
    v.Put(0b000100, 6).Put(0, 8).Put(0, 5).Put(0, 1);
    const auto l = Av1FrameHeader::Parse(v.Bytes(), &s);
    EXPECT_TRUE(l.CodedLossless);
    EXPECT_EQ(l.TxMode, 0);
    EXPECT_EQ(l.HeaderBits, 6 + 8 + 5 + 1);

    const auto bewegt = Av1SequenceHeader::Parse(Sequenzkopf(64, 64, false));
    EXPECT_FALSE(bewegt.ReducedStillPictureHeader);
    // The empty input shows the order of the checks: the unsupported sequence must be refused
    // before the first bit is read, otherwise the end-of-stream error would come instead.
    EXPECT_EQ(Meldung<NichtUnterstuetzt>([&] { Av1FrameHeader::Parse(Bytes{}, &bewegt); }),
              "AV1: Nur der Einzelbild-Rahmenkopf (reduced_still_picture_header) ist umgesetzt; ein Bewegtbild braucht "
              "die Bezugsbild-Verwaltung, die hier fehlt.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { Av1FrameHeader::Parse(Bytes{0x00}, &s); }),
              "AV1: Lesen ueber das Ende des Bitstroms hinaus.");
    // The smallest k for which 64 << k reaches 65.
    EXPECT_EQ(Av1FrameHeader::TileLog2(64, 65), 1);
}

TEST(Av1StreamTest, FrameHeadersOfTheEncodersFiles) {
    const auto q40 = LiesStrom("aom-8-420");
    EXPECT_EQ(q40.Sequenz.BitDepth, 8);
    EXPECT_EQ(q40.Rahmen.BaseQIdx, 160);
    EXPECT_EQ(q40.Rahmen.TileCols * q40.Rahmen.TileRows, 1);

    const auto kacheln = LiesStrom("aom-kacheln");
    EXPECT_EQ(kacheln.Rahmen.TileCols, 2);
    EXPECT_EQ(kacheln.Rahmen.TileRows, 2);
    EXPECT_EQ(kacheln.Rahmen.BaseQIdx, 160);
    EXPECT_GT(kacheln.Rahmen.TileSizeBytes, 0);
    // Tiles begin on a byte boundary, so the header length is rounded up: 101 bits would give 13
    // bytes.
    const Bytes daten(kacheln.Nutzlast.begin() + (kacheln.Rahmen.HeaderBits + 7) / 8, kacheln.Nutzlast.end());
    EXPECT_EQ(Av1TileGroup::Split(daten, &kacheln.Rahmen).size(), 4u);

    const auto tief = LiesStrom("aom-12-444");
    EXPECT_EQ(tief.Sequenz.BitDepth, 12);
    EXPECT_EQ(tief.Sequenz.ChromaFormatName(), "4:4:4");
    EXPECT_EQ(LiesStrom("aom-10-422").Sequenz.ChromaFormatName(), "4:2:2");
    const auto grau = LiesStrom("aom-8-400");
    EXPECT_EQ(grau.Sequenz.ChromaFormatName(), "monochrom");
    EXPECT_FALSE(grau.Sequenz.FullRangeColor);
    EXPECT_TRUE(LiesStrom("aom-sb128").Sequenz.Use128x128Superblock);
    EXPECT_TRUE(LiesStrom("aom-verlustfrei").Rahmen.CodedLossless);
    const auto ungerade = LiesStrom("aom-ungerade");
    EXPECT_EQ(ungerade.Rahmen.FrameWidth, 37);
    // 37 columns round up to 40, which is 10 units of 4.
    EXPECT_EQ(ungerade.Rahmen.MiCols, 10);
}
