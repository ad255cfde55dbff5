#include "modell/ressourcen/PlatzMeldung.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/ressourcen/ChatlaufAuftrag.h"
#include "modell/ressourcen/Platz.h"

namespace orvane::modell {

using plattform::DatumZeit;

TEST(Platz, FreeChatWritesNullRun) {
    PlatzMeldung meldung{
        .Rechner = "pc1",
        .Chats = ListeVon({ChatStand{.Platz = "p1", .Nr = 1, .Seit = DatumZeit::Aus(2026, 4, 1, 8, 0, 0, 0, 120)},
                           ChatStand{.Platz = "p1", .Nr = 2, .Zustand = PlatzChatZustand::Arbeitet, .Lauf = 77,
                                     .Ticket = "orvane T.12", .Seit = DatumZeit::Aus(2026, 4, 1, 8, 0, 0)}})};
    EXPECT_EQ(ModellJson::Schreibe(meldung),
              R"({"rechner":"pc1","chats":[{"platz":"p1","nr":1,"zustand":"Frei","lauf":null,"ticket":null,)"
              R"("seit":"2026-04-01T08:00:00+02:00"},{"platz":"p1","nr":2,"zustand":"Arbeitet","lauf":77,)"
              R"("ticket":"orvane T.12","seit":"2026-04-01T08:00:00+00:00"}]})");
    EXPECT_EQ(ModellJson::Lies<ChatStand>(R"({"zustand":2})").Zustand, PlatzChatZustand::Endet);
}

TEST(Platz, SeatsAndChatRunsRead) {
    auto plaetze = ModellJson::Lies<std::vector<Platz>>(
        R"([{"id":"p1","rechner":"pc1","rolle":"zerleger","ki":"claude","modell":"opus","aufwand":"hoch",)"
        R"("anzahl":2,"projekte":null}])");
    ASSERT_EQ(plaetze.size(), 1u);
    EXPECT_EQ(plaetze[0].Anzahl, 2);
    EXPECT_EQ(plaetze[0].Projekte, nullptr);

    auto auftrag = ModellJson::Lies<ChatlaufAuftrag>(
        R"({"auftrag":{"nr":501,"vorschrift":"ki-arbeit"},"lauf":{"nr":9,"platz":"p1","chat":2,"projekt":"orvane",)"
        R"("kennung":"T.12","abgeglichen":true,"art":"ticket"}})");
    EXPECT_EQ(auftrag.Auftrag.Nr, 501);
    EXPECT_EQ(auftrag.Lauf.Platz, "p1");
    EXPECT_EQ(auftrag.Lauf.Chat, 2);
    EXPECT_EQ(auftrag.Lauf.Kennung, "T.12");
    EXPECT_TRUE(auftrag.Lauf.Abgeglichen);
}

}  // namespace orvane::modell
