// DNG raw reading: the writer's fixtures against dcraw's raw samples, and hand-built files for
// the directory search, packing, levels, pattern and error rules.

#include "bilder/dng/DngReader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Bildbau.h"
#include "DngSchreiber.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder::dng;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::NichtUnterstuetzt;
using orvane::plattform::UngueltigeDaten;

namespace {

// dcraw's 16-bit grey TIFF: every strip in order, in its byte order.
std::vector<std::uint16_t> DcrawProben(const Bytes& tiff, int& breite, int& hoehe) {
    // Tags 256 and 257 are width and height, 273 and 279 the strip offsets and byte counts. A
    // missing tag makes at() throw, which fails the calling test.
    bool be = false, big = false;
    std::int64_t erster = 0;
    EXPECT_TRUE(TiffDirectory::TryReadHeader(tiff, be, erster, big));
    const auto v = TiffDirectory::Read(tiff, erster, be, big);
    breite = static_cast<int>(TiffDirectory::ReadValues(tiff, v.at(256), be).at(0));
    hoehe = static_cast<int>(TiffDirectory::ReadValues(tiff, v.at(257), be).at(0));
    const auto offsets = TiffDirectory::ReadValues(tiff, v.at(273), be);
    const auto laengen = TiffDirectory::ReadValues(tiff, v.at(279), be);
    std::vector<std::uint16_t> proben;
    for (std::size_t i = 0; i < offsets.size(); ++i)
        for (std::int64_t p = 0; p + 1 < laengen[i]; p += 2) proben.push_back(TiffDirectory::ReadUInt16(tiff, offsets[i] + p, be));
    return proben;
}

// A linear congruential generator with a fixed seed, so each run sees the same samples. The low
// bits of such a generator repeat quickly, so they are shifted out; the 23 bits that remain are
// enough for the widest mask of 16.
std::vector<std::uint16_t> Muster(int n, int bits, std::uint32_t saat = 7) {
    std::vector<std::uint16_t> v(static_cast<std::size_t>(n));
    for (auto& x : v) {
        saat = saat * 1103515245u + 12345u;
        x = static_cast<std::uint16_t>((saat >> 9) & ((1u << bits) - 1));
    }
    return v;
}

// Fills in only size, depth and samples; every other field keeps the default of DngEntwurf, and
// the tests change layout, byte order or compression before calling SchreibeDng. Proben holds w *
// h values row by row and doubles as the expected result.
DngEntwurf Entwurf(int w, int h, int bits) {
    DngEntwurf e;
    e.Breite = w;
    e.Hoehe = h;
    e.Bits = bits;
    e.Proben = Muster(w * h, bits);
    return e;
}

// Asks for the general error type, for cases where the message alone matters. Tests that also fix
// the exact type call Meldung directly.
std::string Fehler(const Bytes& d) {
    return Meldung<orvane::plattform::Fehler>([&] { DngReader::ReadRaw(d); });
}

// A classic little-endian file whose IFD0 (DNGVersion, SubIFDs) points to hand-listed
// sub-directories, each a list of (tag, type, values); every one is written by the writer's
// directory code.
Bytes MitUnterverzeichnissen(const std::vector<std::vector<dngschreiber::Feld>>& unter, std::vector<std::uint64_t> extra = {}) {
    // The sub-directories are written first because IFD0 has to list their offsets. The last four
    // header bytes start as zeros and receive the offset of IFD0 once it is known. Offsets in
    // extra are listed without anything being written for them, which allows entries that point
    // nowhere.
    dngschreiber::Puffer p(false);
    p.Daten = {'I', 'I', 42, 0, 0, 0, 0, 0};
    std::vector<std::uint64_t> offsets;
    for (const auto& u : unter) offsets.push_back(dngschreiber::Ifd(p, u));
    offsets.insert(offsets.end(), extra.begin(), extra.end());
    const auto erster = dngschreiber::Ifd(p, {dngschreiber::Feld{50706, 1, {}, {1, 4, 0, 0}}, dngschreiber::Lang(330, offsets)});
    p.Setze(4, erster, 4);
    return p.Daten;
}

// One uncompressed 8-bit strip of w * h bytes at offset daten. In tag 254 an art of 0 means a full
// image and 1 a reduced one. The white level wert serves as a label: it tells the caller which
// directory the reader picked.
std::vector<dngschreiber::Feld> Cfa(std::uint64_t w, std::uint64_t h, std::uint64_t art, std::uint64_t daten, std::uint64_t wert) {
    using namespace dngschreiber;
    return {Lang(254, {art}), Lang(256, {w}), Lang(257, {h}), Kurz(258, {8}), Kurz(262, {32803}),
            Lang(273, {daten}), Lang(279, {w * h}), Lang(50717, {wert})};
}

}  // namespace

