// TIFF headers, directories and value reads on hand-built bytes in both byte orders.

#include "bilder/dng/TiffDirectory.h"

#include <gtest/gtest.h>

#include "Bildbau.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder::dng;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::UngueltigeDaten;

namespace {

// One 12-byte classic directory entry. Wert is written as the raw 4-byte field, so it holds either
// the values themselves or the file offset where they lie.
struct Eintrag {
    int Tag, Typ;
    std::uint32_t Anzahl, Wert;
};

// A little-endian classic file: header, one directory at 8 with the entries, then `danach`.
Bytes Datei(const std::vector<Eintrag>& eintraege, const Bytes& danach = {}) {
    Bytes d{'I', 'I', 42, 0, 8, 0, 0, 0};
    U16Le(d, static_cast<std::uint32_t>(eintraege.size()));
    for (const auto& e : eintraege) {
        U16Le(d, static_cast<std::uint32_t>(e.Tag));
        U16Le(d, static_cast<std::uint32_t>(e.Typ));
        U32Le(d, e.Anzahl);
        U32Le(d, e.Wert);
    }
    // A next-directory offset of zero ends the chain.
    U32Le(d, 0);
    Haenge(d, danach);
    return d;
}

// Offset of the first byte of `danach`: header, entry count, 12 bytes per entry and the
// next-directory offset. With six entries this is 8 + 2 + 72 + 4 = 86.
std::size_t Hinter(std::size_t eintraege) { return 8 + 2 + 12 * eintraege + 4; }

}  // namespace

TEST(TiffDirectoryTest, Kopf) {
    struct Fall {
        Bytes Daten;
        bool Ok, BigEndian, BigTiff;
        std::int64_t Offset;
    };
    // The second row reads 0, 0, 1, 2 as big-endian 0x0102 = 258. The BigTIFF rows need a 16-byte
    // header whose offset size is 8; the row with offset size 4 is refused although its length is
    // right.
    const std::vector<Fall> faelle{
        {{'I', 'I', 42, 0, 8, 0, 0, 0}, true, false, false, 8},
        {{'M', 'M', 0, 42, 0, 0, 1, 2}, true, true, false, 258},
        {{'I', 'I', 43, 0, 8, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0}, true, false, true, 16},
        {{'I', 'I', 43, 0, 4, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0}, false, false, false, 0},
        {{'I', 'I', 43, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}, false, false, false, 0},  // negative offset
        {{'I', 'I', 43, 0, 8, 0, 0, 0}, false, false, false, 0},                             // BigTIFF too short
        {{'I', 'I', 42, 0, 8, 0, 0}, false, false, false, 0},                                // 7 bytes
        {{'I', 'M', 42, 0, 8, 0, 0, 0}, false, false, false, 0},
        {{'I', 'I', 41, 0, 8, 0, 0, 0}, false, false, false, 0},
    };
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        bool be = false, big = false;
        std::int64_t offset = 0;
        EXPECT_EQ(TiffDirectory::TryReadHeader(faelle[i].Daten, be, offset, big), faelle[i].Ok) << i;
        // For a refused header the output values are not compared; the remaining fields of those
        // rows are filler.
        if (!faelle[i].Ok) continue;
        EXPECT_EQ(be, faelle[i].BigEndian) << i;
        EXPECT_EQ(big, faelle[i].BigTiff) << i;
        EXPECT_EQ(offset, faelle[i].Offset) << i;
    }
}

