/*
 * Checks how frame headers, frame dimensions, permutations and the table of contents are read.
 * Rahmen walks real fixtures: after the image headers it reads a frame's header and TOC, then
 * jumps over the section data by its size to the next frame. The other tests fill a header by hand
 * or write a tiny bitstream with Bitschreiber, so the expected numbers follow from the bits
 * written. Fields have to be written in exactly the order the reader takes them, since nothing in
 * the stream marks where one begins.
 */
#include "bilder/jpegxl/JpegXlFrameReader.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "Bildbau.h"
#include "JpegXlBits.h"
#include "bilder/jpegxl/JpegXlContainer.h"
#include "bilder/jpegxl/JpegXlEntropy.h"
#include "bilder/jpegxl/JpegXlFrameDimensions.h"
#include "bilder/jpegxl/JpegXlImageHeader.h"
#include "bilder/jpegxl/JpegXlPermutation.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::UngueltigeDaten;

namespace {

// Walks every frame of a fixture by its headers and TOCs alone; returns the frame headers and
// checks that the last section ends the codestream.
std::vector<JpegXlFrameHeader> Rahmen(const std::string& name) {
    const Bytes datei = Lies(Fixtur("jpegxl", name));
    Bytes puffer;
    // The codestream is a span and owns nothing, so datei and puffer must both outlive the walk.
    const auto codestream = JpegXlContainer::ExtractCodestream(datei, puffer);
    auto [info, leser] = JpegXlImageHeader::ReadHeaders(codestream);
    std::vector<JpegXlFrameHeader> rahmen;
    // The image headers end on a byte boundary, which makes this division exact; the first frame
    // starts there.
    std::int64_t start = leser.Position() / 8;
    for (;;) {
        // A fresh reader per frame makes r.Position() count from the start of this frame, not of
        // the codestream.
        JpegXlBitReader r(codestream.subspan(static_cast<std::size_t>(start)));
        const JpegXlFrameHeader h = JpegXlFrameReader::Read(r, info);
        const std::int32_t w = h.HaveCrop ? h.CropWidth : info.Width;
        const std::int32_t hoehe = h.HaveCrop ? h.CropHeight : info.Height;
        const JpegXlFrameDimensions d = JpegXlFrameDimensions::From(w, hoehe, h);
        // A frame of one group and one pass packs everything into a single section. Otherwise
        // there are two global sections, one per DC group and one per group and pass: 1 DC group,
        // 4 groups and 1 pass give 1 + 4 + 2 = 7. A wrong count would make ReadToc take too few or
        // too many sizes.
        const std::int64_t n = d.NumGroups() == 1 && h.NumPasses == 1 ? 1 : d.NumDcGroups() + d.NumGroups() * h.NumPasses + 2;
        const JpegXlFrameReader::Toc toc = JpegXlFrameReader::ReadToc(r, n);
        std::int64_t ende = 0;
        // The furthest end is searched for because a permuted TOC may put the section stored last
        // anywhere in the list.
        for (std::size_t i = 0; i < toc.Sizes.size(); ++i) ende = std::max(ende, toc.Offsets[i] + toc.Sizes[i]);
        // Header and TOC end on a byte boundary, and the section offsets count from there.
        start += r.Position() / 8 + ende;
        rahmen.push_back(h);
        if (h.IsLast) break;
    }
    EXPECT_EQ(start, static_cast<std::int64_t>(codestream.size()));
    return rahmen;
}

}  // namespace

// Encoding 1 is modular and frame type 0 a regular frame. The still images hold one frame each;
// the two animations show that the walk also lands on the following frames.
TEST(JpegXlFrameReaderTest, RahmenDerFixturenReichenBisZumEnde) {
    for (const char* name : {"grau8.jxl", "grau16.jxl", "rgb8.jxl", "rgb16.jxl", "rgba8.jxl", "rgba16.jxl",
                             "rgb8-e4.jxl", "rgb8-e6.jxl", "rgb8-e8.jxl", "behaelter.jxl", "icc.jxl"}) {
        SCOPED_TRACE(name);
        const std::vector<JpegXlFrameHeader> rahmen = Rahmen(name);
        ASSERT_EQ(rahmen.size(), 1u);
        EXPECT_EQ(rahmen[0].Encoding, 1);
        EXPECT_EQ(rahmen[0].FrameType, 0);
        EXPECT_TRUE(rahmen[0].IsLast);
    }
    EXPECT_EQ(Rahmen("gif.jxl").size(), 3u);
    const std::vector<JpegXlFrameHeader> apng = Rahmen("apng.jxl");
    ASSERT_EQ(apng.size(), 2u);
    EXPECT_FALSE(apng[0].IsLast);
    EXPECT_GT(apng[0].Duration, 0);
}