TEST(DngReaderTest, FixturenGebenDcrawsRohwerte) {
    int gelesen = 0;
    for (const auto& datei : std::filesystem::directory_iterator(Fixtur("dng", ""))) {
        // The reference .tiff files lie in the same directory under the same stem and must not be
        // read as input.
        if (datei.path().extension() != ".dng") continue;
        const Bytes dng = Lies(datei.path());
        int w = 0, h = 0;
        const auto referenz = DcrawProben(Lies(std::filesystem::path(datei.path()).replace_extension(".tiff")), w, h);
        const DngRawImage roh = DngReader::ReadRaw(dng);
        EXPECT_EQ(roh.Width, w) << datei.path();
        EXPECT_EQ(roh.Height, h) << datei.path();
        EXPECT_EQ(*roh.Samples, referenz) << datei.path();
        EXPECT_EQ(*roh.Pattern, (std::vector<std::int32_t>{0, 1, 1, 2}));
        EXPECT_EQ(roh.CameraModel, "Steuerhof Pruefsensor");
        ++gelesen;
    }
    // Without this count the test would pass on an empty directory. Adding or removing a fixture
    // means changing the number.
    EXPECT_EQ(gelesen, 10);
}

TEST(DngReaderTest, SchreiberUndLeserStimmenUeberein) {
    // Tiles in both directions cut at the image edge, strips of several rows, both byte orders,
    // packed and lossless (compression 7 and 34892); the raw image in IFD0 or in the sub-directory.
    for (const int bits : {8, 10, 12, 14, 16})
        for (const bool be : {false, true})
            for (int art = 0; art < 4; ++art) {
                // 21 rows in strips of four leave a last strip of a single row. Odd values of art
                // select tiles and values from 2 up select lossless coding, so the four values
                // cover each combination.
                DngEntwurf e = Entwurf(37, 21, bits);
                e.BigEndian = be;
                e.Kacheln = art % 2 == 1;
                e.Verlustfrei = art >= 2;
                if (art == 3) e.Kompression = 34892;  // read as lossless JPEG too
                e.ZeilenJeStreifen = 4;
                // Tied to the byte order to cover both places without another loop: big-endian
                // files keep the raw image in IFD0, little-endian ones in the sub-directory.
                e.RohInIfd0 = be;
                const DngRawImage roh = DngReader::ReadRaw(SchreibeDng(e));
                EXPECT_EQ(*roh.Samples, e.Proben) << bits << " " << be << " " << art;
                // The white level is the largest value the depth can hold, for example 1023 for 10
                // bits.
                EXPECT_EQ(roh.WhiteLevel, (1 << bits) - 1);
            }
}