TEST(TiffDirectoryTest, VerzeichnisUndInlineWerte) {
    // SHORT x 2 fits the 4-byte field, SHORT x 3 does not; the second tag 256 is ignored.
    const Bytes d = Datei({{256, 3, 2, 0x00070005}, {257, 3, 3, 100}, {256, 4, 1, 9}});
    const auto v = TiffDirectory::Read(d, 8, false, false);
    ASSERT_EQ(v.size(), 2u);
    // The value position is absolute: directory at 8, 2 bytes of entry count, then 8 bytes of tag,
    // type and count lead to the field at 18.
    EXPECT_EQ(v.at(256), (TiffTagEntry{3, 2, 8 + 2 + 8, true}));
    // Three SHORTs need 6 bytes, so the field is taken as an offset. The file is 50 bytes long, so
    // offset 100 points past its end, yet reading the directory accepts it; the range is checked
    // when values are read.
    EXPECT_EQ(v.at(257), (TiffTagEntry{3, 3, 100, false}));
    EXPECT_EQ(TiffDirectory::ReadValues(d, v.at(256), false), (std::vector<std::int64_t>{5, 7}));
    EXPECT_EQ(orvane::plattform::Gedruckt(v.at(256)), "TiffTagEntry { Type = 3, Count = 2, ValueOffset = 18, Inline = True }");

    // BigTIFF: 8-byte count, 8-byte field; LONG x 2 is inline, big-endian here.
    Bytes b{'M', 'M', 0, 43, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16};
    // Entry count 1 in 8 bytes, then tag 256, type 4, count 2 and the values 11 and 12. The data
    // ends right behind the entry without a next-directory offset, and the directory must still be
    // readable.
    Haenge(b, {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 11, 0, 0, 0, 12});
    bool be = false, big = false;
    std::int64_t offset = 0;
    ASSERT_TRUE(TiffDirectory::TryReadHeader(b, be, offset, big));
    const auto w = TiffDirectory::Read(b, offset, be, big);
    // The field starts at 16 + 8 + 12 = 36, as tag, type and the 8-byte count take 12 bytes. Two
    // LONGs fill its 8 bytes exactly.
    EXPECT_EQ(w.at(256), (TiffTagEntry{4, 2, 16 + 8 + 12, true}));
    EXPECT_EQ(TiffDirectory::ReadValues(b, w.at(256), true), (std::vector<std::int64_t>{11, 12}));
}

TEST(TiffDirectoryTest, VerzeichnisFehler) {
    const Bytes gut = Datei({{256, 3, 1, 1}});
    // A complete header followed by an entry count of zero.
    Bytes leer{'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0};
    Bytes abgeschnitten = gut;
    // The entry would end at byte 22; cutting at 21 leaves it one byte short while the count stays
    // readable.
    abgeschnitten.resize(8 + 2 + 11);
    // Offset 4 lies inside the 8-byte header, where no directory can start.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { TiffDirectory::Read(gut, 4, false, false); }), "TIFF-IFD liegt ausserhalb der Datei.");
    // At the last byte of the file, the 2-byte entry count no longer fits.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { TiffDirectory::Read(gut, static_cast<std::int64_t>(gut.size()) - 1, false, false); }),
              "TIFF-IFD liegt ausserhalb der Datei.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { TiffDirectory::Read(leer, 8, false, false); }), "TIFF-IFD ist abgeschnitten oder leer.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { TiffDirectory::Read(abgeschnitten, 8, false, false); }),
              "TIFF-IFD ist abgeschnitten oder leer.");
    // A BigTIFF entry count with the top bit set is no count at all.
    Bytes big{'I', 'I', 43, 0, 8, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0x80};
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { TiffDirectory::Read(big, 16, false, true); }), "TIFF-IFD ist abgeschnitten oder leer.");
}

