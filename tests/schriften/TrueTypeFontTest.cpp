/*
 * Tests how fonts are parsed and written, on installed fonts and on small ones built byte by byte.
 * Valid fonts are taken apart, written again and compared, or read as members of a collection.
 * Damaged fonts mostly start as a correct file in which single directory or table fields are then
 * overwritten, and the test compares the text of the resulting exception. The offsets used for
 * this follow the sfnt layout: a 12-byte header, then 16-byte records with tag, checksum, offset
 * and length at 0, 4, 8 and 12. SfntWriter sorts the records by tag, which is how the tests know
 * the index of a table.
 */
#include "schriften/TrueTypeFont.h"

#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "schriften/SfntWriter.h"
#include "tests/schriften/SchriftTesthilfe.h"
#include "tests/attrappen/Fehlermeldung.h"

namespace orvane::schriften {
namespace {

// Ties the tests below to the exception type UngueltigeDaten, so that they need to compare message
// texts only.
std::string Meldung(auto&& f) { return attrappen::Meldung<plattform::UngueltigeDaten>(f); }

using test::KleineSchrift;
using test::Lies;


std::vector<SfntWriter::Tabelle> TabellenVon(const TrueTypeFont& f) {
    std::vector<SfntWriter::Tabelle> t;
    for (const auto& [tag, e] : f.Tables) {
        // subspan does not check its range, so use this only with fonts whose tables lie fully
        // inside the file. Parsing alone does not ensure that, as CollectionChecks shows.
        auto b = f.Data.subspan(static_cast<std::size_t>(e.Offset), static_cast<std::size_t>(e.Length));
        t.emplace_back(tag, std::vector<std::uint8_t>(b.begin(), b.end()));
    }
    return t;
}

TEST(TrueTypeFont, DejaVuSansMetricsSurviveTheWriter) {
    const auto bytes = Lies(test::kDejaVu);
    const auto font = TrueTypeFont::Parse(bytes);
    EXPECT_EQ(font->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(font->SubfamilyName(), "Book");
    EXPECT_EQ(font->UnitsPerEm, 2048);
    EXPECT_EQ(font->GlyphCount, 6253);
    EXPECT_GT(font->GidForCodepoint('A'), 0);
    EXPECT_GT(font->AdvanceWidth(font->GidForCodepoint('A')), 0);

    // The version comes from the first four bytes of the original, so the copy keeps the same kind
    // of outlines in its header.
    auto neu = SfntWriter::Write(plattform::BigEndianLeser(bytes, "").U32(0), TabellenVon(*font));
    // The adjustment in head makes the sum over a whole font come out at this constant. It has to
    // be checked before neu is moved away.
    EXPECT_EQ(SfntWriter::Checksum(neu, 0, neu.size()), 0xB1B0AFBAu);
    const auto wieder = TrueTypeFont::ParseOwnedSfnt(std::move(neu));
    EXPECT_EQ(wieder->UnitsPerEm, font->UnitsPerEm);
    EXPECT_EQ(wieder->GlyphCount, font->GlyphCount);
    EXPECT_EQ(wieder->Ascender, font->Ascender);
    EXPECT_EQ(wieder->Descender, font->Descender);
    EXPECT_EQ(wieder->XMin, font->XMin);
    EXPECT_EQ(wieder->YMax, font->YMax);
    EXPECT_EQ(wieder->NumberOfHMetrics, font->NumberOfHMetrics);
    EXPECT_EQ(wieder->Cmap, font->Cmap);
    EXPECT_EQ(wieder->AdvanceWidth(100), font->AdvanceWidth(100));
}

TEST(SfntWriter, SortsTablesPadsAndAdjustsTheChecksum) {
    // Filled with 0xFF so that checkSumAdjustment arrives non-zero and the writer has to clear it
    // before it sums.
    std::vector<std::uint8_t> head(54, 0xFF);
    // The input is unsorted and covers lengths that need padding, an empty table and a tag of
    // three letters, which is filled up with a blank. Upper case sorts before lower case, so OS/2
    // comes first.
    const auto aus = SfntWriter::Write(0x00010000, {{"name", {1, 2, 3}}, {"head", head}, {"OS/2", {9}}, {"cmap", {}}, {"cvt", {5}}});
    const plattform::BigEndianLeser r(aus, "");
    std::vector<std::string> tags;
    for (int i = 0; i < 5; ++i) tags.emplace_back(reinterpret_cast<const char*>(aus.data() + 12 + 16 * i), 4);
    EXPECT_EQ(tags, (std::vector<std::string>{"OS/2", "cmap", "cvt ", "head", "name"}));
    EXPECT_EQ(r.U16(6), 64);  // searchRange for 5 tables
    // The largest power of two not above 5 is 4: searchRange is 4 * 16 = 64, entrySelector is 2,
    // and rangeShift is 5 * 16 - 64 = 16.
    EXPECT_EQ(r.U16(8), 2);
    EXPECT_EQ(r.U16(10), 16);
    // OS/2 (1 byte) is followed 4 bytes later by cmap; its checksum counts the padding as 0.
    EXPECT_EQ(r.U32(12 + 16 + 8), r.U32(12 + 8) + 4);
    // The single byte 9 counts as the top byte of a big-endian word.
    EXPECT_EQ(r.U32(12 + 4), 0x09000000u);
    EXPECT_EQ(SfntWriter::Checksum(aus, 0, aus.size()), 0xB1B0AFBAu);
    // The head record's checksum covers the table with checkSumAdjustment 0.
    const std::uint32_t headOffset = r.U32(12 + 48 + 8);
    // head is the fourth record, hence 12 + 48. Bytes 8 to 11 hold checkSumAdjustment; they are
    // cleared in a copy because the file already contains the final value.
    std::vector<std::uint8_t> kopie(aus.begin() + headOffset, aus.begin() + headOffset + 54);
    std::fill(kopie.begin() + 8, kopie.begin() + 12, 0);
    EXPECT_EQ(r.U32(12 + 48 + 4), SfntWriter::Checksum(kopie, 0, kopie.size()));

    // A head too short for checkSumAdjustment leaves the next table alone.
    const auto kurz = SfntWriter::Write(0x00010000, {{"head", {1, 2, 3, 4}}, {"hhea", {9, 9, 9, 9, 9, 9, 9, 9}}});
    // The field would lie at bytes 8 to 11 from the start of head. With a head of 4 bytes these
    // are bytes 4 to 7 of hhea, which must still be 9.
    EXPECT_EQ(std::vector<std::uint8_t>(kurz.end() - 8, kurz.end()), std::vector<std::uint8_t>(8, 9));

    // One table puts the data at 12 + 16 = 28. Without head there is nothing to adjust, so it is
    // written unchanged.
    const auto ohneHead = SfntWriter::Write(0x00010000, {{"abcd", {1, 2, 3, 4}}});
    EXPECT_EQ(std::vector<std::uint8_t>(ohneHead.begin() + 28, ohneHead.end()), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST(TrueTypeFont, CollectionMembers) {
    const auto bytes = Lies(test::kNotoCjk);
    for (int i = 0; i < 10; ++i) {
        const auto member = TrueTypeFont::ParseCollectionMember(bytes, i);
        // The collection's own header comes first, so a member's directory cannot start at 0; in a
        // standalone font it does.
        EXPECT_NE(member->DirectoryOffset, 0);
        const auto allein = member->AsStandalone();
        EXPECT_EQ(allein->DirectoryOffset, 0);
        EXPECT_EQ(allein->UnitsPerEm, member->UnitsPerEm);
        EXPECT_EQ(allein->GlyphCount, member->GlyphCount);
        EXPECT_EQ(allein->Ascender, member->Ascender);
        EXPECT_EQ(allein->FamilyName(), member->FamilyName());
        EXPECT_EQ(allein->Cmap, member->Cmap);
        EXPECT_TRUE(allein->HasCffOutlines());
        // A font that already stands alone is handed back itself, not copied once more.
        EXPECT_EQ(allein->AsStandalone(), allein);
    }
    EXPECT_EQ(Meldung([&] { TrueTypeFont::ParseCollectionMember(bytes, 10); }),
              "Die Sammlung enthaelt keine Schrift Nummer 10.");
    EXPECT_EQ(Meldung([&] { TrueTypeFont::ParseCollectionMember(Lies(test::kDejaVu), 0); }), "Keine Schriftsammlung (ttcf).");
    // Given to Parse, a collection is read as an sfnt at offset 0.
    EXPECT_EQ(Meldung([&] { TrueTypeFont::Parse(bytes); }), "Pflichttabelle 'head' fehlt.");
}

// A two-font collection built around one member whose last table ends exactly at the file end.
std::vector<std::uint8_t> Sammlung(std::int32_t verlaengerung) {
    // zzzz sorts behind head, hhea and maxp, and its 4 bytes need no padding. Its data therefore
    // ends exactly where the file ends.
    auto schrift = KleineSchrift({{"zzzz", {1, 2, 3, 4}}}, 1);
    // Tag, version 1.0, two fonts, two offsets: 12 + 2 * 4 = 20 bytes. Both offsets are 20, so
    // members 0 and 1 share one directory.
    std::vector<std::uint8_t> aus = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 20, 0, 0, 0, 20};
    // Offsets in the member's directory are relative to the file: shift them by 20.
    plattform::BigEndianLeser r(schrift, "");
    const int n = r.U16(4);
    for (int i = 0; i < n; ++i) plattform::SchreibeU32(schrift.data() + 12 + 16 * i + 8, r.U32(12 + 16 * i + 8) + 20);
    // zzzz is the last table: make it reach past the end.
    plattform::SchreibeU32(schrift.data() + 12 + 16 * (n - 1) + 12, 4 + static_cast<std::uint32_t>(verlaengerung));
    aus.insert(aus.end(), schrift.begin(), schrift.end());
    return aus;
}

TEST(TrueTypeFont, CollectionChecks) {
    EXPECT_EQ(TrueTypeFont::ParseCollectionMember(Sammlung(0), 1)->GlyphCount, 1);
    EXPECT_EQ(Meldung([&] { TrueTypeFont::ParseCollectionMember(Sammlung(0), 5); }),
              "Die Sammlung enthaelt keine Schrift Nummer 5.");
    EXPECT_EQ(Meldung([&] { TrueTypeFont::ParseCollectionMember(Sammlung(1), 0); }),
              "Eine Tabelle liegt ausserhalb der Sammlung.");
    // The same table in a standalone font parses.
    auto allein = KleineSchrift({{"zzzz", {1, 2, 3, 4}}}, 1);
    // Record 3 is zzzz; length 5 exceeds the file by one byte, just as in the collection refused
    // above.
    plattform::SchreibeU32(allein.data() + 12 + 16 * 3 + 12, 5);
    EXPECT_NO_THROW(TrueTypeFont::Parse(allein));
}

TEST(TrueTypeFont, DirectoryFailures) {
    // The fixed header alone takes 12 bytes.
    EXPECT_EQ(Meldung([] { TrueTypeFont::ParseOwnedSfnt(std::vector<std::uint8_t>(11, 0)); }), "Zu kurz fuer eine sfnt-Datei.");
    // Announces two tables, which need 12 + 2 * 16 = 44 bytes, but the file is cut to 32.
    std::vector<std::uint8_t> abgeschnitten = {0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0};
    abgeschnitten.resize(12 + 20);
    EXPECT_EQ(Meldung([&] { TrueTypeFont::Parse(abgeschnitten); }), "Tabellenverzeichnis abgeschnitten.");
    auto gross = KleineSchrift({}, 1);
    // Record 0 is head. The value has its top bit set and would be negative as a signed 32-bit
    // number.
    plattform::SchreibeU32(gross.data() + 12 + 8, 0x80000000u);
    EXPECT_EQ(Meldung([&] { TrueTypeFont::Parse(gross); }), "Tabelle 'head' hat einen ungueltigen Offset/Laenge.");
    auto ohneMaxp = SfntWriter::Write(0x00010000, {{"head", std::vector<std::uint8_t>(54)}, {"hhea", std::vector<std::uint8_t>(36)}});
    EXPECT_EQ(Meldung([&] { TrueTypeFont::Parse(ohneMaxp); }), "Pflichttabelle 'maxp' fehlt.");
    auto em0 = KleineSchrift({}, 1);
    // The position of head is read from its record, then unitsPerEm at + 18 is cleared.
    const std::uint32_t head = plattform::BigEndianLeser(em0, "").U32(12 + 8);
    plattform::SchreibeU16(em0.data() + head + 18, 0);
    EXPECT_EQ(Meldung([&] { TrueTypeFont::Parse(em0); }), "sfnt: unitsPerEm ist 0.");
    auto kurzerHead = SfntWriter::Write(0x00010000, {{"head", std::vector<std::uint8_t>(20)}, {"hhea", std::vector<std::uint8_t>(36)},
                                                     {"maxp", std::vector<std::uint8_t>(6)}});
    // hhea starts at 12 + 3 * 16 + 20 = 80, so numberOfHMetrics at 114 is cut off while the
    // directory stays whole. The error comes from reading the field, not from checking the
    // directory.
    kurzerHead.resize(kurzerHead.size() - 10);
    EXPECT_EQ(Meldung([&] { TrueTypeFont::Parse(kurzerHead); }), "sfnt: Lesezugriff jenseits der Datei.");
}

// Start and Ende are both included. Glyph belongs to Start, and the following code points take the
// following ids.
struct Gruppe {
    std::uint32_t Start, Ende, Glyph;
};

std::vector<std::uint8_t> Cmap12(const std::vector<Gruppe>& gruppen) {
    // 4 bytes of cmap header and one 8-byte encoding record put the subtable at 12. It has a
    // 16-byte header, followed by 12 bytes for each group. Its own length field stays 0; only the
    // group count is set.
    std::vector<std::uint8_t> c(12 + 16 + 12 * gruppen.size(), 0);
    plattform::SchreibeU16(c.data() + 2, 1);
    plattform::SchreibeU16(c.data() + 4, 3);
    plattform::SchreibeU16(c.data() + 6, 10);
    plattform::SchreibeU32(c.data() + 8, 12);
    plattform::SchreibeU16(c.data() + 12, 12);
    plattform::SchreibeU32(c.data() + 12 + 12, static_cast<std::uint32_t>(gruppen.size()));
    for (std::size_t i = 0; i < gruppen.size(); ++i) {
        plattform::SchreibeU32(c.data() + 12 + 16 + 12 * i, gruppen[i].Start);
        plattform::SchreibeU32(c.data() + 12 + 20 + 12 * i, gruppen[i].Ende);
        plattform::SchreibeU32(c.data() + 12 + 24 + 12 * i, gruppen[i].Glyph);
    }
    return c;
}

TEST(TrueTypeFont, CmapFormat12) {
    struct Fall {
        std::vector<Gruppe> Gruppen;
        std::size_t Anzahl;
    };
    // Nothing above U+10FFFF is mapped; glyph ids of 2^31 and above, or not below GlyphCount,
    // are not stored; after 262,144 visited code points the scan stops (the second group of the
    // last case is never reached).
    for (const Fall& f : {Fall{{{0x10FFF0, 0xFFFFFFFF, 1}}, 16}, Fall{{{0x110000, 0x110010, 1}}, 0},
                          Fall{{{0x41, 0x41, 0x80000000u}}, 0}, Fall{{{0x41, 0x41, 65535}}, 0},
                          Fall{{{0, 300000, 0}, {0x10FF00, 0x10FF00, 1}}, 65535}}) {
        const auto font = TrueTypeFont::ParseOwnedSfnt(KleineSchrift({{"cmap", Cmap12(f.Gruppen)}}, 65535));
        // In the first case 0x10FFF0 to 0x10FFFF are 16 code points. In the last, code points 0 to
        // 65534 get ids 0 to 65534, which makes 65535; had the second group been reached, it would
        // be 65536.
        EXPECT_EQ(font->Cmap.Anzahl(), static_cast<std::int64_t>(f.Anzahl)) << f.Gruppen[0].Start;
        for (const auto& b : font->Cmap.Bereiche()) {
            EXPECT_GE(b.Glyph, 0);
            // The ids of a range run on with its code points, so this is the id of the last one.
            // It must be a real glyph as well.
            EXPECT_LT(b.Glyph + (b.Letzter - b.Erster), font->GlyphCount);
        }
    }
}

TEST(TrueTypeFont, CmapFormat4AndSubtableChoice) {
    // One segment 0xFFF0..0xFFFF with idDelta 1, then the required final segment.
    std::vector<std::uint8_t> f4(16 + 8 * 2, 0);
    plattform::SchreibeU16(f4.data(), 4);
    // This field holds twice the number of segments. idRangeOffset stays 0 for both, so a glyph id
    // is the code point plus idDelta, modulo 65536.
    plattform::SchreibeU16(f4.data() + 6, 4);
    plattform::SchreibeU16(f4.data() + 14, 0xFFFF);      // endCode[0]
    plattform::SchreibeU16(f4.data() + 16, 0xFFFF);      // endCode[1]
    plattform::SchreibeU16(f4.data() + 18 + 2, 0xFFF0);  // startCode[0]
    plattform::SchreibeU16(f4.data() + 18 + 4, 0xFFFF);  // startCode[1]
    plattform::SchreibeU16(f4.data() + 22 + 2, 1);       // idDelta[0]
    plattform::SchreibeU16(f4.data() + 22 + 4, 1);
    std::vector<std::uint8_t> cmap(4 + 8 * 2, 0);
    plattform::SchreibeU16(cmap.data() + 2, 2);
    plattform::SchreibeU16(cmap.data() + 4, 3);  // (3, 10) pointing past the end of the file
    plattform::SchreibeU16(cmap.data() + 6, 10);
    // This subtable cannot be read; the parser must pass over it and still use the next record.
    plattform::SchreibeU32(cmap.data() + 8, 0x7FFFFFF0);
    plattform::SchreibeU16(cmap.data() + 12, 3);  // (3, 1): the format 4 subtable
    plattform::SchreibeU16(cmap.data() + 14, 1);
    // Taken before f4 is appended, so it is the place where f4 will start: 4 + 2 * 8 = 20.
    plattform::SchreibeU32(cmap.data() + 16, static_cast<std::uint32_t>(cmap.size()));
    cmap.insert(cmap.end(), f4.begin(), f4.end());
    const auto font = TrueTypeFont::ParseOwnedSfnt(KleineSchrift({{"cmap", cmap}}, 65535));
    // 0xFFF0..0xFFFE map to 0xFFF1..0xFFFF; the last is not below GlyphCount and stays out.
    EXPECT_EQ(font->Cmap.Anzahl(), 14);
    EXPECT_EQ(font->GidForCodepoint(0xFFF0), 0xFFF1);
    EXPECT_EQ(font->GidForCodepoint(0xFFFE), 0);
    EXPECT_EQ(font->GidForCodepoint(0xFFFF), 0);
}

TEST(TrueTypeFont, NamesAdvancesAndLocations) {
    // name: a Macintosh record first, a Windows en-US record of blanks, a Windows record.
    std::vector<std::uint8_t> name(6 + 12 * 3, 0);
    plattform::SchreibeU16(name.data() + 2, 3);
    // The texts are appended further down, so the size at this point, 42, is where they begin.
    plattform::SchreibeU16(name.data() + 4, static_cast<std::uint32_t>(name.size()));
    // Windows texts are UTF-16 big-endian: the 4 bytes from 3 are a blank and U+0000, the 4 bytes
    // from 7 are "Wi".
    std::vector<std::uint8_t> texte = {'M', 'a', 'c', 0, ' ', 0, 0, 0, 'W', 0, 'i'};
    auto rec = [&](int i, int plat, int lang, int len, int off) {
        std::uint8_t* p = name.data() + 6 + 12 * i;
        plattform::SchreibeU16(p, static_cast<std::uint32_t>(plat));
        plattform::SchreibeU16(p + 2, plat == 3 ? 1 : 0);
        plattform::SchreibeU16(p + 4, static_cast<std::uint32_t>(lang));
        // All three records carry name id 1, the family, so there is no subfamily to find.
        plattform::SchreibeU16(p + 6, 1);
        plattform::SchreibeU16(p + 8, static_cast<std::uint32_t>(len));
        plattform::SchreibeU16(p + 10, static_cast<std::uint32_t>(off));
    };
    rec(0, 1, 0, 3, 0);
    rec(1, 3, 0x0409, 4, 3);
    rec(2, 3, 0x0407, 4, 7);
    name.insert(name.end(), texte.begin(), texte.end());
    // Only the first entry has an advance, 10. The 20 lies where the plain side bearings begin and
    // must not be taken for an advance.
    std::vector<std::uint8_t> hmtx = {0, 10, 0, 0, 0, 20};
    std::vector<std::uint8_t> loca = {0, 0, 0, 0, 0, 6, 0, 5};  // short offsets: 0, 0, 12, 10
    const auto font = TrueTypeFont::ParseOwnedSfnt(KleineSchrift({{"name", name}, {"hmtx", hmtx}, {"loca", loca}, {"glyf", std::vector<std::uint8_t>(12)}}, 3));
    EXPECT_EQ(font->FamilyName(), "Wi");  // Windows German wins over Macintosh, blanks skipped
    EXPECT_EQ(font->SubfamilyName(), std::nullopt);
    EXPECT_EQ(font->AdvanceWidth(2), 10);  // NumberOfHMetrics 1: the last entry for all
    EXPECT_EQ(font->AdvanceWidth(-1), 0);
    EXPECT_EQ(font->AdvanceWidth(3), 0);
    // Starts at -1 so that the length 0 of the empty glyph has to come from the call.
    std::int32_t off = -1, len = -1;
    EXPECT_TRUE(font->TryGlyphLocation(0, off, len));
    EXPECT_EQ(len, 0);
    EXPECT_TRUE(font->TryGlyphLocation(1, off, len));
    EXPECT_EQ(len, 12);
    EXPECT_FALSE(font->TryGlyphLocation(2, off, len));  // decreasing entries
}

TEST(TrueTypeFont, LaterDuplicateTableWins) {
    // The writer sorts maxq directly behind maxp. Using another name first fixes which of the two
    // records comes later.
    auto bytes = KleineSchrift({{"maxq", std::vector<std::uint8_t>(6, 0)}}, 7);
    // Rename 'maxq' to 'maxp': the record after the real maxp replaces it (glyph count 0).
    const plattform::BigEndianLeser r(bytes, "");
    for (int i = 0; i < 4; ++i)
        if (std::memcmp(bytes.data() + 12 + 16 * i, "maxq", 4) == 0) bytes[12 + 16 * i + 3] = 'p';
    // The tag was changed without correcting any checksum, so this relies on Parse not comparing
    // them.
    const auto font = TrueTypeFont::Parse(bytes);
    EXPECT_EQ(font->GlyphCount, 0);
}

}  // namespace
}  // namespace orvane::schriften