TEST(DngReaderTest, ZwoelfBitPackungInBeidenByteFolgen) {
    for (const bool be : {false, true}) {
        std::vector<std::uint16_t> proben(3);
        const std::uint8_t block[] = {0xAB, 0xCD, 0xEF};
        DngReader::CopyPacked(block, 3, proben, 3, 1, 0, 0, 3, 1, 12, be);
        // Twelve-bit values are packed from the high bit down whatever the file's byte order, so
        // both passes expect the same result. The 24 bits hold two values and the third stays 0.
        // Only whole 16-bit values follow the byte order, as the next check shows.
        EXPECT_EQ(proben, (std::vector<std::uint16_t>{0xABC, 0xDEF, 0})) << be;
        std::vector<std::uint16_t> sechzehn(2);
        DngReader::CopyPacked(block, 3, sechzehn, 2, 1, 0, 0, 2, 1, 16, be);
        EXPECT_EQ(sechzehn[0], be ? 0xABCD : 0xCDAB);
        EXPECT_EQ(sechzehn[1], 0);  // the block ends inside the second value
    }
    // With a length of 0 no byte may be touched, so the null pointer must do no harm.
    EXPECT_EQ(DngReader::ReadBitsBigEndian(nullptr, 0, 5, 10), 0u);
    const std::uint8_t b[] = {0xFF};
    // Reading eight bits from bit 4 takes the four ones left in the byte; the four bits past the
    // end count as 0, giving 1111 0000.
    EXPECT_EQ(DngReader::ReadBitsBigEndian(b, 1, 4, 8), 0xF0u);

    // A 16-bit strip whose data end half-way through the second row leaves the rest 0.
    DngEntwurf e = Entwurf(4, 3, 16);
    Bytes d = SchreibeDng(e);
    bool be = false, big = false;
    std::int64_t erster = 0;
    ASSERT_TRUE(TiffDirectory::TryReadHeader(d, be, erster, big));
    const auto ifd0 = TiffDirectory::Read(d, erster, be, big);
    const auto roh = *DngReader::FindRawDirectory(d, ifd0, be);
    // A copy of the directory without the strip byte counts: offsets alone do not make the data
    // findable.
    auto kurz = roh;
    kurz.at(279) = TiffTagEntry{4, 1, 0, true};
    kurz.erase(279);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { DngReader::ReadSamples(d, kurz, be, 4, 3, 16); }), "DNG: die Rohdaten sind nicht auffindbar.");
    const std::int64_t start = TiffDirectory::ReadValues(d, roh.at(273), be).at(0);
    std::vector<std::uint16_t> proben(12);
    // A row takes 4 * 2 = 8 bytes, so 8 + 4 bytes cover the first row and two values of the
    // second. Six samples are copied and the other six keep their 0.
    DngReader::CopyPacked(d.data() + start, 8 + 4, proben, 4, 3, 0, 0, 4, 3, 16, false);
    std::vector<std::uint16_t> erwartet(12, 0);
    std::copy_n(e.Proben.begin(), 6, erwartet.begin());
    EXPECT_EQ(proben, erwartet);
}

TEST(DngReaderTest, RohverzeichnisWahl) {
    using namespace dngschreiber;
    // Reduced resolution never wins; of two full images the larger; of equals the first.
    const auto wahl = [](const Bytes& d) { return DngReader::ReadRaw(d).WhiteLevel; };
    // The reduced image has the largest area, 16, and still loses. Among the full ones, 3 x 2 and
    // 2 x 3 both have 6 cells against 4, and the earlier one wins with label 33. The data offset 8
    // lands in directory bytes, which is harmless here because only the white level is looked at.
    Bytes d = MitUnterverzeichnissen({Cfa(4, 4, 1, 8, 11), Cfa(2, 2, 0, 8, 22), Cfa(3, 2, 0, 8, 33), Cfa(2, 3, 0, 8, 44)});
    EXPECT_EQ(wahl(d), 33);
    // A sub-directory offset past the end is skipped.
    d = MitUnterverzeichnissen({Cfa(2, 2, 0, 8, 55)}, {100000});
    EXPECT_EQ(wahl(d), 55);
    // A reduced image is not taken even when it is the only candidate.
    d = MitUnterverzeichnissen({Cfa(2, 2, 1, 8, 55)});
    EXPECT_EQ(Fehler(d), "DNG: kein Rohbild-Verzeichnis gefunden.");

    // SubIFDs of type IFD (13) cannot be read as values.
    Puffer p(false);
    p.Daten = {'I', 'I', 42, 0, 0, 0, 0, 0};
    p.Setze(4, Ifd(p, {Feld{50706, 1, {}, {1, 4, 0, 0}}, Feld{330, 13, {8}, {}}}), 4);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { DngReader::ReadRaw(p.Daten); }), "TIFF-Tag hat einen fuer diesen Zweck ungeeigneten Typ.");
}

