// The HEVC front end: hvcC, emulation prevention, bit reader, parameter sets and slice header.
#include <gtest/gtest.h>

#include <sstream>

#include "Bildbau.h"
#include "HevcBits.h"
#include "HevcStrom.h"
#include "bilder/hevc/HevcBitReader.h"
#include "bilder/hevc/HevcConfiguration.h"
#include "bilder/hevc/HevcNal.h"
#include "bilder/hevc/HevcPictureParameterSet.h"
#include "bilder/hevc/HevcSequenceParameterSet.h"
#include "bilder/hevc/HevcSliceHeader.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"

using namespace orvane::bilder::hevc;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::UngueltigeDaten;

TEST(HevcParameterTest, EmulationPreventionFaelltNurVorKleinenBytes) {
    // Each pair holds the stored bytes and the expected RBSP. A 3 after two zeros is dropped only
    // when a byte of at most 3 follows, so {0, 0, 3, 4} stays whole, as does a 3 that ends the
    // data. In the last row the zero count starts again after the first dropped byte.
    const std::vector<std::pair<Bytes, Bytes>> faelle = {
        {{0, 0, 3, 1}, {0, 0, 1}},
        {{0, 0, 3, 4}, {0, 0, 3, 4}},
        {{0, 0, 0, 3, 2}, {0, 0, 0, 2}},
        {{7, 0, 0, 3}, {7, 0, 0, 3}},
        {{0, 0, 3, 0, 0, 3, 3}, {0, 0, 0, 0, 3}},
    };
    for (const auto& [ein, aus] : faelle) EXPECT_EQ(HevcNal::RemoveEmulationPrevention(ein.data(), ein.size()), aus);
    // Stored positions map to RBSP positions: the dropped byte shares the next byte's position.
    const Bytes roh = {5, 0, 0, 3, 1, 9};
    // Six stored bytes give seven positions: the extra last entry, 5, is the RBSP length, so an
    // offset to the very end can be mapped too.
    EXPECT_EQ(HevcNal::RbspPositions(roh.data(), roh.size()), (std::vector<std::size_t>{0, 1, 2, 3, 3, 4, 5}));
}

TEST(HevcParameterTest, HvcCListenUndFehler) {
    Bytes kopf(23, 0);
    kopf[21] = 0xFF;  // low bits 3: four-byte lengths
    // The count of arrays. It has to match the four appended below, because the parser stops after
    // the last counted one.
    kopf[22] = 4;
    Bytes hvcc = kopf;
    Haenge(hvcc, {0x20, 0, 1, 0, 2, 0x40, 0x01});  // VPS
    // The low six bits of 0xA1 are 33, the SPS type; the top bit is a separate flag that must be
    // masked off. A unit of length 0 stays in the list as an empty entry.
    Haenge(hvcc, {0xA1, 0, 1, 0, 0});              // SPS of length 0
    Haenge(hvcc, {0x22, 0, 1, 0, 1, 0x44});        // PPS
    Haenge(hvcc, {0x27, 0, 1, 0, 1, 0x4E});        // SEI: read past
    Haenge(hvcc, {9, 9});                          // trailing bytes are ignored
    const auto c = HevcConfiguration::Parse(hvcc.data(), hvcc.size());
    EXPECT_EQ(c.NalLengthSize, 4);
    ASSERT_EQ(c.VideoParameterSets->size(), 1u);
    EXPECT_EQ((*c.VideoParameterSets)[0], (Bytes{0x40, 0x01}));
    ASSERT_EQ(c.SequenceParameterSets->size(), 1u);
    EXPECT_TRUE((*c.SequenceParameterSets)[0].empty());
    ASSERT_EQ(c.PictureParameterSets->size(), 1u);

    // Each row breaks off one step later: 22 of 23 header bytes, two of an array header's three,
    // one of a length's two, two of three promised payload bytes. The lambdas change a copy, so
    // kopf still claims four arrays.
    const std::vector<std::pair<Bytes, std::string>> fehler = {
        {Bytes(22, 0), "hvcC: zu kurz."},
        {[&] { Bytes b = kopf; b[22] = 1; Haenge(b, {0x20, 0}); return b; }(), "hvcC: NAL-Array-Kopf abgeschnitten."},
        {[&] { Bytes b = kopf; b[22] = 1; Haenge(b, {0x20, 0, 1, 0}); return b; }(), "hvcC: NAL-Laenge abgeschnitten."},
        {[&] { Bytes b = kopf; b[22] = 1; Haenge(b, {0x20, 0, 1, 0, 3, 1, 2}); return b; }(), "hvcC: NAL-Einheit abgeschnitten."},
    };
    for (const auto& [daten, text] : fehler) {
        EXPECT_EQ(Meldung<UngueltigeDaten>([&] { HevcConfiguration::Parse(daten.data(), daten.size()); }), text);
    }
}

TEST(HevcParameterTest, BitleserExpGolombUndGrenzen) {
    // 1 | 010 | 00111 | se 00111 (6 -> -3) | se 00110 (5 -> +3), then padding
    HevcBitReader leser(std::make_shared<const Bytes>(Bytes{0b10100011, 0b10011100, 0b11000000}));
    EXPECT_EQ(leser.ReadUe(), 0u);
    EXPECT_EQ(leser.ReadUe(), 1u);
    EXPECT_EQ(leser.ReadUe(), 6u);
    EXPECT_EQ(leser.ReadSe(), -3);
    EXPECT_EQ(leser.ReadSe(), 3);
    EXPECT_EQ(leser.ReadBits(0), 0u);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { leser.ReadBits(33); }), "HEVC-Bitleser: ungueltige Bitzahl.");
    // The five codes above used 1 + 3 + 5 + 5 + 5 = 19 of 24 bits, so five are left and eight
    // cannot be read. The request for 33 bits would overrun as well, but its count is checked
    // first.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { leser.ReadBits(8); }), "HEVC-Bitleser: ueber das Ende hinaus gelesen.");
    // 48 zero bits never reach the 1 that ends an Exp-Golomb prefix. The reader has to give up on
    // the prefix length before the data runs out, hence the range message.
    HevcBitReader nullen(std::make_shared<const Bytes>(Bytes(6, 0)));
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { nullen.ReadUe(); }), "HEVC-Bitleser: ue(v) ausser Reichweite.");
    EXPECT_EQ(Meldung<orvane::plattform::ArgumentFehler>([] { HevcBitReader(nullptr); }), "rbsp darf nicht null sein.");
}

