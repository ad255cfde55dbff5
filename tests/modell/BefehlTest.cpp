#include "modell/bau/Befehl.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"

namespace orvane::modell {

TEST(Befehl, ReadsTheServiceForm) {
    auto befehle = ModellJson::Lies<std::vector<Befehl>>(
        R"([{"nr":"7","projekt":"orvane","rechner":"pc1","art":"Uebernehmen","sitzungsId":null,"aufgabe":"6s.3",)"
        R"("text":null,"zielRechner":null,"stand":"Neu","zeit":"2026-04-01T14:05:09+01:00"},)"
        R"({"nr":8,"projekt":"orvane","rechner":"pc1","art":3,"sitzungsId":"abc","text":"Bitte abgeben.",)"
        R"("zielRechner":"pc2","stand":"abgeholt","zeit":"2026-04-01T14:06:00Z","uebergabe":12}])");
    ASSERT_EQ(befehle.size(), 2u);
    EXPECT_EQ(befehle[0].Nr, 7);
    EXPECT_EQ(befehle[0].Art, BefehlsArt::Uebernehmen);
    EXPECT_EQ(befehle[0].Uebergabe, std::nullopt);
    EXPECT_EQ(befehle[1].Art, BefehlsArt::Abgeben);
    EXPECT_EQ(befehle[1].Stand, BefehlsStand::Abgeholt);
    EXPECT_EQ(befehle[1].Uebergabe, 12);
    EXPECT_EQ(ModellJson::Schreibe(befehle[1]),
              R"({"nr":8,"projekt":"orvane","rechner":"pc1","art":"Abgeben","sitzungsId":"abc","aufgabe":null,)"
              R"("text":"Bitte abgeben.","zielRechner":"pc2","stand":"Abgeholt","zeit":"2026-04-01T14:06:00+00:00",)"
              R"("uebergabe":12})");
}

}  // namespace orvane::modell