TEST(DngReaderTest, Fehler) {
    DngEntwurf ohne = Entwurf(4, 4, 12);
    ohne.MitDngVersion = false;
    DngEntwurf acht = Entwurf(4, 4, 12);
    acht.Kompression = 8;
    EXPECT_EQ(Fehler(SchreibeDng(ohne)), "DNG: die Kennung DNGVersion fehlt.");
    EXPECT_EQ(Meldung<NichtUnterstuetzt>([&] { DngReader::ReadRaw(SchreibeDng(acht)); }),
              "DNG: die Kompression 8 wird nicht gelesen (nur unkomprimiert und verlustfreies JPEG).");
    EXPECT_EQ(Fehler(Bytes{'I', 'I', 42, 0}), "DNG: kein TIFF-Kopf.");

    using namespace dngschreiber;
    // Builds a file whose IFD0 is itself the raw directory: DNGVersion and the CFA photometric
    // value 32803 are added to the tags of each case. The bytes 1, 2, 3, 4 start at offset 8,
    // which is why the cases use 8 as their data offset.
    const auto mit = [](std::vector<Feld> felder) {
        Puffer p(false);
        p.Daten = {'I', 'I', 42, 0, 0, 0, 0, 0, 1, 2, 3, 4};
        felder.push_back(Feld{50706, 1, {}, {1, 4, 0, 0}});
        felder.push_back(Kurz(262, {32803}));
        p.Setze(4, Ifd(p, felder), 4);
        return p.Daten;
    };
    const auto masse = [&](std::uint64_t w, std::uint64_t h) {
        return mit({Lang(256, {w}), Lang(257, {h}), Kurz(258, {8}), Lang(273, {8}), Lang(279, {4})});
    };
    struct Fall {
        Bytes Datei;
        std::string Meldung;
    };
    // 8000 x 8001 is 64,008,000 samples, just over the cap, while the second pair has a product
    // beyond the signed 64-bit range and must still be rejected with its true numbers. Two offsets
    // against one byte count are refused, as is a block that starts inside the file but runs past
    // its end.
    const std::vector<Fall> faelle{
        {masse(8000, 8001), "DNG: unbrauchbare Rohbildmasse 8000x8001."},
        {masse(4294967295u, 4294967295u), "DNG: unbrauchbare Rohbildmasse 4294967295x4294967295."},
        {mit({Lang(256, {2}), Lang(257, {2}), Kurz(258, {11}), Lang(273, {8}), Lang(279, {4})}),
         "DNG: 11 Bit je Sensorwert werden nicht gelesen."},
        {mit({Lang(256, {2}), Lang(257, {2}), Kurz(258, {8}), Kurz(277, {3}), Lang(273, {8}), Lang(279, {4})}),
         "DNG: nur Rohdaten mit einem Wert je Sensorzelle werden gelesen (kein LinearRaw mit drei Kanaelen)."},
        {mit({Lang(256, {2}), Lang(257, {2}), Kurz(258, {8})}), "DNG: die Rohdaten sind nicht auffindbar."},
        {mit({Lang(256, {2}), Lang(257, {2}), Kurz(258, {8}), Lang(273, {8, 9}), Lang(279, {4})}),
         "DNG: die Rohdaten sind nicht auffindbar."},
        {mit({Lang(256, {2}), Lang(257, {2}), Kurz(258, {8}), Lang(273, {9}), Lang(279, {100000})}),
         "DNG: ein Datenblock liegt ausserhalb der Datei."},
        // Tiles whose rows below the image would overflow their position are simply outside.
        {mit({Lang(256, {2}), Lang(257, {2}), Kurz(258, {8}), Lang(322, {4294967295u}), Lang(323, {4294967295u}),
              Lang(324, {8, 8, 8}), Lang(325, {1, 1, 1}), Kurz(259, {9})}),
         "DNG: die Kompression 9 wird nicht gelesen (nur unkomprimiert und verlustfreies JPEG)."},
    };
    for (const auto& f : faelle) EXPECT_EQ(Fehler(f.Datei), f.Meldung);

    // The cap is 64,000,000 samples: 8,000 x 8,000 is read (its one short strip fills the start).
    const DngRawImage gross = DngReader::ReadRaw(masse(8000, 8000));
    EXPECT_EQ(gross.Samples->size(), 64'000'000u);
    // The strip supplies four bytes, so index 3 is the last one filled and index 4 the first left
    // at 0.
    EXPECT_EQ((*gross.Samples)[3], 4);
    EXPECT_EQ((*gross.Samples)[4], 0);
    // A single tile already covers the 4 x 4 image. The other two listed tiles begin at row
    // 4294967295 or beyond and contribute nothing, so the first sample is the byte at offset 8.
    const Bytes riesig = mit({Lang(256, {4}), Lang(257, {4}), Kurz(258, {8}), Lang(322, {4294967295u}), Lang(323, {4294967295u}),
                              Lang(324, {8, 8, 8}), Lang(325, {4, 4, 4})});
    EXPECT_EQ(DngReader::ReadRaw(riesig).Samples->at(0), 1);
}

