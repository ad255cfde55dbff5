// The syntax walk over the encoders' files: every tile is read to its end in step with the
// data, and the refusals of the subset name their reason.

#include "bilder/av1/Av1FrameReconstructor.h"

#include <gtest/gtest.h>

#include "Av1Bits.h"
#include "Av1SymbolWriter.h"
#include "Bildbau.h"
#include "bilder/av1/Av1Obu.h"
#include "bilder/av1/Av1TileGroup.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::av1;
using namespace orvane::bilder::test;

namespace {

class Av1Walk : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(Av1Walk, EveryTileEndsInStepWithItsData) {
    const Bytes datei = Lies(Fixtur("av1", GetParam() + ".obu"));
    ASSERT_FALSE(datei.empty());
    std::string grund;
    const auto rec = Av1FrameReconstructor::Walk(datei, grund);
    ASSERT_TRUE(rec) << grund;
    ASSERT_EQ(static_cast<int>(rec->TileEnds.size()), rec->Header.TileCols * rec->Header.TileRows);
    for (const Av1TileEnd& t : rec->TileEnds) {
        EXPECT_GE(t.SymbolMaxBits, -14) << t;
        EXPECT_TRUE(t.TrailingBitsValid) << t;
        EXPECT_GT(t.Blocks, 0) << t;
    }
    EXPECT_TRUE(Av1FrameReconstructor::Run(datei).Frame);
    // The syntax alone reads the same symbols: every tile ends at the same place.
    const auto syntax = Av1FrameReconstructor::WalkSyntax(datei, grund);
    ASSERT_TRUE(syntax) << grund;
    EXPECT_EQ(syntax->TileEnds, rec->TileEnds);
}

INSTANTIATE_TEST_SUITE_P(Aom, Av1Walk,
                         ::testing::Values("aom-8-420", "aom-10-422", "aom-12-444", "aom-8-400", "aom-sb128", "aom-cdef",
                                           "aom-kacheln", "aom-verlustfrei", "aom-ungerade"));

TEST(Av1FrameReconstructorTest, EncodersOutsideTheSubsetAreRefusedWithTheirReason) {
    // The frame header's refusal is an error of its own; the decoder entry turns it into a reason.
    const Bytes svt = Lies(Fixtur("av1", "svt.obu"));
    EXPECT_EQ(orvane::attrappen::Meldung<orvane::plattform::NichtUnterstuetzt>([&] { Av1FrameReconstructor::Run(svt); }),
              "AV1: Nur der Einzelbild-Rahmenkopf (reduced_still_picture_header) ist umgesetzt; ein Bewegtbild braucht "
              "die Bezugsbild-Verwaltung, die hier fehlt.");
    EXPECT_EQ(Av1FrameReconstructor::Run(Lies(Fixtur("av1", "rav1e.obu"))).Reason,
              "AV1: Segmentierung wird nicht ausgewertet.");
}

namespace {

struct Teile {
    Bytes Sequenz;
    Bytes Rahmen;
};

Teile Zerlege(const Bytes& datei) {
    Teile t;
    for (const auto& o : Av1Obu::Enumerate(datei)) {
        const Bytes nutz(datei.begin() + static_cast<std::ptrdiff_t>(o.PayloadOffset),
                         datei.begin() + static_cast<std::ptrdiff_t>(o.PayloadOffset + o.PayloadLength));
        if (o.Type == Av1ObuType::SequenceHeader) t.Sequenz = nutz;
        if (o.Type == Av1ObuType::Frame) t.Rahmen = nutz;
    }
    return t;
}

Bytes Strom(const Bytes& sequenz, const Bytes& rahmen) {
    Bytes s = Obu(1, sequenz);
    Haenge(s, Obu(6, rahmen));
    return s;
}

}  // namespace

TEST(Av1FrameReconstructorTest, CutOrIncompleteTileDataIsRefused) {
    const Teile eins = Zerlege(Lies(Fixtur("av1", "aom-8-420.obu")));
    Bytes halb(eins.Rahmen.begin(), eins.Rahmen.end() - 60);
    EXPECT_EQ(Av1FrameReconstructor::Run(Strom(eins.Sequenz, halb)).Reason, "AV1: die Daten einer Kachel sind abgeschnitten.");

    // Four tiles, the data ending after the second: the frame is not decoded with holes.
    const Teile vier = Zerlege(Lies(Fixtur("av1", "aom-kacheln.obu")));
    const auto sequenz = Av1SequenceHeader::Parse(vier.Sequenz);
    const auto kopf = Av1FrameHeader::Parse(vier.Rahmen, &sequenz);
    const auto start = static_cast<std::size_t>((kopf.HeaderBits + 7) / 8);
    const auto tiles = Av1TileGroup::Split(orvane::plattform::ByteSicht(vier.Rahmen).subspan(start), &kopf);
    ASSERT_EQ(tiles.size(), 4u);
    const Bytes zwei(vier.Rahmen.begin(), vier.Rahmen.begin() + static_cast<std::ptrdiff_t>(start + tiles[1].Offset + tiles[1].Length));
    EXPECT_EQ(Av1FrameReconstructor::Run(Strom(vier.Sequenz, zwei)).Reason, "AV1: die Kachelgruppe liess sich nicht zerlegen.");
    const Bytes nurKopf(vier.Rahmen.begin(), vier.Rahmen.begin() + static_cast<std::ptrdiff_t>(start));
    EXPECT_EQ(Av1FrameReconstructor::Run(Strom(vier.Sequenz, nurKopf)).Reason, "AV1: die Kachelgruppe liess sich nicht zerlegen.");
}

TEST(Av1FrameReconstructorTest, StreamLevelRefusals) {
    EXPECT_EQ(Av1FrameReconstructor::Run(Bytes{}).Reason, "AV1: der Strom enthaelt keinen Sequenzkopf und keinen Rahmen.");
    const Bytes datei = Lies(Fixtur("av1", "aom-8-420.obu"));
    Bytes kaputt = Obu(1, Bytes{0xE0});
    Haenge(kaputt, datei);
    EXPECT_EQ(Av1FrameReconstructor::Run(kaputt).Reason, "AV1: der Sequenzkopf ist unbrauchbar.");
    // A later sequence header replaces an earlier one.
    Bytes zwei = Obu(1, Sequenzkopf(16, 16));
    Haenge(zwei, datei);
    std::string grund;
    ASSERT_TRUE(Av1FrameReconstructor::Walk(zwei, grund)) << grund;

    // Sizes are checked in 64 bits before anything is allocated.
    Av1Bits b;
    b.Put(0b000100, 6).Put(0, 64);
    EXPECT_EQ(Av1FrameReconstructor::Run(Strom(Sequenzkopf(8001, 8000), b.Bytes())).Reason,
              "AV1: der Rahmen ist zu gross: 8001x8000 Pixel ueberschreitet die Grenze von 64000000 Pixeln.");
}

TEST(Av1FrameReconstructorTest, LoopRestorationUnits) {
    Av1SequenceHeader s;
    s.MaxFrameWidth = s.MaxFrameHeight = 100;
    Av1FrameHeader h;
    h.FrameWidth = h.UpscaledWidth = h.FrameHeight = 100;
    h.MiCols = h.MiRows = 26;
    h.FrameRestorationType = {2, 1, 0};
    h.LoopRestorationSize = {256, 128, 128};
    Av1FrameReconstructor rec(s, h);
    // Smaller than half a unit: still one unit.
    EXPECT_EQ(rec.LrUnitRows[0], 1);
    EXPECT_EQ(rec.LrUnitCols[0], 1);

    Av1CdfContext schreib;
    Av1SymbolWriter w;
    // Set 10 has no first pass: coefficient 0 is 0, the second comes from the subexponential code.
    w.WriteSymbol(1, schreib.UseSgrprojCdf);
    w.WriteLiteral(10, 4);
    w.WriteBool(false);
    w.WriteLiteral(5, 4);
    // Chroma Wiener: the first coefficient of each pass is 0 and not read.
    w.WriteSymbol(1, schreib.UseWienerCdf);
    for (int pass = 0; pass < 2; ++pass) {
        w.WriteBool(false);
        w.WriteLiteral(0, 2);  // coefficient 1: k = 2
        w.WriteBool(false);
        w.WriteLiteral(0, 3);  // coefficient 2: k = 3
    }
    // ns(5): 0..2 take two bits, 3 and 4 three.
    w.WriteLiteral(2, 2);
    w.WriteLiteral(3, 2);
    w.WriteBool(true);
    const Bytes daten = w.Finish();
    Av1SymbolDecoder d(daten, false);
    rec.Decoder = &d;
    rec.Cdfs = std::make_unique<Av1CdfContext>();
    rec.ReadLrUnit(0, 0, 0);
    EXPECT_EQ(rec.LrType[0][0], 2);
    EXPECT_EQ(rec.LrSgrSet[0][0], 10);
    EXPECT_EQ(rec.LrSgrXqd[0][0], (std::array<std::int32_t, 2>{0, 28}));
    rec.ReadLrUnit(1, 0, 0);
    EXPECT_EQ(rec.LrType[1][0], 1);
    EXPECT_EQ(rec.LrWiener[1][0][0], 0);
    EXPECT_EQ(rec.LrWiener[1][0][3], 0);
    EXPECT_EQ(rec.ReadNonSymmetric(5), 2);
    EXPECT_EQ(rec.ReadNonSymmetric(5), 4);
    EXPECT_EQ(Av1FrameReconstructor::FloorLog2(1), 0);
    EXPECT_EQ(Av1FrameReconstructor::FloorLog2(0), 0);
}

TEST(Av1FrameReconstructorTest, ChromaOfSmallBlocksAndTheChunksOfA128Block) {
    Av1SequenceHeader s;
    s.SubsamplingX = s.SubsamplingY = 1;
    s.Use128x128Superblock = true;
    Av1FrameHeader h;
    h.FrameWidth = h.UpscaledWidth = h.FrameHeight = 256;
    h.MiCols = h.MiRows = 64;
    h.TxMode = 1;
    Av1FrameReconstructor rec(s, h);
    rec.MiColStart = rec.MiRowStart = 0;
    rec.MiColEnd = rec.MiRowEnd = 64;

    // 4:2:0: a 4x4 block at an even column has no chroma; its odd neighbour carries the pair's.
    rec.SetBlockState(2, 4, Av1BlockSize::BLOCK_4X4);
    EXPECT_FALSE(rec.HasChroma);
    rec.SetBlockState(3, 5, Av1BlockSize::BLOCK_4X4);
    EXPECT_TRUE(rec.HasChroma);
    EXPECT_TRUE(rec.AvailLChroma);
    rec.SetBlockState(3, 1, Av1BlockSize::BLOCK_4X4);
    EXPECT_FALSE(rec.AvailLChroma);  // two columns to the left lies outside the tile
    EXPECT_TRUE(rec.AvailL);

    // A 128x128 block: four 64x64 chunks in raster order, each with all its planes.
    rec.SetBlockState(0, 0, Av1BlockSize::BLOCK_128X128);
    rec.TxSize = Av1TransformSize::TX_64X64;
    std::vector<std::array<int, 3>> folge;
    rec.ForEachTransformBlock(0, 2, [&](int plane, int, int, Av1TransformSize txSz, int x, int y) {
        folge.push_back({plane, x, y});
        EXPECT_EQ(txSz, plane == 0 ? Av1TransformSize::TX_64X64 : Av1TransformSize::TX_32X32);
    });
    const std::vector<std::array<int, 3>> erwartet = {{0, 0, 0},  {1, 0, 0}, {2, 0, 0}, {0, 16, 0}, {1, 8, 0}, {2, 8, 0},
                                                      {0, 0, 16}, {1, 0, 8}, {2, 0, 8}, {0, 16, 16}, {1, 8, 8}, {2, 8, 8}};
    EXPECT_EQ(folge, erwartet);
    EXPECT_EQ(rec.Geometry(1, 0, 0, Av1TransformSize::TX_32X32, 8, 8),
              (TxGeometry{true, 32, 32, 16, 16, 16, 16, 8, 8, 128, 128}));
}
