/*
 * Covers journal entries and the request that takes one back. Whether an entry comes from the
 * analyst is computed from Wer, not stored: it is written to JSON but ignored on reading, so Wer
 * alone decides.
 */
#include "modell/austausch/Journaleintrag.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/austausch/AnalystRuecknahme.h"
#include "plattform/Fehler.h"

namespace orvane::modell {

using plattform::DatumZeit;

TEST(Journaleintrag, FromTheAnalyst) {
    // The check looks at the start of the text and minds case, so an addition such as (Takt 7) is
    // accepted, while analyst in lower case or a word in front is not.
    const std::pair<const char*, bool> faelle[] = {
        {"Analyst", true}, {"Analyst (Takt 7)", true}, {"analyst", false}, {"Analys", false},
        {"Der Analyst", false}, {"", false}, {"ANALYST", false},
    };
    for (const auto& [wer, erwartet] : faelle) EXPECT_EQ(Journaleintrag{.Wer = wer}.VomAnalysten(), erwartet) << wer;
}

TEST(Journaleintrag, JsonCarriesTheComputedMemberLast) {
    Journaleintrag e{.Nr = 12, .Zeit = DatumZeit::Aus(2026, 4, 1, 9, 0, 0, 0, 120), .Wer = "Analyst",
                     .Schluessel = "platz.7.anzahl", .Vorher = "2", .Nachher = "4", .Begruendung = "Stau",
                     .Kennzahlen = "Ausschuss 3 %", .ZurueckgenommenDurch = 13};
    auto text = ModellJson::Schreibe(e);
    EXPECT_EQ(text,
              R"({"nr":12,"zeit":"2026-04-01T09:00:00+02:00","wer":"Analyst","schluessel":"platz.7.anzahl",)"
              R"("vorher":"2","nachher":"4","begruendung":"Stau","kennzahlen":"Ausschuss 3 %",)"
              R"("ausschussVorher":null,"ruecknahme":null,"zurueckgenommenDurch":13,"bewaehrt":false,"vomAnalysten":true})");
    // The text still contains vomAnalysten when it is read back, so the reader has to tolerate a
    // member it cannot set.
    EXPECT_EQ(ModellJson::Lies<Journaleintrag>(text), e);

    auto ohne = ModellJson::Lies<Journaleintrag>(R"({"nr":1,"wer":"x","vomAnalysten":true})");
    EXPECT_FALSE(ohne.Ruecknahme);
    EXPECT_FALSE(ohne.ZurueckgenommenDurch);
    EXPECT_FALSE(ohne.Bewaehrt);
    EXPECT_FALSE(ohne.VomAnalysten());
    EXPECT_THAT(Gedruckt(ohne), testing::EndsWith(", Bewaehrt = False, VomAnalysten = False }"));
}

TEST(Journaleintrag, TakeBackNumbers) {
    // Leading # signs and surrounding blanks are skipped and one sign is allowed. The whole rest
    // must be digits that fit 64 bits: INT64_MAX is accepted, one more gives no number instead of
    // wrapping.
    const std::pair<const char*, std::optional<std::int64_t>> faelle[] = {
        {"#12", 12}, {"##12", 12}, {" 12 ", 12}, {"+5", 5}, {"-3", -3}, {"# 7", 7},
        {"9223372036854775807", INT64_MAX}, {"zwölf", std::nullopt}, {"", std::nullopt}, {"#", std::nullopt},
        {"12a", std::nullopt}, {"+-5", std::nullopt}, {"9223372036854775808", std::nullopt},
    };
    for (const auto& [text, nr] : faelle) EXPECT_EQ(AnalystRuecknahme::LiesNr(text), nr) << text;

    auto r = AnalystRuecknahme::Aus("#12", "zu viel Ausschuss");
    EXPECT_EQ(ModellJson::Schreibe(r), R"({"nr":12,"begruendung":"zu viel Ausschuss"})");
    // Text that is no number is refused, never taken as entry 0.
    try {
        AnalystRuecknahme::Aus("letzte", "x");
        // Reached only when nothing was thrown, so a silently accepted text fails the test.
        FAIL();
    } catch (const plattform::ArgumentFehler& f) {
        EXPECT_STREQ(f.Meldung(), "Die Nummer des Journaleintrags ist keine Zahl: letzte (etwa #12).");
    }
}

}  // namespace orvane::modell
