#include "modell/mcp/Plaene.h"

#include <gtest/gtest.h>

namespace orvane::modell {

TEST(Plaene, NameAusUeberschrift) {
    struct Fall {
        const char* Ueberschrift;
        const char* Etappe;
        std::optional<std::string> Name;
    };
    const Fall faelle[] = {
        {"Plan 27 im Einzelnen: Fenster und Dialoge", "27", "Fenster und Dialoge"},
        {"Etappe L5 – Koreanisch und CJK", "L5", "Koreanisch und CJK"},
        {"Meilenstein 30 (optional)", "M30", "optional"},
        {"Plan 27 im Einzelnen", "27", std::nullopt},
        {"Plan 28: x", "27", std::nullopt},
        {"`27`: Grundlagen (Teil 1)", "27", "Grundlagen"},
        {"etappe 6s: · Werkzeuge", "6s", "Werkzeuge"},
        {"27", "27", std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Plaene::NameAusUeberschrift(f.Ueberschrift, f.Etappe), f.Name) << f.Ueberschrift;
    std::string lang(61, 'a');
    EXPECT_EQ(Plaene::NameAusUeberschrift("Plan 27: " + lang, "27"), std::string(59, 'a') + "…");
}

TEST(Plaene, NamenUndKennungen) {
    for (const char* kein : {"L5", "M30", "CJKDE"}) EXPECT_FALSE(Plaene::IstName(kein)) << kein;
    EXPECT_TRUE(Plaene::IstName("Koreanisch"));
    EXPECT_TRUE(Plaene::NurKennung(" ", "27"));
    EXPECT_TRUE(Plaene::NurKennung("Plan 27", "27"));
    EXPECT_TRUE(Plaene::NurKennung("Meilenstein 30", "M30"));
    EXPECT_TRUE(Plaene::NurKennung("l5", "L5"));
    EXPECT_FALSE(Plaene::NurKennung("27 Fenster", "27"));
}

TEST(Plaene, Benenne) {
    std::vector<Aufgabe> mitPlan = {{.Titel = "Einstellungen speichern"},
                                    {.Titel = "x", .Verweis = "docs/plan.md – Plan 27: Fenster"}};
    auto b = Plaene::Benenne("27", std::nullopt, std::nullopt, mitPlan);
    EXPECT_EQ(b.Name, "27 Fenster");
    EXPECT_FALSE(b.Geraten);
    b = Plaene::Benenne("27", "Plan 27", std::nullopt, {mitPlan[0]});
    EXPECT_EQ(b.Name, "27 Einstellungen speichern");
    EXPECT_TRUE(b.Geraten);
    b = Plaene::Benenne("27", std::nullopt, std::nullopt, {});
    EXPECT_EQ(b.Name, "27");
    EXPECT_TRUE(b.Geraten);
    b = Plaene::Benenne("27", std::nullopt, "\n  Erste Zeile \n\nzweite\n", {});
    EXPECT_EQ(b.Name, "27 Erste Zeile");
    EXPECT_EQ(b.Beschreibung, "zweite");
    b = Plaene::Benenne("Koreanisch", std::nullopt, "bleibt", {});
    EXPECT_EQ(b.Name, "Koreanisch");
    EXPECT_EQ(b.Beschreibung, "bleibt");
    b = Plaene::Benenne("27", " Eigener Titel ", "d", {});
    EXPECT_EQ(b.Name, "Eigener Titel");
    EXPECT_EQ(Plaene::Benenne("27", std::nullopt, std::nullopt, {{.Titel = std::string(45, 't')}}).Name,
              "27 " + std::string(39, 't') + "…");
}

}  // namespace orvane::modell
