/*
 * Fixes how rights and PC messages look in JSON and which values unset fields take. Reading
 * accepts the lower-case word steuern, while writing gives Steuern.
 */
#include "modell/austausch/Ich.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/austausch/PcNachricht.h"
#include "modell/austausch/PcNachrichtzeile.h"

namespace orvane::modell {

using plattform::DatumZeit;

TEST(Ich, IdentityAndRights) {
    auto ich = ModellJson::Lies<Ich>(R"({"besitzer":"Ulbo · pc7","projekte":[{"projekt":"ulbo/orvane","recht":"steuern"}]})");
    EXPECT_EQ(ich.Besitzer, "Ulbo · pc7");
    ASSERT_EQ(ich.Projekte->size(), 1u);
    EXPECT_EQ(ich.Projekte->at(0).Recht, Recht::Steuern);
    EXPECT_EQ(ModellJson::Schreibe(ich.Projekte->at(0)), R"({"projekt":"ulbo/orvane","recht":"Steuern"})");
    EXPECT_TRUE(ModellJson::Lies<Ich>(R"({"besitzer":"b","projekte":[]})").Projekte->empty());

    // Rechtswort goes by exact lower-case words, so the form that JSON writes is refused, and the
    // value 0 has no word.
    EXPECT_EQ(Rechtswort::Von(Recht::Schreiben), "schreiben");
    EXPECT_FALSE(Rechtswort::Von(static_cast<Recht>(0)));
    EXPECT_EQ(Rechtswort::Aus("steuern"), Recht::Steuern);
    EXPECT_FALSE(Rechtswort::Aus("Steuern"));
}

TEST(Ich, MessageDefaults) {
    // The final 60 is the offset from UTC in minutes and appears as +01:00 in the text.
    PcNachricht n{.Nr = 3, .Projekt = "p", .SchluesselId = "s", .Rechner = "pc", .Von = "v",
                  .Gesendet = DatumZeit::Aus(2026, 4, 1, 14, 5, 9, 0, 60), .Inhalt = "Hallo"};
    EXPECT_EQ(n.DateiBytes, 0);
    EXPECT_EQ(n.Bloecke, 0);
    EXPECT_FALSE(n.Abgeholt);
    EXPECT_EQ(ModellJson::Schreibe(n),
              R"({"nr":3,"projekt":"p","schluesselId":"s","rechner":"pc","von":"v",)"
              R"("gesendet":"2026-04-01T14:05:09+01:00","inhalt":"Hallo","dateiBytes":0,"bloecke":0,"abgeholt":null})");
    // The size arrives as a quoted string and is still read as the number 7.
    auto zeile = ModellJson::Lies<PcNachrichtzeile>(R"({"nr":1,"dateiName":"a.txt","dateiBytes":"7"})");
    EXPECT_EQ(zeile.DateiName, "a.txt");
    EXPECT_EQ(zeile.DateiBytes, 7);
}

}  // namespace orvane::modell
