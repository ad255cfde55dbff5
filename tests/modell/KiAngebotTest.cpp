/*
 * Checks the JSON and print forms of AI offers and tool findings, and which effort names are
 * accepted. Unset members are written as null, while an empty list stays [] and is read back as a
 * list. Offers compare their lists by instance, so the tests look at elements or text to compare
 * content.
 */
#include "modell/ressourcen/KiAngebot.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/ressourcen/Plaetze.h"
#include "modell/ressourcen/WerkzeugBefund.h"

namespace orvane::modell {

TEST(KiAngebot, FailedDetectionWritesItsNulls) {
    // Modelle is an empty list and Auswahl is not set at all; the written [] and null must keep
    // that difference.
    KiAngebot angebot{.Name = "codex", .Anzeige = "Codex", .Art = "abo", .Modelle = ListeVon<std::string>({}),
                      .Arbeit = true, .Hinweis = "Nicht angemeldet (codex login)."};
    EXPECT_EQ(ModellJson::Schreibe(angebot),
              R"({"name":"codex","anzeige":"Codex","art":"abo","fassung":null,"modelle":[],"arbeit":true,)"
              R"("hinweis":"Nicht angemeldet (codex login).","auswahl":null,"stufen":null})");

    auto gelesen = ModellJson::Lies<KiAngebot>(ModellJson::Schreibe(angebot));
    EXPECT_EQ(gelesen.Fassung, std::nullopt);
    EXPECT_EQ(gelesen.Auswahl, nullptr);
    // Ends the test on null, because the next line dereferences the pointer.
    ASSERT_NE(gelesen.Modelle, nullptr);
    EXPECT_TRUE(gelesen.Modelle->empty());
    // The read list is another instance, so the records differ although the content is equal.
    EXPECT_NE(gelesen, angebot);
}

TEST(KiAngebot, NestedModelChoicesTravel) {
    KiAngebot angebot{.Name = "claude", .Anzeige = "Claude", .Art = "abo", .Fassung = "2.1",
                      .Modelle = TexteVon({"opus"}), .Arbeit = true,
                      .Auswahl = ListeVon({KiModellwahl{.Kennung = "opus", .Anzeige = "Opus", .LaeuftAus = true}}),
                      .Stufen = TexteVon({"hoch", "maximal"})};
    auto text = ModellJson::Schreibe(angebot);
    EXPECT_NE(text.find(R"("auswahl":[{"kennung":"opus","anzeige":"Opus","laeuftAus":true,"stufeImModell":false}])"),
              std::string::npos);
    auto gelesen = ModellJson::Lies<KiAngebot>(text);
    ASSERT_NE(gelesen.Auswahl, nullptr);
    ASSERT_EQ(gelesen.Auswahl->size(), 1u);
    // The elements are values, so they compare equal by content although the lists holding them
    // are different instances.
    EXPECT_EQ(gelesen.Auswahl->front(), angebot.Auswahl->front());
    EXPECT_EQ(Gedruckt(gelesen.Auswahl->front()),
              "KiModellwahl { Kennung = opus, Anzeige = Opus, LaeuftAus = True, StufeImModell = False }");
}

TEST(WerkzeugBefund, NullVersionPrintsEmpty) {
    WerkzeugBefund befund{.Name = "node", .Anzeige = "Node.js"};
    EXPECT_EQ(ModellJson::Schreibe(befund), R"({"name":"node","anzeige":"Node.js","fassung":null})");
    // Gedruckt writes nothing for the missing version, which leaves two spaces before the brace.
    EXPECT_EQ(Gedruckt(befund), "WerkzeugBefund { Name = node, Anzeige = Node.js, Fassung =  }");
}

TEST(Plaetze, EffortNames) {
    struct Fall {
        std::optional<std::string> text;
        bool gueltig;
    };
    // The names have to match exactly: a capital, a leading blank or a space in place of the
    // hyphen is refused, and so is a missing value.
    const Fall faelle[] = {{"niedrig", true}, {"mittel", true},   {"hoch", true},   {"sehr-hoch", true},
                           {"maximal", true}, {"Hoch", false},    {"sehr hoch", false}, {"", false},
                           {" hoch", false},  {std::nullopt, false}};
    for (const auto& fall : faelle)
        EXPECT_EQ(Plaetze::GueltigerAufwand(fall.text), fall.gueltig) << fall.text.value_or("<null>");
}

}  // namespace orvane::modell
