/*
 * Checks the JSON and the printed form of the quota records and of the distributor's report and
 * rules. ModellJson::Schreibe and Lies are compared with literal texts, so member order, nulls and
 * spellings are fixed here. Gedruckt is a separate form for reading, and it shortens some values
 * that JSON has to keep in full.
 */
#include "modell/ressourcen/Kontingent.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/ressourcen/KontingentAuskunft.h"
#include "modell/ressourcen/KontingentStand.h"
#include "modell/ressourcen/Verteilerbericht.h"
#include "modell/ressourcen/Verteilerregeln.h"
#include "plattform/Fehler.h"

namespace orvane::modell {

using plattform::DatumZeit;
using plattform::Uhrzeit;

TEST(Kontingent, StateWithoutSharesWritesNulls) {
    KontingentStand stand{.Ki = "claude", .Fenster = KontingentFenster::Rollend, .Quelle = std::string(KontingentStand::KeineGrenze)};
    // Shares without a value are written as null and not as 0, so "unknown" stays distinct from
    // "nothing used". Yesterday's share comes last, after the source, and not beside the other
    // shares.
    EXPECT_EQ(ModellJson::Schreibe(stand),
              R"({"ki":"claude","fenster":"Rollend","anteilHeute":null,"anteilWoche":null,"letzterTag":false,)"
              R"("reserveFrei":false,"ruecksetzung":null,"ruhtBis":null,"quelle":"keine Grenze eingetragen",)"
              R"("anteilGestern":null})");
    struct Fall {
        const char* json;
        KontingentFenster fenster;
    };
    // An enum can be read by name in any case or by its number, here 2 for Rollend; it is written
    // by name.
    const Fall faelle[] = {{R"({"fenster":"Woche"})", KontingentFenster::Woche},
                           {R"({"fenster":"tag"})", KontingentFenster::Tag},
                           {R"({"fenster":2})", KontingentFenster::Rollend}};
    for (const auto& fall : faelle) EXPECT_EQ(ModellJson::Lies<KontingentStand>(fall.json).Fenster, fall.fenster);
}

TEST(Kontingent, DefinitionPrintsShortTimeAndEmptyDates) {
    // The time has seconds and the date an offset of 120 minutes, so that the differences between
    // the two output forms show.
    Kontingent k{.Ki = "codex", .Fenster = KontingentFenster::Woche, .Einheit = KontingentEinheit::Aufrufe,
                 .Grenze = 1500, .RuecksetzTag = Wochentag::Monday, .RuecksetzZeit = Uhrzeit::Aus(9, 30, 15),
                 .RuhtBis = DatumZeit::Aus(2026, 4, 3, 18, 0, 0, 0, 120)};
    // Printing cuts 09:30:15 to 09:30, puts the month first, so 04/03 is the third of April, and
    // leaves an empty date blank. The JSON below keeps the seconds, and without them the
    // comparison after reading back would fail.
    EXPECT_EQ(Gedruckt(k),
              "Kontingent { Ki = codex, Fenster = Woche, Einheit = Aufrufe, Grenze = 1500, RuecksetzTag = Monday, "
              "RuecksetzZeit = 09:30, ReserveFreiBis = , RuhtBis = 04/03/2026 18:00:00 +02:00 }");
    EXPECT_EQ(ModellJson::Schreibe(k),
              R"({"ki":"codex","fenster":"Woche","einheit":"Aufrufe","grenze":1500,"ruecksetzTag":"Monday",)"
              R"("ruecksetzZeit":"09:30:15","reserveFreiBis":null,"ruhtBis":"2026-04-03T18:00:00+02:00"})");
    auto gelesen = ModellJson::Lies<Kontingent>(ModellJson::Schreibe(k));
    EXPECT_EQ(gelesen, k);
    // Weekdays count from Sunday as 0.
    EXPECT_EQ(ModellJson::Lies<Kontingent>(R"({"ruecksetzTag":0})").RuecksetzTag, Wochentag::Sunday);

    // The time of the answer is not set. It is no optional member, so it is written as the
    // smallest date and not as null.
    KontingentAuskunft auskunft{.Ki = "claude", .ProzentWoche = 33, .Ruecksetzung = DatumZeit::Aus(2026, 4, 6)};
    EXPECT_EQ(ModellJson::Schreibe(auskunft),
              R"({"ki":"claude","prozentWoche":33,"ruecksetzung":"2026-04-06T00:00:00+00:00",)"
              R"("zeit":"0001-01-01T00:00:00+00:00"})");
}

TEST(Kontingent, DistributorRecords) {
    Verteilerbericht bericht{.Zugeteilt = 3, .Wartet = TexteVon({"T.1: kein Platz frei"})};
    EXPECT_EQ(ModellJson::Schreibe(bericht),
              R"({"letzteRunde":null,"zugeteilt":3,"wartet":["T.1: kein Platz frei"],"hinweise":null,)"
              R"("aufgaben":null,"leerlauf":null})");
    // rfind with start position 0 can only match at the very beginning, which makes this a prefix
    // check.
    EXPECT_EQ(Gedruckt(bericht).rfind("Verteilerbericht { LetzteRunde = , Zugeteilt = 3, ", 0), 0u);

    auto regeln = ModellJson::Lies<Verteilerregeln>(
        R"({"ausfaelle":2,"mindestaufwand":{"helfer":"hoch","ui":"mittel"},"sperren":["sperre.ui.codex"]})");
    // The map is held through a pointer that may be null, so this has to stop the test before the
    // next line dereferences it.
    ASSERT_NE(regeln.Mindestaufwand, nullptr);
    EXPECT_EQ(regeln.Mindestaufwand->at("helfer"), "hoch");
    EXPECT_EQ(ModellJson::Schreibe(regeln),
              R"({"ausfaelle":2,"mindestaufwand":{"helfer":"hoch","ui":"mittel"},"sperren":["sperre.ui.codex"]})");
    // A number in place of an effort name must raise an error rather than be converted to text or
    // skipped.
    EXPECT_THROW(ModellJson::Lies<Verteilerregeln>(R"({"mindestaufwand":{"ui":3}})"), plattform::JsonFehler);
}

}  // namespace orvane::modell