TEST(HevcParameterTest, X265ParametersaetzeUndSliceKopf) {
    const auto e = HevcBild(Lies(Fixtur("hevc", "ctu16.hevc")));
    const auto sps = HevcSequenceParameterSet::Parse(e.Sps.data(), e.Sps.size());
    EXPECT_EQ(sps.ChromaFormatIdc, 1);
    EXPECT_EQ(sps.PicWidthInLumaSamples, 64);
    EXPECT_EQ(sps.PicHeightInLumaSamples, 48);
    EXPECT_EQ(sps.Log2CtbSize, 4);
    EXPECT_EQ(sps.Log2MaxTbSize, 4);
    EXPECT_TRUE(sps.StrongIntraSmoothingEnabled);
    const auto pps = HevcPictureParameterSet::Parse(e.Pps.data(), e.Pps.size());
    EXPECT_TRUE(pps.EntropyCodingSyncEnabled);
    EXPECT_TRUE(pps.DeblockingDisabled);
    const auto slice = HevcSliceHeader::Parse(e.Slice.data(), e.Slice.size(), &sps, &pps);
    EXPECT_TRUE(slice.IsIntra());
    // With wavefronts each CTB row is a substream of its own. The first starts with the slice data
    // and needs no entry, which leaves 3 - 1 = 2.
    EXPECT_EQ(slice.EntryPointOffsets->size(), 2u);  // three CTB rows

    // A conformance window leaves the coded size: 38 x 22 is coded in 16x16 CTBs as 48 x 32.
    const auto u = HevcBild(Lies(Fixtur("hevc", "ungerade.hevc")));
    const auto usps = HevcSequenceParameterSet::Parse(u.Sps.data(), u.Sps.size());
    EXPECT_EQ(usps.PicWidthInLumaSamples, 48);
    EXPECT_EQ(usps.PicHeightInLumaSamples, 32);

    // The P slice of the second picture reads its reference syntax and stays parseable.
    const auto p = HevcBild(Lies(Fixtur("hevc", "p-slice.hevc")), 1);
    const auto psps = HevcSequenceParameterSet::Parse(p.Sps.data(), p.Sps.size());
    const auto ppps = HevcPictureParameterSet::Parse(p.Pps.data(), p.Pps.size());
    // Parsing must not throw here: refusing slices that are not intra is left to
    // HevcPictureDecoder, which has its own message for it.
    EXPECT_FALSE(HevcSliceHeader::Parse(p.Slice.data(), p.Slice.size(), &psps, &ppps).IsIntra());
}

TEST(HevcParameterTest, EinstiegspunkteUndGedruckteForm) {
    // Pointer and size come from two separate temporaries. Both live until the full expression
    // ends, so the pointer holds during Parse, but the two calls must produce equal bytes.
    const auto sps = HevcSequenceParameterSet::Parse(HevcSps({}).data(), HevcSps({}).size());
    const auto ppsNal = HevcPps({.Wellen = true});
    const auto pps = HevcPictureParameterSet::Parse(ppsNal.data(), ppsNal.size());
    // The bitstream stores each offset minus one, so 99 is read back as 100. The final true has to
    // agree with the wavefront flag in the PPS, which decides whether the header carries entry
    // points.
    const auto nal = HevcSlice(2, {99, 199, 299}, {}, true);
    const auto slice = HevcSliceHeader::Parse(nal.data(), nal.size(), &sps, &pps);
    EXPECT_EQ(*slice.EntryPointOffsets, (std::vector<std::int32_t>{100, 200, 300}));
    std::ostringstream text;
    text << slice;
    EXPECT_NE(text.str().find("EntryPointOffsets = Liste, IsIntra = True }"), std::string::npos) << text.str();

    EXPECT_EQ(HevcSliceHeader::CeilLog2(1), 0);
    EXPECT_EQ(HevcSliceHeader::CeilLog2(5), 3);
    EXPECT_EQ(HevcSliceHeader::CeilLog2(8), 3);
    // Two bytes are just the NAL header. All three parsers check the length first, so a slice NAL
    // serves for the SPS and PPS cases too.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { HevcSliceHeader::Parse(nal.data(), 2, &sps, &pps); }), "Slice: zu kurz.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { HevcSequenceParameterSet::Parse(nal.data(), 2); }), "SPS: zu kurz.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { HevcPictureParameterSet::Parse(nal.data(), 2); }), "PPS: zu kurz.");
    EXPECT_EQ(Meldung<orvane::plattform::ArgumentFehler>([&] { HevcSliceHeader::Parse(nal.data(), nal.size(), &sps, nullptr); }),
              "pps darf nicht null sein.");
    // A truncated set fails with the bit reader's message.
    const auto kurz = HevcSps({});
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { HevcSequenceParameterSet::Parse(kurz.data(), 12); }),
              "HEVC-Bitleser: ueber das Ende hinaus gelesen.");
}