TEST(DngReaderTest, MusterPegelUndText) {
    using namespace dngschreiber;
    // Reads a big-endian 2 x 2 image of 12 bits with the tags of the case in front of the required
    // ones; the four data bytes again start at offset 8.
    const auto roh = [](std::vector<Feld> felder) {
        Puffer p(true);
        p.Daten = {'M', 'M', 0, 42, 0, 0, 0, 0, 1, 2, 3, 4};
        for (const Feld& f : {Feld{50706, 1, {}, {1, 4, 0, 0}}, Kurz(262, {32803}), Lang(256, {2}), Lang(257, {2}), Kurz(258, {12}),
                              Lang(273, {8}), Lang(279, {4})})
            felder.push_back(f);
        p.Setze(4, Ifd(p, felder), 4);
        return DngReader::ReadRaw(p.Daten);
    };
    EXPECT_EQ(*roh({Feld{33422, 1, {}, {1, 0, 2, 1}}}).Pattern, (std::vector<std::int32_t>{1, 0, 2, 1}));
    // Only the colours 0 to 2 are accepted, so a 3 makes the whole pattern fall back to 0, 1, 1,
    // 2. A pattern without four entries, as in the next check, does the same.
    EXPECT_EQ(*roh({Feld{33422, 1, {}, {0, 1, 3, 2}}}).Pattern, (std::vector<std::int32_t>{0, 1, 1, 2}));
    EXPECT_EQ(*roh({Feld{33422, 1, {}, {2, 0}}}).Pattern, (std::vector<std::int32_t>{0, 1, 1, 2}));
    const DngRawImage pegel = roh({Lang(50714, {4096}), Kurz(50717, {4000})});
    EXPECT_EQ(pegel.BlackLevel, 4096);
    // A white level of 4000 below the black level of 4096 is raised to black + 1, which keeps the
    // range between them positive.
    EXPECT_EQ(pegel.WhiteLevel, 4097);
    const DngRawImage bruch = roh({Bruch(50714, {12.5}, false), Text(50708, "  Kamera \xE9X  "),
                                   Bruch(50728, {0.5, 1, 0.8}, false), Bruch(50721, {1, 2}, true)});
    EXPECT_EQ(bruch.BlackLevel, 12.5);
    // Without tag 50717 the white level comes from the depth: 2^12 - 1.
    EXPECT_EQ(bruch.WhiteLevel, 4095);
    // The blanks around the name are trimmed, and the byte 0xE9, which is not ASCII, becomes a
    // question mark. A name of blanks alone counts as absent, as checked below.
    EXPECT_EQ(bruch.CameraModel, "Kamera ?X");
    EXPECT_EQ(*bruch.AsShotNeutral, (std::vector<double>{0.5, 1, 0.8}));
    EXPECT_EQ(bruch.ColorMatrix, nullptr);  // only nine values are a matrix
    EXPECT_EQ(roh({Text(50708, "   ")}).CameraModel, std::nullopt);
    // 01 02 03 04 at 8: rows of three bytes, so the second row holds 04 and then bits past the block.
    EXPECT_EQ(*roh({}).Samples, (std::vector<std::uint16_t>{0x010, 0x203, 0x040, 0}));
}

TEST(DngReaderTest, BigTiffVerzeichnisse) {
    // Header, IFD at 16 with eight 20-byte entries, the four samples behind it.
    Bytes d{'I', 'I', 43, 0, 8, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0};
    // The sample offset is the directory start 16, the 8-byte entry count, eight entries of 20
    // bytes and the 8-byte link to the next directory, together 192. Another entry changes this
    // sum.
    const std::vector<std::pair<int, std::uint64_t>> eintraege{{256, 2}, {257, 2}, {258, 8}, {262, 32803}, {273, 16 + 8 + 8 * 20 + 8},
                                                               {277, 1}, {279, 4}, {50706, 0x00000401}};
    const auto u64 = [&](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) d.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    u64(eintraege.size());
    for (const auto& [tag, wert] : eintraege) {
        U16Le(d, static_cast<std::uint32_t>(tag));
        // The four version bytes fit into the 8-byte value field and stand there directly:
        // 0x00000401 is stored as 01 04 00 00, version 1.4.
        U16Le(d, tag == 50706 ? 1 : 16);  // LONG8, the version as BYTE x 4
        u64(tag == 50706 ? 4 : 1);
        u64(wert);
    }
    // A next-directory offset of 0 ends the chain; the samples must follow directly after it to
    // match the offset in tag 273.
    u64(0);
    Haenge(d, {9, 8, 7, 6});
    EXPECT_EQ(*DngReader::ReadRaw(d).Samples, (std::vector<std::uint16_t>{9, 8, 7, 6}));
}
