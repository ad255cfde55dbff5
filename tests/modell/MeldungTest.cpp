/*
 * Pins down how the report records of the exchange map to and from JSON and how an incoming answer
 * is normalised. ModellJson writes or reads a literal text, and the tests compare exact fragments,
 * so a renamed or reordered member shows up here. The second test reads two narrower records from
 * similar texts and builds answers through the factory Fuer.
 */
#include "modell/austausch/Meldung.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/austausch/MeldungAntwortEingang.h"
#include "modell/austausch/MeldungFuerKi.h"
#include "modell/austausch/MeldungRueckmeldung.h"

namespace orvane::modell {

TEST(Meldung, AttachmentsNeverTravelInJson) {
    Meldung m{.Nr = 4, .Projekt = "p", .Stand = MeldungStand::Freigegeben, .Aufgabe = "FM.4",
              .Anhaenge = ListeVon<MeldeAnhang>({{.Name = "a.log", .Art = "text", .Bytes = 10},
                                                 {.Name = "b.png", .Art = "bild", .Bytes = 20, .Beispiel = true}})};
    auto text = ModellJson::Schreibe(m);
    EXPECT_EQ(text.find("anhaenge"), std::string::npos);
    EXPECT_NE(text.find(R"("stand":"Freigegeben")"), std::string::npos);
    // An empty optional is written as null rather than dropped, and nothing may follow these two
    // members.
    EXPECT_THAT(text, testing::EndsWith(R"(,"antwortEntwurf":null,"antwortVon":null})"));
    EXPECT_FALSE(ModellJson::Lies<Meldung>(text).Anhaenge);

    auto gelesen = ModellJson::Lies<Meldung>(R"({"nr":"9","stand":"FREIGEGEBEN","anhaenge":[{"name":"x"}]})");
    EXPECT_FALSE(gelesen.Anhaenge);
    EXPECT_EQ(gelesen.Stand, MeldungStand::Freigegeben);
    EXPECT_EQ(gelesen.AnhangBytes, 0);
    EXPECT_FALSE(gelesen.Beispiele);
    EXPECT_EQ(ModellJson::Lies<Meldung>(R"({"stand":1})").Stand, MeldungStand::Freigegeben);
    EXPECT_EQ(*ModellJson::Lies<Meldung>(R"({"beispiele":[0,2]})").Beispiele, (std::vector<std::int32_t>{0, 2}));
}

TEST(Meldung, WhatTheAgentSees) {
    auto ki = ModellJson::Lies<MeldungFuerKi>(
        R"({"nr":4,"aufgabe":"FM.4","produkt":"app","fassung":"1.2","rechner":"fremd","stand":"Freigegeben",)"
        R"("anhaenge":[],"antwort":null,"antwortEntwurf":"Danke","autoFreigabe":true})");
    EXPECT_TRUE(ki.Anhaenge->empty());
    EXPECT_EQ(ki.AntwortEntwurf, "Danke");
    EXPECT_TRUE(ki.AutoFreigabe);

    // Session to sender: twelve characters are cut to the first eight, "abc" stays whole, and a
    // missing or empty session falls back to the computer name.
    const std::optional<std::string> sitzungen[] = {"0123456789ab", "abc", std::nullopt, ""};
    const char* von[] = {"chat:01234567", "chat:abc", "pc7", "pc7"};
    for (std::size_t i = 0; i < std::size(sitzungen); ++i) {
        auto a = MeldungAntwortEingang::Fuer("ulbo/orvane", "  FM.4 \n", " Text ", sitzungen[i], "pc7");
        EXPECT_EQ(a.Von, von[i]);
        // The task is trimmed, while the text keeps its blanks.
        EXPECT_EQ(a.Aufgabe, "FM.4");
        EXPECT_EQ(a.Text, " Text ");
    }
    EXPECT_EQ(ModellJson::Schreibe(MeldungAntwortEingang::Fuer("p", "FM.1", "t", "s", "pc")),
              R"({"projekt":"p","aufgabe":"FM.1","text":"t","von":"chat:s"})");

    auto rueck = ModellJson::Lies<MeldungRueckmeldung>(R"({"nr":1,"stand":"behoben","behobenIn":"1.3"})");
    EXPECT_EQ(rueck.Stand, MeldungStand::Behoben);
    EXPECT_EQ(rueck.BehobenIn, "1.3");
    EXPECT_FALSE(rueck.Geaendert);
}

}  // namespace orvane::modell
