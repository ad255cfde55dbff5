/*
 * Covers the text handling around a release run: session name, reading product and number from
 * build output, deriving the next number, and composing tag and commit message. Each function
 * takes plain values and returns a result, with no state kept between calls. Unreadable build
 * output gives a result marked as not found, whereas an invalid number passed on for raising
 * throws.
 */
#include "modell/arbeit/Fassungslauf.h"

#include <gtest/gtest.h>

#include "plattform/Fehler.h"

namespace orvane::modell {

TEST(Fassungslauf, SessionName) {
    EXPECT_EQ(Fassungslauf::Sitzung(1234), "fassung-1234");
    // The number is appended unchanged, so its minus sign follows the separator and makes a double
    // hyphen.
    EXPECT_EQ(Fassungslauf::Sitzung(-5), "fassung--5");
}

TEST(Fassungslauf, ProductAndNumberFromTheLastNonEmptyLine) {
    // Trailing blank lines and the carriage return are skipped; the build line above plays no
    // part.
    auto stand = Fassungslauf::StandAus("build ok\nSeitwerk 2.3.0.117\r\n\n\n");
    EXPECT_TRUE(stand.Gefunden);
    EXPECT_EQ(stand.Produkt, "Seitwerk");
    EXPECT_EQ(stand.Nummer, "2.3.0.117");

    stand = Fassungslauf::StandAus("  Seitwerk    2.3  ");
    EXPECT_TRUE(stand.Gefunden);
    EXPECT_EQ(stand.Nummer, "2.3");

    // Ten characters plus 26 zeros make 36, one more than a number may have.
    const std::string sechsunddreissig = "1.1.1.1.1." + std::string(26, '0');
    for (const std::optional<std::string>& text :
         {std::optional<std::string>("Seitwerk 2.3.0.117 neu"), std::optional<std::string>("Seitwerk"),
          std::optional<std::string>("Seit/werk 2.3"), std::optional<std::string>("Seitwerk 2.3.x"),
          std::optional<std::string>("Seitwerk\t2.3"), std::optional<std::string>("Seitwerk 2.3\nfertig"),
          std::optional<std::string>("Seitwerk " + sechsunddreissig), std::optional<std::string>("\n \r\n"),
          std::optional<std::string>()}) {
        auto ergebnis = Fassungslauf::StandAus(text);
        EXPECT_FALSE(ergebnis.Gefunden) << text.value_or("(null)");
        // A failed read must leave both fields empty, so no half-parsed product or number reaches
        // a caller.
        EXPECT_FALSE(ergebnis.Produkt || ergebnis.Nummer);
    }
    // 35 characters are still accepted.
    EXPECT_TRUE(Fassungslauf::StandAus("Seitwerk 1.1.1.1.1." + std::string(25, '0')).Gefunden);
}

TEST(Fassungslauf, NextNumberRaisesTheLastPart) {
    EXPECT_EQ(Fassungslauf::Wunsch("2.3.0.117"), "2.3.0.118");
    EXPECT_EQ(Fassungslauf::Wunsch("7"), "8");
    // Parts are parsed as numbers, which drops leading zeros: 09 becomes 9 and is raised to 10. In
    // 007.0099 the first part also shrinks to 7.
    EXPECT_EQ(Fassungslauf::Wunsch("1.09"), "1.10");
    EXPECT_EQ(Fassungslauf::Wunsch("007.0099"), "7.100");
    EXPECT_EQ(Fassungslauf::Wunsch("2.65535"), "2.65536");
    try {
        Fassungslauf::Wunsch("2.3.x");
        FAIL() << "no error";
    } catch (const plattform::ArgumentFehler& fehler) {
        EXPECT_STREQ(fehler.Meldung(), "Keine gültige Fassung.");
    }
}

TEST(Fassungslauf, TagAndCommitMessage) {
    EXPECT_EQ(Fassungslauf::Tag("  Seitwerk ", "2.3.0.118"), "seitwerk-v2.3.0.118");
    // The product is trimmed and lowercased, but the number is taken as it stands, so its leading
    // space ends up in the tag.
    EXPECT_EQ(Fassungslauf::Tag("KASSE", " 1.0"), "kasse-v 1.0");

    EXPECT_EQ(Fassungslauf::Commitnachricht("Seitwerk", "2.3.0.118", 1234, {}),
              "Seitwerk 2.3.0.118\n\nFassung nach dem Merge\n\n"
              "Vom Steuerhof nach dem Merge angestossen (SW.61/SW.69), ohne Chat ausgeliefert (Bauauftrag 1234).");
    // Blank entries vanish and the rest are trimmed before becoming bullets; with no entries, a
    // fixed sentence takes their place.
    EXPECT_EQ(Fassungslauf::Commitnachricht("Seitwerk", "2.3.0.118", 7, {"Fehler behoben", " \t", "", "  Neue Ansicht  "}),
              "Seitwerk 2.3.0.118\n\n- Fehler behoben\n- Neue Ansicht\n\n"
              "Vom Steuerhof nach dem Merge angestossen (SW.61/SW.69), ohne Chat ausgeliefert (Bauauftrag 7).");

    std::vector<std::string> zeilen;
    // 45 entries exceed the limit of 40: the fortieth bullet is followed directly by the blank
    // line, and the rest are dropped.
    for (int i = 1; i <= 45; ++i) zeilen.push_back("Änderung " + std::to_string(i));
    auto nachricht = Fassungslauf::Commitnachricht("P", "1", 1, zeilen);
    EXPECT_NE(nachricht.find("- Änderung 40\n\n"), std::string::npos);
    EXPECT_EQ(nachricht.find("Änderung 41"), std::string::npos);
}

}  // namespace orvane::modell
