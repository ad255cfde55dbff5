// Profile reading: the header and tag-table refusals, text tags, and every profile Debian ships
// in icc-profiles-free.

#include <gtest/gtest.h>

#include <filesystem>

#include "bilder/farbe/IccProfile.h"
#include "bilder/farbe/IccStandardProfiles.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/bilder/Bildbau.h"

namespace orvane::bilder::farbe {
namespace {

using test::Bytes;
using Std = IccStandardProfiles;

// Returns the text of the UngueltigeDaten raised while parsing b. The tests compare whole
// sentences, so rewording an error in the parser means changing it here too.
std::string Fehler(const Bytes& b) {
    return attrappen::Meldung<plattform::UngueltigeDaten>([&] { IccProfile::Parse(b); });
}

// The type signature fills bytes 0 to 3, bytes 4 to 7 stay zero and the text starts at byte 8. No
// terminator is added; a caller who wants trailing NULs puts them into the text.
Bytes Ascii(std::string_view typ, std::string_view text) {
    Bytes b(8 + text.size());
    Std::WriteAsciiInto(b, 0, typ);
    Std::WriteAsciiInto(b, 8, text);
    return b;
}

// An "mluc" tag with one record per language, each holding its text in UTF-16BE.
Bytes Mluc(const std::vector<std::pair<std::string, std::u16string>>& saetze) {
    // Only the 16-byte head and the 12-byte records are reserved here; the texts are appended
    // behind them. Two records give 16 + 24 = 40 bytes, so the first text starts at 40.
    Bytes b(16 + 12 * saetze.size());
    Std::WriteAsciiInto(b, 0, "mluc");
    Std::WriteUInt32(b, 8, static_cast<std::uint32_t>(saetze.size()));
    // The size of one record, which must agree with the stride of 12 used for p below.
    Std::WriteUInt32(b, 12, 12);
    for (std::size_t k = 0; k < saetze.size(); ++k) {
        const std::size_t p = 16 + 12 * k;
        Std::WriteAsciiInto(b, p, saetze[k].first);
        // The length counts bytes, not characters: "Modell" has 6 UTF-16 units and gives 12.
        Std::WriteUInt32(b, p + 4, static_cast<std::uint32_t>(2 * saetze[k].second.size()));
        // Read before the text is appended, so the current size is exactly where this text will
        // begin. After "Hersteller" at 40, which takes 20 bytes, the next text starts at 60.
        Std::WriteUInt32(b, p + 8, static_cast<std::uint32_t>(b.size()));
        for (char16_t z : saetze[k].second) {
            b.push_back(static_cast<std::uint8_t>(z >> 8));
            b.push_back(static_cast<std::uint8_t>(z & 0xFF));
        }
    }
    return b;
}

// Each case damages one 32-bit field of a valid empty profile, so the message shows which check
// caught it. The messages also pin the order of the checks where one input breaks two rules.
TEST(IccProfile, HeaderAndTagTableRefusals) {
    // The smallest valid profile is a 128-byte header and a 4-byte tag count of zero, 132 bytes
    // together.
    auto leer = Std::Assemble("mntr", "RGB ", "XYZ ", {});
    ASSERT_EQ(leer.size(), 132u);
    EXPECT_TRUE(IccProfile::Parse(leer).Tags.empty());
    // The header still states 132 here, yet the message speaks of too little data: the minimum
    // length is checked before the size field is compared.
    EXPECT_EQ(Fehler(Bytes(leer.begin(), leer.end() - 1)),
              "ICC-Profil: die Daten sind mit 131 Byte zu kurz (Kopf und Tag-Zaehler brauchen 132).");

    struct Fall {
        std::size_t Stelle;
        std::uint32_t Wert;
        const char* Meldung;
    };
    // Fields above the signed 32-bit range are reported as -1: both 0x80000000 and 0xFFFFFFFF
    // appear that way. A count of 4097 would also run past the end, but is refused by the limit
    // first. One entry needs 132 + 12 = 144 bytes and fails on the table length.
    for (const auto& f : {
             // 0x61637370 spells "acsp"; adding 1 turns the last letter into 'q'.
             Fall{36, 0x61637370 + 1, "ICC-Profil: die Signatur 'acsp' bei Byte 36 fehlt — das sind keine ICC-Daten."},
             Fall{0, 131, "ICC-Profil: die im Kopf angegebene Groesse 131 passt nicht zu den 132 gelieferten Bytes."},
             Fall{0, 0x80000000, "ICC-Profil: die im Kopf angegebene Groesse -1 passt nicht zu den 132 gelieferten Bytes."},
             Fall{128, 4097, "ICC-Profil: unbrauchbare Tag-Anzahl 4097."},
             Fall{128, 0xFFFFFFFF, "ICC-Profil: unbrauchbare Tag-Anzahl -1."},
             Fall{128, 1, "ICC-Profil: die Tag-Tabelle mit 1 Eintraegen reicht ueber das Profilende hinaus."},
             Fall{12, 0x4D4E5452, "ICC-Profil: unbekannte Geraeteklasse 'MNTR'."},
             Fall{20, 0x58595A58, "ICC-Profil: unbekannter Farbraum 'XYZX'."},
             Fall{64, 4, "ICC-Profil: unbekannter Wiedergabe-Intent 4."},
         }) {
        // A fresh copy for each case, so that an earlier damaged field cannot trigger the error
        // expected of a later one.
        auto b = leer;
        Std::WriteUInt32(b, f.Stelle, f.Wert);
        EXPECT_EQ(Fehler(b), f.Meldung) << f.Stelle;
    }

    // Bytes after the header's size are ignored; a tag at offset 100 fails though it fits.
    auto profil = Std::Assemble("scnr", "GRAY", "Lab ", {{"desc", Std::TextDescription("x")}});
    auto laenger = profil;
    laenger.resize(profil.size() + 100, 0xEE);
    // The parsed profile keeps just the bytes that the header's size covers; the 100 bytes of
    // padding are cut off.
    EXPECT_EQ(IccProfile::Parse(laenger).Bytes, profil);
    // The first table entry starts at 132 with its signature, so 136 is its offset field. The
    // range 100 to 192 lies within the 236 bytes, but it begins inside the header and table, which
    // end at 144.
    Std::WriteUInt32(profil, 136, 100);
    EXPECT_EQ(Fehler(profil), "ICC-Profil: der Tag 'desc' zeigt mit Versatz 100 und Laenge 92 aus dem Profil hinaus.");
}

// The entries cover the text types side by side, with one signature listed twice, an empty text
// and a tag that holds no text.
TEST(IccProfile, TextTagsAndDuplicates) {
    auto p = IccProfile::Parse(Std::Assemble("mntr", "RGB ", "XYZ ",
                                             {
                                                 {"desc", Std::TextDescription("erste")},
                                                 {"desc", Std::TextDescription("zweite")},
                                                 {"cprt", Ascii("text", std::string("frei\0\0", 6))},
                                                 {"dmnd", Mluc({{"de", u"Hersteller"}, {"EN", u"Maker \u00e9"}})},
                                                 {"dmdd", Mluc({{"de", u"Modell"}, {"fr", u"mod\u00e8le"}})},
                                                 {"leer", Ascii("text", "")},
                                                 {"wtpt", Std::XyzType(0.9642, 1, 0.8249)},
                                             }));
    // The table keeps both "desc" entries in file order, while the map holds one entry per
    // signature. The first one wins, which is why TextOf gives "erste".
    EXPECT_EQ(p.TagTable.size(), 7u);
    EXPECT_EQ(p.Tags.size(), 6u);
    EXPECT_EQ(p.TextOf("desc"), "erste");
    // The tag stores six bytes; the two trailing NULs are not part of the result.
    EXPECT_EQ(p.TextOf("cprt"), "frei");
    // The English record is preferred although it comes second, and its upper-case "EN" still
    // matches. Without an English record, as in "dmdd", the first one is used.
    EXPECT_EQ(p.TextOf("dmnd"), "Maker \u00e9");
    EXPECT_EQ(p.TextOf("dmdd"), "Modell");
    // An empty text, a tag of another type and a missing tag all give nullopt, so a caller need
    // not tell them apart.
    EXPECT_EQ(p.TextOf("leer"), std::nullopt);
    EXPECT_EQ(p.TextOf("wtpt"), std::nullopt);
    EXPECT_EQ(p.TextOf("fehl"), std::nullopt);
    // The offset is taken from the entry itself, so this compares signature, length and type. The
    // length is 8 bytes of head plus three 4-byte numbers.
    EXPECT_EQ(p.TagTable[6], (IccTag{.Signature = "wtpt", .Offset = p.TagTable[6].Offset, .Length = 20, .TypeSignature = "XYZ "}));
    EXPECT_EQ(p.ToString(), "erste — Display, Rgb (3 Kanaele) nach Xyz, v2.4");
    EXPECT_FALSE(p.HasMatrixTrc());
}

TEST(IccProfile, EveryProfileOfDebiansFreeProfilesParses) {
    const std::filesystem::path ordner = "/usr/share/color/icc";
    if (!std::filesystem::exists(ordner / "sRGB.icc")) GTEST_SKIP() << "icc-profiles-free fehlt";
    int gelesen = 0;
    for (const auto& e : std::filesystem::directory_iterator(ordner)) {
        const auto endung = e.path().extension().string();
        // The comparison is case-sensitive, and files with other endings are passed over.
        if (endung != ".icc" && endung != ".ICM") continue;
        const auto p = IccProfile::Parse(test::Lies(e.path()));
        EXPECT_FALSE(p.ToString().empty()) << e.path();
        ++gelesen;
    }
    // A lower bound, so that a directory with hardly any profiles does not pass unnoticed.
    EXPECT_GE(gelesen, 14);
    std::optional<IccProfile> srgb;
    // An assertion, because srgb is dereferenced in the next lines.
    ASSERT_TRUE(IccProfile::TryParse(test::Lies(ordner / "sRGB.icc"), srgb));
    EXPECT_TRUE(srgb->HasMatrixTrc());
    EXPECT_EQ(srgb->ColorSpace, IccColorSpace::Rgb);
    // Ten bytes are below the minimum of 132. The optional still holds the sRGB profile at this
    // point, and a failed TryParse has to empty it.
    EXPECT_FALSE(IccProfile::TryParse(Bytes(10), srgb));
    EXPECT_FALSE(srgb.has_value());
}

// A fuzz finding: a localised text tag whose record count and record size are both near 2^32.
// Their product passes the 64-bit range; the tag is refused without computing it.
TEST(IccProfile, LocalisedTextWithHugeCountsIsRefused) {
    const Bytes bytes = test::Lies(test::Fixtur("farbe", "ueberlauf-mluc.icc"));
    std::optional<IccProfile> profil;
    // Parsing succeeds even so: the text tag's contents are judged when TextOf reads them, and a
    // bad one costs that text, not the profile.
    ASSERT_TRUE(IccProfile::TryParse(bytes, profil));
    EXPECT_EQ(profil->TextOf("desc"), std::nullopt);
}

}  // namespace
}  // namespace orvane::bilder::farbe