// A single set bit means "all default", so just one bit may be consumed. The colour transform then
// depends on the image header alone: 0 with XYB, 2 without.
TEST(JpegXlFrameReaderTest, StandardkopfJeNachXyb) {
    const Bytes eins = {1};
    JpegXlImageInfo info;
    JpegXlBitReader r(eins);
    const JpegXlFrameHeader xyb = JpegXlFrameReader::Read(r, info);
    EXPECT_EQ(xyb.ColourTransform, 0);
    EXPECT_EQ(xyb.Encoding, 0);
    EXPECT_TRUE(xyb.IsLast);
    EXPECT_EQ(r.Position(), 1);
    info.XybEncoded = false;
    JpegXlBitReader r2(eins);
    EXPECT_EQ(JpegXlFrameReader::Read(r2, info).ColourTransform, 2);
}

TEST(JpegXlFrameReaderTest, AusschnittBestimmtNotFullFrame) {
    JpegXlImageInfo info;
    info.Width = 20, info.Height = 10, info.XybEncoded = false;
    // Writes a whole modular frame header whose crop is 10 rows high and breite columns wide;
    // breite must fit in 8 bits.
    const auto kopf = [&](std::uint32_t breite) {
        Bitschreiber s;
        s.Bits(0, 1).Bits(0, 2).Bits(1, 1).Bits(0, 2).Bits(0, 1);  // regular, modular, no flags, no YCbCr
        s.Bits(0, 2).Bits(1, 2).Bits(0, 2);                          // upsampling 1, group shift 1, one pass
        // Crop origins are stored with the sign folded in: odd values are negative, so 9 becomes
        // -(9 + 1) / 2 = -5.
        s.Bits(1, 1).Bits(0, 2).Bits(9, 8).Bits(0, 2).Bits(0, 8);   // crop at (-5, 0)
        s.Bits(0, 2).Bits(breite, 8).Bits(0, 2).Bits(10, 8);
        s.Bits(0, 2).Bits(1, 1);                                     // replace, last
        s.Bits(0, 2).Bits(1, 1).Bits(0, 2);                          // no name, default filter, no extensions
        // A crop that leaves image columns uncovered makes the format read one more blending
        // field, which shifts all later fields. The zero byte keeps that longer read inside the
        // stream.
        s.Bits(0, 8);
        JpegXlBitReader r(s.Bytes());
        return JpegXlFrameReader::Read(r, info);
    };
    // Columns -5 to 19 cover the image width of 20, so this crop still counts as a full frame.
    // With width 20 it ends at column 14 and does not.
    const JpegXlFrameHeader breit = kopf(25);
    EXPECT_EQ(breit.X0, -5);
    EXPECT_EQ(breit.Y0, 0);
    EXPECT_FALSE(breit.NotFullFrame);
    EXPECT_TRUE(kopf(20).NotFullFrame);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { kopf(0); }), "JPEG XL: ein Rahmen ohne Ausdehnung.");
}

TEST(JpegXlFrameReaderTest, MasseUndHerunterrechnung) {
    JpegXlFrameHeader h;
    h.Upsampling = 2;
    // Upsampling 2 halves 300x200 to 150x100. Blocks of 8 are rounded up: 150 / 8 gives 19 and 100
    // / 8 gives 13.
    const JpegXlFrameDimensions d = JpegXlFrameDimensions::From(300, 200, h);
    EXPECT_EQ(d, (JpegXlFrameDimensions{.Width = 150, .Height = 100, .GroupDim = 256, .GroupsX = 1, .GroupsY = 1,
                                        .DcGroupsX = 1, .DcGroupsY = 1, .BlocksX = 19, .BlocksY = 13}));
    // The largest int width must raise the overflow error instead of wrapping to a negative size.
    EXPECT_THROW(JpegXlFrameDimensions::From(INT32_MAX, 1, h), orvane::plattform::UeberlaufFehler);

    JpegXlFrameHeader p;
    p.NumPasses = 3;
    p.Downsample = {2};
    p.LastPass = {0};
    // The pair is the highest and the lowest shift of a pass. Pass 0 reaches downsampling 2, which
    // is shift 1, so it covers 2 to 1. Pass 1 adds no step and gets the empty range (0, 1); the
    // last pass always goes down to 0.
    EXPECT_EQ(JpegXlFrameHeader::DownsamplingBracket(p, 0), std::make_pair(2, 1));
    EXPECT_EQ(JpegXlFrameHeader::DownsamplingBracket(p, 1), std::make_pair(0, 1));
    EXPECT_EQ(JpegXlFrameHeader::DownsamplingBracket(p, 2), std::make_pair(0, 0));
}

