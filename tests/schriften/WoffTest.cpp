/*
 * Unpacks WOFF and WOFF2 fonts and checks the result against the plain sfnt fonts they correspond
 * to, then feeds in broken containers and compares the exact error text. Good fonts go through
 * TrueTypeFont::Parse and are compared glyph by glyph in GleicheSchriften; TabellenInhalt adds a
 * byte comparison of the tables where the bytes have to agree. Broken input goes mostly straight
 * to the unpackers, with Meldung turning the thrown UngueltigeDaten into text. One test runs the
 * programs woff2_compress and woff2_decompress, so both must be startable on the machine.
 */
#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "schriften/GlyphBoundsReader.h"
#include "schriften/TrueTypeFont.h"
#include "schriften/Woff2Font.h"
#include "schriften/WoffFont.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/schriften/SchriftTesthilfe.h"

namespace orvane::schriften {
namespace {

// Fixes the exception type, so the expectations below only have to compare texts.
std::string Meldung(auto&& f) { return attrappen::Meldung<plattform::UngueltigeDaten>(f); }


// Same cmap, advances and glyph outlines.
void GleicheSchriften(const TrueTypeFont& a, const TrueTypeFont& b) {
    EXPECT_EQ(a.Cmap, b.Cmap);
    // Fatal, unlike the other checks: the loop uses a's glyph numbers on b as well, which only
    // makes sense when both counts agree.
    ASSERT_EQ(a.GlyphCount, b.GlyphCount);
    // The readers decode from each font's own Data, that is from the unpacked sfnt bytes, so
    // damage to the outline tables shows up here even when cmap and advances agree.
    const auto ra = GlyphBoundsReader::Create(TrueTypeFont::ParseSfnt(a.Data, 0));
    const auto rb = GlyphBoundsReader::Create(TrueTypeFont::ParseSfnt(b.Data, 0));
    for (int g = 0; g < a.GlyphCount; ++g) {
        EXPECT_EQ(a.AdvanceWidth(g), b.AdvanceWidth(g)) << g;
        test::Aufzeichner ua, ub;
        // The return values must match too, so a glyph that yields no outline in one font has to
        // yield none in the other.
        EXPECT_EQ(ra.TryGetOutline(g, ua), rb.TryGetOutline(g, ub)) << g;
        std::string warum;
        EXPECT_TRUE(test::GleicheUmrisse(ua.U, ub.U, 0, warum)) << g << ": " << warum;
    }
}

TEST(Woff, FontAwesomeWoffAndWoff2GiveTheTtf) {
    const auto ttf = test::Lies(test::kAwesome.string() + ".ttf");
    const auto woff = test::Lies(test::kAwesome.string() + ".woff");
    const auto woff2 = test::Lies(test::kAwesome.string() + ".woff2");
    const auto t = TrueTypeFont::Parse(ttf);
    GleicheSchriften(*TrueTypeFont::Parse(woff), *t);
    GleicheSchriften(*TrueTypeFont::Parse(woff2), *t);
}

// Copies each table's bytes under its tag and leaves the offsets out, so two fonts whose tables
// lie in a different order or at different positions still compare equal.
std::map<std::string, std::vector<std::uint8_t>> TabellenInhalt(const TrueTypeFont& f) {
    std::map<std::string, std::vector<std::uint8_t>> m;
    for (const auto& [tag, e] : f.Tables) {
        auto b = f.Data.subspan(static_cast<std::size_t>(e.Offset), static_cast<std::size_t>(e.Length));
        m[tag].assign(b.begin(), b.end());
    }
    return m;
}

TEST(Woff2, MatchesTheReferenceDecompressor) {
    attrappen::TempOrdner ordner;
    for (const std::filesystem::path& quelle : {test::kDejaVu, std::filesystem::path(test::kAwesome.string() + ".ttf")}) {
        const auto ttf = ordner / "probe.ttf";
        // The second pass finds the first font's probe.ttf in the same folder; without
        // overwrite_existing the copy would throw.
        std::filesystem::copy_file(quelle, ttf, std::filesystem::copy_options::overwrite_existing);
        // Both tool runs are fatal on a nonzero code, because the files read afterwards would be
        // missing or left over from an earlier step.
        ASSERT_EQ(plattform::Prozess::Laufe({.Programm = "woff2_compress", .Argumente = {ttf.string()}}).Code, 0);
        ASSERT_EQ(plattform::Prozess::Laufe({.Programm = "woff2_decompress", .Argumente = {(ordner / "probe.woff2").string()}}).Code, 0);
        const auto gepackt = test::Lies(ordner / "probe.woff2");
        const auto referenz = test::Lies(ttf);  // overwritten by woff2_decompress
        const auto unsere = TrueTypeFont::Parse(gepackt);
        const auto ihre = TrueTypeFont::Parse(referenz);
        auto a = TabellenInhalt(*unsere), b = TabellenInhalt(*ihre);
        // These three may differ between correct decoders: glyf is rebuilt from the transformed
        // streams, loca holds offsets into it, and head holds a checksum over the whole file.
        // Their content is still covered, since GleicheSchriften compares the decoded outlines.
        for (const char* tag : {"glyf", "loca", "head"}) a.erase(tag), b.erase(tag);
        EXPECT_EQ(a, b) << quelle;
        GleicheSchriften(*unsere, *ihre);
    }
}

TEST(Woff2, TransformedHmtxIsReversed) {
    const auto woff2 = test::Lies(std::filesystem::path(orvane::orte::Testdaten) / "schriften/hmtx-transformiert.woff2");
    const auto quelle = test::Lies(std::filesystem::path(orvane::orte::Testdaten) / "schriften/hmtx-quelle.ttf");
    const auto a = TrueTypeFont::Parse(woff2);
    const auto b = TrueTypeFont::Parse(quelle);
    // The transformed hmtx can leave out left side bearings, which the decoder then takes from
    // each glyph's xMin. GleicheSchriften looks at advances and outlines but not at bearings, so
    // the table is compared byte by byte here.
    EXPECT_EQ(TabellenInhalt(*a)["hmtx"], TabellenInhalt(*b)["hmtx"]);
    GleicheSchriften(*a, *b);
}

TEST(Woff, Failures) {
    // 44 bytes is exactly a WOFF header; the table count is the 16-bit value at offset 12.
    std::vector<std::uint8_t> kopf(44, 0);
    std::memcpy(kopf.data(), "wOFF", 4);
    plattform::SchreibeU16(kopf.data() + 12, 4097);
    EXPECT_EQ(Meldung([&] { WoffFont::Unpack(kopf); }), "WOFF: ungueltige Tabellenzahl 4097.");
    plattform::SchreibeU16(kopf.data() + 12, 0);
    EXPECT_EQ(Meldung([&] { WoffFont::Unpack(kopf); }), "WOFF: ungueltige Tabellenzahl 0.");
    // The largest accepted count passes the count check and fails at the next one: 4096 entries of
    // 20 bytes cannot follow in a file of 44 bytes.
    plattform::SchreibeU16(kopf.data() + 12, 4096);
    EXPECT_EQ(Meldung([&] { WoffFont::Unpack(kopf); }), "WOFF: Tabellenverzeichnis abgeschnitten.");
    // One byte short of a header and all zeros: this gives the signature message, not one about
    // truncation.
    EXPECT_EQ(Meldung([&] { WoffFont::Unpack(std::vector<std::uint8_t>(43)); }), "Keine WOFF-1.0-Datei (Signatur fehlt).");

    // One table: "OTTO" flavor, origLength 5 stored as is, wrong checksum kept.
    std::vector<std::uint8_t> w(44 + 20 + 8, 0);
    std::memcpy(w.data(), "wOFFOTTO", 8);
    plattform::SchreibeU16(w.data() + 12, 1);
    std::memcpy(w.data() + 44, "abcd", 4);
    // The entry's fields after the tag: offset 64 (44 header + 20 entry), stored length 5,
    // original length 5, checksum. Equal lengths mean the data is not compressed.
    plattform::SchreibeU32(w.data() + 48, 64);
    plattform::SchreibeU32(w.data() + 52, 5);
    plattform::SchreibeU32(w.data() + 56, 5);
    plattform::SchreibeU32(w.data() + 60, 0x12345678);
    std::memcpy(w.data() + 64, "hallo", 5);
    const auto sfnt = WoffFont::Unpack(w);
    // 12 bytes of sfnt header, 16 for one table record, and the 5 data bytes padded to 8.
    ASSERT_EQ(sfnt.size(), 12u + 16 + 8);
    EXPECT_EQ(std::string(sfnt.begin(), sfnt.begin() + 4), "OTTO");
    // Offset 16 is 12 + 4: the checksum follows the tag in the first record.
    EXPECT_EQ(plattform::BigEndianLeser(sfnt, "").U32(16), 0x12345678u);
    // The data starts at 12 + 16 = 28. The explicit length 8 keeps the three padding zeros in the
    // expected string, which would otherwise end at the first one.
    EXPECT_EQ(std::string(sfnt.begin() + 28, sfnt.end()), std::string("hallo\0\0\0", 8));
    plattform::SchreibeU32(w.data() + 52, 6);  // compLength above origLength
    EXPECT_EQ(Meldung([&] { WoffFont::Unpack(w); }), "WOFF: ungueltiger Tabelleneintrag.");
    plattform::SchreibeU32(w.data() + 52, 4);  // "hall" is no zlib stream
    EXPECT_EQ(Meldung([&] { WoffFont::Unpack(w); }), "WOFF: Tabelle liess sich nicht dekomprimieren.");
}

TEST(Woff2, Failures) {
    struct Fall {
        std::vector<std::uint8_t> Bytes;
        std::uint32_t Wert;
        const char* Meldung;
    };
    // Each byte carries 7 bits, high ones first, and its top bit says that more follow. 0x81 0x00
    // gives (1 << 7) + 0 = 128. 0x90 and four more bytes gives 0x10 << 28 = 2^32, one more than 32
    // bits hold. In the last case the fifth byte still announces a sixth. A null Meldung marks the
    // case that must succeed.
    for (const Fall& f : {Fall{{0x80, 0x01}, 0, "WOFF2: UIntBase128 mit fuehrender Null."}, Fall{{0x81, 0x00}, 128, nullptr},
                          Fall{{0x90, 0x80, 0x80, 0x80, 0x00}, 0, "WOFF2: UIntBase128 zu gross."},
                          Fall{{0x81, 0x80, 0x80, 0x80, 0x80}, 0, "WOFF2: UIntBase128 laenger als 5 Byte."}}) {
        std::size_t p = 0;
        if (f.Meldung) EXPECT_EQ(Meldung([&] { Woff2Font::ReadBase128(f.Bytes, p); }), f.Meldung);
        else EXPECT_EQ(Woff2Font::ReadBase128(f.Bytes, p), f.Wert);
    }
    // 48 bytes is exactly a WOFF2 header, so with one table the directory would begin right at the
    // end of the data.
    std::vector<std::uint8_t> kopf(48, 0);
    std::memcpy(kopf.data(), "wOF2", 4);
    plattform::SchreibeU16(kopf.data() + 12, 4097);
    EXPECT_EQ(Meldung([&] { Woff2Font::Unpack(kopf); }), "WOFF2: ungueltige Tabellenzahl 4097.");
    plattform::SchreibeU16(kopf.data() + 12, 1);
    EXPECT_EQ(Meldung([&] { Woff2Font::Unpack(kopf); }), "WOFF2: fehlerhafter Aufbau.");  // directory past the end

    auto woff2 = test::Lies(test::kAwesome.string() + ".woff2");
    auto kaputt = woff2;
    // Flips bits in 64 bytes in the middle of the file, well inside the compressed stream, leaving
    // header and directory intact.
    for (std::size_t i = kaputt.size() / 2; i < kaputt.size() / 2 + 64; ++i) kaputt[i] ^= 0x5A;
    EXPECT_EQ(Meldung([&] { TrueTypeFont::Parse(kaputt); }), "WOFF2: fehlerhafter Aufbau.");
    auto kurz = woff2;
    kurz.resize(kurz.size() / 2);
    // Offset 20 holds the compressed size. Lowering it to fit the halved file gets past a plain
    // size check, so the error has to come from the cut stream itself.
    plattform::SchreibeU32(kurz.data() + 20, static_cast<std::uint32_t>(kurz.size() - 200));
    const auto m = Meldung([&] { TrueTypeFont::Parse(kurz); });
    // Where the cut is noticed depends on the stream, so either message is accepted.
    EXPECT_TRUE(m == "WOFF2: Tabellendaten abgeschnitten." || m == "WOFF2: fehlerhafter Aufbau.") << m;
}

// A fuzz finding: a transformed glyph without points once copied zero flag bytes from a null
// pointer. It unpacks, or fails with the format's own error.
TEST(WoffTest, GlyphWithoutPointsUnpacks) {
    const auto woff2 = test::Lies(std::filesystem::path(orvane::orte::Testdaten) / "schriften/woff2-leere-flags.bin");
    try {
        // Only UngueltigeDaten is caught; any other exception leaves the test body and fails it.
        EXPECT_FALSE(Woff2Font::Unpack(woff2).empty());
    } catch (const plattform::UngueltigeDaten& e) {
        SUCCEED() << e.what();
    }
}

}  // namespace
}  // namespace orvane::schriften
