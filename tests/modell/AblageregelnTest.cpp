/*
 * Checks the rules of the file store: how sizes are shown, which store keys, digests and file
 * names are accepted, and how a name becomes a path below its key's folder. Null optionals are fed
 * in beside empty and overlong texts, so the checks must cope with a missing value. The last test
 * leaves the rules aside and sends the store's records through ModellJson, fixing key order,
 * defaults and number parsing.
 */
#include "modell/austausch/Ablageregeln.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/austausch/Ablageeintrag.h"
#include "modell/austausch/Ablagemeldung.h"
#include "modell/austausch/Ablageverzeichnis.h"
#include "modell/austausch/Weitergabe.h"
#include "modell/austausch/WeitergabeMeldung.h"
#include "plattform/Fehler.h"

namespace orvane::modell {

using plattform::DatumZeit;

// The unit grows by steps of 1024 and stops at GB. It is chosen before rounding, so 1048575 bytes
// (1023.999 KB) print as "1024 KB", not "1 MB". KB rounds to one decimal, GB may show two, and
// trailing zeros are dropped. Negative counts stay in plain bytes.
TEST(Ablageregeln, SizeText) {
    const std::pair<std::int64_t, const char*> faelle[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1 KB"},
        {1536, "1.5 KB"},
        {1075, "1 KB"},  // 1.0498 rounds down
        {1076, "1.1 KB"},
        {1048575, "1024 KB"},
        {1048576, "1 MB"},
        {524288000, "500 MB"},
        {1073741823, "1024 MB"},
        {1073741824, "1 GB"},
        {1610612736, "1.5 GB"},
        {1342177280, "1.25 GB"},
        {8589934592, "8 GB"},
        {INT64_MAX, "8589934592 GB"},
        {-5, "-5 B"},
        {INT64_MIN, "-9223372036854775808 B"},
    };
    for (const auto& [bytes, text] : faelle) EXPECT_EQ(Ablageregeln::Groesse(bytes), text) << bytes;
}

// A key has 1 to 100 characters: the test accepts 100 and refuses 101. Separators, a colon,
// blanks, non-ASCII letters and a leading dot are refused.
TEST(Ablageregeln, StoreKeys) {
    EXPECT_TRUE(Ablageregeln::GueltigerSchluessel("a"));
    EXPECT_TRUE(Ablageregeln::GueltigerSchluessel(std::string(100, 'k')));
    EXPECT_TRUE(Ablageregeln::GueltigerSchluessel("build_7.x-y"));
    const std::optional<std::string> falsch[] = {
        std::nullopt, "", std::string(101, 'k'), ".versteckt", "a b", "a/b", "a\\b", "schlüssel", "a:b",
    };
    for (const auto& text : falsch) EXPECT_FALSE(Ablageregeln::GueltigerSchluessel(text)) << text.value_or("null");
}

TEST(Ablageregeln, Digests) {
    std::string klein(64, 'a');
    // 22 mixed digits plus 42 times F give exactly 64 characters, so both letter cases are tested
    // together at the valid length.
    std::string gemischt = "0123456789abcdefABCDEF" + std::string(42, 'F');
    EXPECT_TRUE(Ablageregeln::GueltigeSha(klein));
    EXPECT_TRUE(Ablageregeln::GueltigeSha(std::string(64, 'E')));
    EXPECT_TRUE(Ablageregeln::GueltigeSha(gemischt));
    EXPECT_FALSE(Ablageregeln::GueltigeSha(std::string(63, 'a')));
    EXPECT_FALSE(Ablageregeln::GueltigeSha(std::string(65, 'a')));
    // The length is right at 64 here, so the refusal must come from "g" not being a hex digit.
    EXPECT_FALSE(Ablageregeln::GueltigeSha(std::string(63, 'a') + "g"));
    EXPECT_FALSE(Ablageregeln::GueltigeSha(std::optional<std::string>()));
}

// Store entries name files that the helper deletes or uploads: a name must stay below its key.
TEST(Ablageregeln, FileNamesStayBelowTheirKey) {
    // Unlike a key, a file name may contain slashes and begin with a dot.
    EXPECT_TRUE(Ablageregeln::GueltigeDatei("a"));
    EXPECT_TRUE(Ablageregeln::GueltigeDatei("bin/x64/app-1.2.zip"));
    EXPECT_TRUE(Ablageregeln::GueltigeDatei(".hidden"));
    // Refused are parent and current-folder segments, absolute paths, backslashes, a drive prefix,
    // empty segments, blanks and 401 characters. "a/.." counts too, although it resolves to the
    // key's folder itself.
    const std::optional<std::string> falsch[] = {
        std::nullopt, "", "..", ".", "../x", "a/../../x", "a/..", "/etc/passwd", "a\\b", "..\\x", "C:x", "a//b",
        "a/", "a/./b", "a b", std::string(401, 'a'),
    };
    for (const auto& text : falsch) EXPECT_FALSE(Ablageregeln::GueltigeDatei(text)) << text.value_or("null");

    std::filesystem::path ordner = "/ablage/p/k";
    EXPECT_EQ(Ablageregeln::Pfad(ordner, "bin/a.zip"), ordner / "bin" / "a.zip");
    // Caught by hand instead of with EXPECT_THROW so the message can be compared; FAIL covers the
    // case that nothing is thrown.
    try {
        Ablageregeln::Pfad(ordner, "../../x");
        FAIL();
    } catch (const plattform::ArgumentFehler& f) {
        EXPECT_STREQ(f.Meldung(), "Ungültiger Dateiname ../../x.");
    }
}

TEST(Ablageregeln, RecordsTravelAsModelJson) {
    // Nr, Groesse, Sha256, Zustand, Zeit and Grund are left unset, so the text below also fixes
    // their defaults.
    Weitergabe anfrage{.Projekt = "orvane", .Schluessel = "modelle", .Datei = "a/b.bin", .Von = "pc1", .An = "pc2"};
    EXPECT_EQ(ModellJson::Schreibe(anfrage),
              R"({"nr":0,"projekt":"orvane","schluessel":"modelle","datei":"a/b.bin","von":"pc1","an":"pc2",)"
              R"("groesse":0,"sha256":"","zustand":"Angefordert","zeit":"0001-01-01T00:00:00+00:00","grund":null})");

    // The size arrives as the quoted text "12" and must still be read as a number.
    auto eintrag = ModellJson::Lies<Ablageeintrag>(
        R"({"projekt":"p","schluessel":"k","datei":"x","rechner":"pc","groesse":"12","sha256":"ab",)"
        R"("zeit":"2026-04-01T14:00:00+02:00","bis":null})");
    EXPECT_EQ(eintrag.Groesse, 12);
    // 14:00 at +02:00 is 12:00 at offset zero; the comparison treats both as the same moment.
    EXPECT_EQ(eintrag.Zeit, DatumZeit::Aus(2026, 4, 1, 12, 0, 0, 0, 0));
    EXPECT_FALSE(eintrag.Bis);
    EXPECT_FALSE(eintrag.Abgelaufen);
    EXPECT_FALSE(eintrag.Fassung);

    Ablagemeldung meldung{.Schluessel = "k", .Datei = "x", .Rechner = "pc", .Groesse = 3, .Sha256 = "s"};
    EXPECT_EQ(ModellJson::Schreibe(meldung),
              R"({"schluessel":"k","datei":"x","rechner":"pc","groesse":3,"sha256":"s","tage":null,)"
              R"("fassung":null,"produkt":null})");

    // The state name is matched without regard to case, but written back as "Fehler".
    auto bericht = ModellJson::Lies<WeitergabeMeldung>(R"({"zustand":"fehler","grund":"weg"})");
    EXPECT_EQ(bericht.Zustand, WeitergabeZustand::Fehler);
    EXPECT_EQ(ModellJson::Schreibe(bericht), R"({"zustand":"Fehler","grund":"weg"})");

    auto verzeichnis = ModellJson::Lies<Ablageverzeichnis>(R"({"eintraege":[{"projekt":"p"}],"weitergaben":[],"nr":4})");
    // The lists can be null, so this assertion ends the test before the next line would
    // dereference one.
    ASSERT_TRUE(verzeichnis.Eintraege);
    EXPECT_EQ(verzeichnis.Eintraege->at(0).Projekt, "p");
    EXPECT_TRUE(verzeichnis.Weitergaben->empty());
}

}  // namespace orvane::modell
