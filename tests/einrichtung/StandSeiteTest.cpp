#include "einrichtung/StandSeite.h"

#include <gtest/gtest.h>

#include "einrichtung/AuswahlTeil.h"
#include "plattform/Fehler.h"
#include "tests/einrichtung/Seitenbuehne.h"
#include "ui/controls/PasswordBox.h"

namespace orvane::einrichtung {
namespace {

using Antwort = attrappen::DienstAttrappe::Antwort;
using test::Seitenbuehne;

constexpr const char* IchUlbo = R"({"besitzer":"Ulbo","projekte":[{"projekt":"o/r","recht":"Schreiben"}]})";

Zustand Eingerichtet() {
    return Zustand{.Eingerichtet = true,
                   .Adresse = "https://steuerhof.example",
                   .Rechner = "pc1",
                   .DienstErreichbar = true,
                   .SchluesselGueltig = true,
                   .HelferLaeuft = true,
                   .PluginEingetragen = true,
                   .Ich = modell::Ich{.Besitzer = "Ulbo",
                                      .Projekte = std::make_shared<const std::vector<modell::ProjektRecht>>(
                                          std::vector<modell::ProjektRecht>{{.Projekt = "o/r", .Recht = modell::Recht::Schreiben}})},
                   .Fassung = "1.2.3.4"};
}

class StandSeiteTest : public ::testing::Test {
protected:
    std::shared_ptr<StandSeite> Zeige(const Zustand& z) {
        auto seite = std::make_shared<StandSeite>(buehne.Fenster, z);
        buehne.Fenster->ZeigeSeite(seite);
        buehne.Zeichne();
        return seite;
    }
    Seitenbuehne buehne;
};

TEST_F(StandSeiteTest, DieZeilenFolgenDemZustand) {
    struct Fall {
        std::string name;
        std::function<void(Zustand&)> aendere;
        std::vector<std::string> zeilen;
        bool abschliessen;
    };
    const std::vector<Fall> faelle = {
        {"vollständig", [](Zustand&) {},
         {"✓ Steuerhof erreichbar – https://steuerhof.example", "✓ Schlüssel gültig – von Ulbo", "✓ Helfer läuft – pc1",
          "✓ Plugin eingetragen – orvane-steuerhof in Claude Code",
          "✓ Fassung – 1.2.3.4 – neue Fassungen kommen von selbst (Wächter)"},
         false},
        {"Helfer aus", [](Zustand& z) { z.HelferLaeuft = false; }, {"✗ Helfer läuft – pc1"}, true},
        {"Schlüssel ungültig, Helfer aus",
         [](Zustand& z) {
             z.SchluesselGueltig = false;
             z.HelferLaeuft = false;
             z.Ich.reset();
         },
         {"✗ Schlüssel gültig – in der Verwaltung prüfen oder ersetzen", "✗ Helfer läuft – pc1"}, false},
        {"ohne Fassung, ohne Adresse",
         [](Zustand& z) {
             z.Fassung.reset();
             z.Adresse.reset();
             z.PluginEingetragen = false;
         },
         {"✓ Steuerhof erreichbar", "✗ Fassung – ohne Wächter: einmal neu installieren", "✗ Plugin eingetragen – orvane-steuerhof in Claude Code"},
         true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto z = Eingerichtet();
        fall.aendere(z);
        auto seite = Zeige(z);
        if (fall.name == "vollständig") {
            EXPECT_EQ(buehne.VergleicheMitGolden("status"), "");
        }
        for (const auto& zeile : fall.zeilen) EXPECT_TRUE(buehne.Zeigt(zeile)) << zeile;
        EXPECT_EQ(buehne.Knopf("Installation abschliessen") != nullptr, fall.abschliessen);
        EXPECT_EQ(buehne.Zeigt("Die Installation ist nicht vollständig. Adresse und Schlüssel sind gesichert – hier "
                               "geht es weiter."),
                  fall.abschliessen);
        // The selection and "Speichern" only with the key's identity.
        EXPECT_EQ(seite->Auswahl != nullptr, z.Ich.has_value());
        EXPECT_EQ(buehne.Knopf("Speichern") != nullptr, z.Ich.has_value());
        EXPECT_NE(buehne.Knopf("Schlüssel ersetzen"), nullptr);
        EXPECT_NE(buehne.Knopf("Anderen Steuerhof verwenden …"), nullptr);
        EXPECT_EQ(buehne.Knopf("Mit dieser Einladung neu anmelden"), nullptr);
    }
    try {
        StandSeite(buehne.Fenster, std::nullopt);
        ADD_FAILURE() << "ohne Fehler";
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_EQ(e.Parameter(), "z");
    }
}

TEST_F(StandSeiteTest, EineEinladungNebenDemProgrammWirdAngeboten) {
    buehne.Fenster->GefundeneEinladung = modell::EinladungDatei{.Dienst = "https://neu.example", .Code = "c"};
    Zeige(Eingerichtet());
    EXPECT_TRUE(buehne.Zeigt("Neben der Einrichtung liegt eine Einladung für https://neu.example. Damit neu anmelden "
                             "ersetzt Adresse und Schlüssel, sobald der neue Antrag zugelassen ist."));
    buehne.Fenster->GefundeneEinladung->Dienst = buehne.rechner.Dienst.Adresse();
    buehne.rechner.Dienst.Antworte("POST", "/einladung/info", Antwort::Leer(404));
    buehne.Klicke("Mit dieser Einladung neu anmelden");
    auto anmeldung = buehne.Seite<AnmeldeSeite>();
    ASSERT_NE(anmeldung, nullptr);
    EXPECT_NE(anmeldung->Antragsknopf, nullptr);
    EXPECT_EQ(anmeldung->Adressfeld->Text(), buehne.rechner.Dienst.Adresse());
    ASSERT_TRUE(buehne.WarteBis([&] { return anmeldung->EinladungText->Text().rfind("✗ ", 0) == 0; }));
    EXPECT_EQ(anmeldung->EinladungText->Text(),
              "✗ Diese Einladung gilt nicht mehr – bitte eine neue anfordern. Ohne Einladung geht es mit einem "
              "Schlüssel oder „Aufnahme beantragen“ weiter.");
    EXPECT_EQ(anmeldung->EinladungsCode, std::nullopt);
}

TEST_F(StandSeiteTest, EinFehlgeschlagenerSchrittLaesstDieSeiteStehen) {
    buehne.rechner.Dienst.Antworte("GET", "/api/ich", Antwort::Leer(401));
    auto z = Eingerichtet();
    z.Adresse = buehne.rechner.Dienst.Adresse();
    auto seite = Zeige(z);
    seite->NeuerSchluessel->SetzePassword("neu");
    buehne.Klicke("Schlüssel ersetzen");
    ASSERT_TRUE(buehne.WarteBis([&] { return buehne.ZeigtAnfang("✗ "); }));
    EXPECT_EQ(buehne.Seite<StandSeite>(), seite);
    EXPECT_EQ(buehne.rechner.Dienst.Anfragen().back().Kopfzeilen.Wert("Authorization"), "Bearer neu");
}

TEST_F(StandSeiteTest, AnderenSteuerhofVerwendenUebernimmtDieAuswahl) {
    auto z = Eingerichtet();
    z.Adresse = buehne.rechner.Dienst.Adresse();
    z.Repos = std::make_shared<const std::map<std::string, std::optional<std::string>>>(
        std::map<std::string, std::optional<std::string>>{{"o/r", "frueher"}});
    Zeige(z);
    buehne.Klicke("Anderen Steuerhof verwenden …");
    auto anmeldung = buehne.Seite<AnmeldeSeite>();
    ASSERT_NE(anmeldung, nullptr);
    EXPECT_TRUE(buehne.Zeigt("Anderen Steuerhof verwenden"));
    EXPECT_EQ(anmeldung->Antragsknopf, nullptr);
    EXPECT_EQ(buehne.Knopf("Einladungslink einfügen"), nullptr);
    EXPECT_EQ(anmeldung->Adressfeld->Text(), "");

    buehne.rechner.Dienst.Antworte("GET", "/api/ich", Antwort::Json(IchUlbo));
    anmeldung->Adressfeld->SetzeText(buehne.rechner.Dienst.Adresse());
    anmeldung->Schluesselfeld->SetzePassword("k");
    buehne.Klicke("Prüfen");
    ASSERT_TRUE(buehne.WarteBis([&] { return anmeldung->Auswahl != nullptr; }));
    EXPECT_EQ(anmeldung->Auswahl->Rechnerfeld->Text(), "pc1");
    EXPECT_EQ(anmeldung->Auswahl->Ordnerfelder[0].second->Text(), "frueher");
}

// The whole road on the fixture's computer: installed by the engine, shown, uninstalled.
TEST_F(StandSeiteTest, DeinstallierenFragtUndLaesstNurSchliessen) {
    buehne.rechner.PaketFuellen({});
    buehne.rechner.ClaudeBereitstellen();
    buehne.rechner.Dienst.Antworte("GET", "/api/ich", Antwort::Json(IchUlbo));
    const auto schritte = buehne.Einrichter->InstallierenAsync(
        Eingabe{.Adresse = buehne.rechner.Dienst.Adresse(), .Schluessel = "k", .Rechner = "pc1"}, {});
    ASSERT_EQ(schritte.back().Stand, SchrittStand::Erledigt) << schritte.back().Meldung.value_or("");
    buehne.Fenster->LadeAsync();
    ASSERT_TRUE(buehne.WarteBis([&] { return buehne.Seite<StandSeite>() != nullptr; }));
    EXPECT_TRUE(buehne.Zeigt("✓ Helfer läuft – pc1"));
    EXPECT_TRUE(buehne.Zeigt("✓ Schlüssel gültig – von Ulbo"));

    // A saved selection comes back on a fresh page built from the new state.
    const auto vorher = buehne.Seite<StandSeite>();
    vorher->Auswahl->Rechnerfeld->SetzeText("pc2");
    vorher->Auswahl->Ordnerfelder[0].second->SetzeText(buehne.rechner.Heim().string());
    buehne.Klicke("Speichern");
    ASSERT_TRUE(buehne.WarteBis([&] { return buehne.Seite<StandSeite>() != vorher; }));
    EXPECT_TRUE(buehne.Zeigt("✓ Helfer läuft – pc2"));
    EXPECT_EQ(buehne.Seite<StandSeite>()->Auswahl->Ordnerfelder[0].second->Text(), buehne.rechner.Heim().string());

    buehne.Ja = false;
    buehne.Klicke("Deinstallieren");
    buehne.Ruhe();
    EXPECT_EQ(buehne.Fragen, std::vector<std::string>{"Steuerhof von diesem PC entfernen?"});
    EXPECT_EQ(buehne.Knopf("Schliessen"), nullptr);
    EXPECT_TRUE(buehne.Knopf("Deinstallieren")->IsEnabled());

    buehne.Ja = true;
    buehne.Klicke("Deinstallieren");
    ASSERT_TRUE(buehne.WarteBis([&] { return buehne.Knopf("Schliessen") != nullptr; }));
    EXPECT_TRUE(buehne.Zeigt("Den Schlüssel in der Verwaltung des Steuerhofs löschen („pc2“)."));
    std::vector<std::string> aktiv;
    for (auto* k : buehne.Alle<ui::Button>())
        if (k->IsEnabled()) aktiv.push_back(k->Content().AlsText() ? *k->Content().AlsText() : "?");
    EXPECT_EQ(aktiv, std::vector<std::string>{"Schliessen"});
    EXPECT_TRUE(buehne.Seite<StandSeite>()->Auswahl->AlleRegeln->IsEnabled());
    EXPECT_FALSE(buehne.Einrichter->ZustandAsync().Eingerichtet);
    auto verdeckt = buehne.Laufabhaengig();
    verdeckt.push_back(buehne.Seite<StandSeite>()->Auswahl->Ordnerfelder[0].second.get());
    EXPECT_EQ(buehne.VergleicheMitGolden("status-entfernt", verdeckt), "");

    buehne.Klicke("Schliessen");
    EXPECT_TRUE(buehne.Host().Geschlossen());
}

}  // namespace
}  // namespace orvane::einrichtung