TEST(TiffDirectoryTest, WerteLesen) {
    const std::size_t h = Hinter(6);
    Bytes danach;
    U32Le(danach, 1);  // RATIONAL 1/0
    U32Le(danach, 0);
    U32Le(danach, 0xFFFFFFFD);  // SRATIONAL -3/2
    U32Le(danach, 2);
    // The RATIONAL lies at 86 and the SRATIONAL 8 bytes later. All six entries must stay in the
    // table, since the position was computed for that number.
    const auto p = static_cast<std::uint32_t>(h);
    const Bytes d = Datei({{1, 5, 1, p}, {2, 10, 1, p + 8}, {3, 3, 2, 0x00030002}, {4, 8, 1, 0xFFFE}, {5, 11, 1, 0x3FC00000},
                           {6, 12, 1, p}},
                          danach);
    const auto v = TiffDirectory::Read(d, 8, false, false);
    // A zero denominator yields 0 instead of infinity or an error.
    EXPECT_EQ(TiffDirectory::ReadRationals(d, v.at(1), false), (std::vector<double>{0}));
    // The numerator 0xFFFFFFFD is read as signed -3, giving -3 / 2 = -1.5.
    EXPECT_EQ(TiffDirectory::ReadRationals(d, v.at(2), false), (std::vector<double>{-1.5}));
    // ReadRationals also takes integer types: the inline SHORTs 2 and 3 come back as doubles.
    EXPECT_EQ(TiffDirectory::ReadRationals(d, v.at(3), false), (std::vector<double>{2, 3}));
    // Type 11 holds the bits of a 32-bit float, and 0x3FC00000 is 1.5.
    EXPECT_EQ(TiffDirectory::ReadRationals(d, v.at(5), false), (std::vector<double>{1.5}));
    EXPECT_EQ(TiffDirectory::ReadValues(d, v.at(4), false), (std::vector<std::int64_t>{65534}));
    for (const int tag : {1, 5})
        EXPECT_EQ(Meldung<UngueltigeDaten>([&] { TiffDirectory::ReadValues(d, v.at(tag), false); }),
                  "TIFF-Tag hat einen fuer diesen Zweck ungeeigneten Typ.");
    // The eight bytes of this type 12 entry lie within the file, so the refusal is due to its type
    // and not to its position.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { TiffDirectory::ReadRationals(d, v.at(6), false); }),
              "TIFF-Tag hat einen fuer diesen Zweck ungeeigneten Typ.");
    // Out of the data: past the end, a negative offset, and a count whose product with the size
    // would wrap around.
    for (const TiffTagEntry& e : {TiffTagEntry{4, 2, static_cast<std::int64_t>(d.size()) - 4, false}, TiffTagEntry{3, 1, -1, false},
                                  TiffTagEntry{12, std::int64_t{1} << 61, 8, false}, TiffTagEntry{3, -1, 8, false}})
        EXPECT_EQ(Meldung<UngueltigeDaten>([&] { TiffDirectory::ReadValues(d, e, false); }), "TIFF-Tag verweist ausserhalb der Datei.");
}

TEST(TiffDirectoryTest, RohbytesUndPrimitive) {
    const Bytes d = Datei({{33422, 1, 4, 0x02010100}, {33423, 7, 3, 0}});
    auto v = TiffDirectory::Read(d, 8, false, false);
    // The inline field 0x02010100 is stored low byte first, so its bytes come back as 0, 1, 1, 2.
    EXPECT_EQ(TiffDirectory::ReadBytes(d, v, 33422), (Bytes{0, 1, 1, 2}));
    // A missing tag gives an empty result, not an error, so callers can ask for optional tags
    // directly.
    EXPECT_TRUE(TiffDirectory::ReadBytes(d, v, 999).empty());
    // Three bytes starting two before the end reach one byte too far. Replacing the entry in the
    // map avoids building a second file, and the message must name the requested tag.
    v[33423] = TiffTagEntry{7, 3, static_cast<std::int64_t>(d.size()) - 2, false};
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { TiffDirectory::ReadBytes(d, v, 33423); }), "Tag 33423 liegt ausserhalb der Datei.");
    v[33422] = TiffTagEntry{1, 4, static_cast<std::int64_t>(d.size()) - 3, false};
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { TiffDirectory::ReadBytes(d, v, 33422); }), "Tag 33422 liegt ausserhalb der Datei.");

    const Bytes z{0x12, 0x34, 0x56, 0x78};
    // Positions need no alignment: bytes 1 and 2 read big-endian give 0x3456.
    EXPECT_EQ(TiffDirectory::ReadUInt16(z, 1, true), 0x3456);
    EXPECT_EQ(TiffDirectory::ReadUInt32(z, 0, false), 0x78563412u);
    // -1 lies before the data, and at 3 a single byte is left where two are needed.
    for (const std::int64_t pos : {-1, 3})
        EXPECT_EQ(Meldung<UngueltigeDaten>([&] { TiffDirectory::ReadUInt16(z, pos, false); }), "TIFF: Lesen ueber das Dateiende hinaus.");
    // Four bytes from position 1 would end at 5, one past the four available.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { TiffDirectory::ReadUInt32(z, 1, false); }), "TIFF: Lesen ueber das Dateiende hinaus.");
    EXPECT_EQ(TiffDirectory::Ratio(3, 0), 0);
}