TEST(JpegXlFrameReaderTest, VerzeichnisUndPermutation) {
    // Each entry picks from the values still free: index 2 of {0, 1, 2} is 2, then index 0 twice
    // gives 0 and 1.
    EXPECT_EQ(JpegXlPermutation::DecodeLehmer({2, 0, 0}), (std::vector<std::int32_t>{2, 0, 1}));
    EXPECT_EQ(JpegXlPermutation::DecodeLehmer({0, 0, 0, 0}), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(JpegXlPermutation::DecodeLehmer({3, 2, 1, 0}), (std::vector<std::int32_t>{3, 2, 1, 0}));
    // Against the plain list form on codes with runs of zeros at the start, the end, both or
    // neither, and an invalid code after leading zeros.
    std::mt19937 zufall(9);
    for (int fall = 0; fall < 200; ++fall) {
        const auto n = static_cast<std::int32_t>(1 + zufall() % 70);
        // The two runs may overlap; the loop below then writes nothing and the code stays the
        // identity.
        const std::int32_t vorn = static_cast<std::int32_t>(zufall() % (n + 1)), hinten = static_cast<std::int32_t>(zufall() % (n + 1));
        std::vector<std::int32_t> code(static_cast<std::size_t>(n), 0);
        // At position i only n - i values are still free, so a valid entry lies below that.
        for (std::int32_t i = vorn; i < n - hinten; ++i) code[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(zufall() % static_cast<std::uint32_t>(n - i));
        std::vector<std::int32_t> frei(static_cast<std::size_t>(n)), erwartet;
        std::iota(frei.begin(), frei.end(), 0);
        for (std::int32_t c : code) {
            erwartet.push_back(frei[static_cast<std::size_t>(c)]);
            frei.erase(frei.begin() + c);
        }
        ASSERT_EQ(JpegXlPermutation::DecodeLehmer(code), erwartet) << fall;
    }
    // At index 2 two values are left, so only 0 and 1 would be valid there.
    EXPECT_THROW(JpegXlPermutation::DecodeLehmer({0, 0, 2, 0}), UngueltigeDaten);
    EXPECT_EQ(JpegXlPermutation::Context(0), 0);
    EXPECT_EQ(JpegXlPermutation::Context(5), 3);
    // A negative value lands in the top context, 7.
    EXPECT_EQ(JpegXlPermutation::Context(-1), 7);

    // A permuted TOC of two entries: the eight contexts share one prefix code of tokens 1 and 2
    // (bit 0 -> 1); the length token 1 and the Lehmer entry 1 swap the sections.
    Bitschreiber s;
    s.Bits(1, 1);                                   // permuted
    s.Bits(0, 1).Bits(1, 1).Bits(0, 2);             // no LZ77, all contexts in cluster 0
    s.Bits(1, 1).Bits(15, 4).Bits(1, 1).Bits(1, 4).Bits(0, 1);  // prefix, alphabet 3
    s.Bits(1, 2).Bits(1, 2).Bits(1, 2).Bits(2, 2);  // simple code of the symbols 1 and 2
    // The Lehmer code {1, 0} decodes to the permutation {1, 0}.
    s.Bits(0, 1).Bits(0, 1);                        // length 1, Lehmer 1
    s.Ausrichten();
    // Sizes in stored order: 5 bytes at offset 0, then 7 bytes at offset 5. After the swap section
    // 0 is the one at 5 with 7 bytes.
    s.Bits(0, 2).Bits(5, 10).Bits(0, 2).Bits(7, 10);
    JpegXlBitReader r(s.Bytes());
    const JpegXlFrameReader::Toc toc = JpegXlFrameReader::ReadToc(r, 2);
    EXPECT_EQ(toc.Offsets, (std::vector<std::int64_t>{5, 0}));
    EXPECT_EQ(toc.Sizes, (std::vector<std::uint32_t>{7, 5}));
    JpegXlBitReader leer(s.Bytes());
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlFrameReader::ReadToc(leer, 0); }),
              "JPEG XL: 0 Verzeichniseintraege sind unbrauchbar.");
}
