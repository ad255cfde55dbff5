#include "tests/attrappen/Testdaten.h"
#include "modell/arbeit/RoadmapLeser.h"

#include <gtest/gtest.h>


namespace orvane::modell {
namespace {

std::string LiesDatei(const std::string& name) { return attrappen::Testdatei("modell/" + name); }

std::string MitCrLf(const std::string& text) {
    std::string aus;
    for (char c : text) {
        if (c == '\n') aus += '\r';
        aus += c;
    }
    return aus;
}

std::vector<std::string> Kennungen(const RoadmapErgebnis& e) {
    std::vector<std::string> k;
    for (const auto& a : *e.Aufgaben) k.push_back(a.Kennung);
    return k;
}

const std::string Verweis = "Kasse/docs/roadmap.md – ";

void PruefeFixture(const std::string& text) {
    std::vector<RoadmapOrt> orte{RoadmapOrt{.Kennung = "schon da"}};
    auto e = RoadmapLeser::Lies(text, "p", "Kasse", &orte);
    ASSERT_EQ(Kennungen(e),
              (std::vector<std::string>{"Kasse.7", "M3.2", "M3.3", "M3.4", "M3.5", "M3.2 (2)", "4.2", "M3.6", "M5.8"}));
    const auto& a = *e.Aufgaben;
    EXPECT_EQ(a[0], (Aufgabe{.Projekt = "p",
                             .Bereich = "Kasse",
                             .Etappe = "Kasse",
                             .Kennung = "Kasse.7",
                             .Titel = "Vor jeder Überschrift",
                             .Stand = AufgabenStand::Offen,
                             .Reihenfolge = 1}));
    EXPECT_EQ(a[1], (Aufgabe{.Projekt = "p",
                             .Bereich = "Kasse",
                             .Etappe = "M3",
                             .Kennung = "M3.2",
                             .Titel = "Cache",
                             .Stand = AufgabenStand::Offen,
                             .Reihenfolge = 2,
                             .Verweis = Verweis + "Meilenstein 3 — Ausbau"}));
    EXPECT_EQ(a[2].Titel, "Export schnell");
    EXPECT_EQ(a[2].Stand, AufgabenStand::Fertig);
    EXPECT_EQ(a[3].Titel, "a|b und a | b");
    EXPECT_EQ(a[3].Stand, AufgabenStand::InArbeit);
    EXPECT_EQ(a[4].Stand, AufgabenStand::Offen);
    EXPECT_EQ(a[5].Stand, AufgabenStand::Offen);
    EXPECT_EQ(a[6].Etappe, "4");
    EXPECT_EQ(a[6].Verweis, Verweis + "Etappe 4: Export");
    EXPECT_EQ(a[7].Stand, AufgabenStand::Offen);
    EXPECT_EQ(a[8].Etappe, "Notizen");
    EXPECT_EQ(a[8].Stand, AufgabenStand::Fertig);
    EXPECT_EQ(a[8].Reihenfolge, 9);

    EXPECT_EQ(*e.Unerkannt,
              (std::vector<std::string>{"| 5 | Vielleicht | vielleicht | | |", "|  | ohne Nummer | offen | | |",
                                        "| 2 | Nach der Etappe | noch nicht fertig |"}));
    ASSERT_EQ(e.Zusaetze->size(), 2u);
    EXPECT_EQ(e.Zusaetze->at(0).Kennung, "M3.2");
    EXPECT_EQ(e.Zusaetze->at(0).Fertig, "Test grün");
    EXPECT_EQ(*e.Zusaetze->at(0).Braucht, (std::vector<std::string>{"M3.1", "M2.4"}));
    EXPECT_EQ(e.Zusaetze->at(1).Fertig, std::nullopt);
    EXPECT_EQ(*e.Zusaetze->at(1).Braucht, (std::vector<std::string>{"M3.2"}));

    ASSERT_EQ(orte.size(), 10u);
    EXPECT_EQ(orte[0].Kennung, "schon da");
    EXPECT_EQ(
        orte[1],
        (RoadmapOrt{
            .Kennung = "Kasse.7", .Zeile = 2, .Standspalte = 2, .Titel = "Vor jeder Überschrift", .IdText = "7"}));
    EXPECT_EQ(orte[2], (RoadmapOrt{.Kennung = "M3.2", .Zeile = 10, .Standspalte = 2, .Titel = "Cache", .IdText = "2"}));
    EXPECT_EQ(orte[7].Zeile, 24);
    EXPECT_EQ(orte[9],
              (RoadmapOrt{
                  .Kennung = "M5.8", .Zeile = 47, .Standspalte = 2, .Titel = "Fett und Code im Kopf", .IdText = "8"}));
}

TEST(RoadmapLeser, FixtureMitMeilensteinenTabellenUndStandwoertern) {
    const auto text = LiesDatei("roadmap.md");
    ASSERT_FALSE(text.empty());
    {
        SCOPED_TRACE("LF");
        PruefeFixture(text);
    }
    {
        SCOPED_TRACE("CR LF");
        PruefeFixture(MitCrLf(text));
    }
    {
        SCOPED_TRACE("Bytefolgemarke");
        PruefeFixture("\xEF\xBB\xBF" + MitCrLf(text));
    }
    EXPECT_EQ(RoadmapLeser::Orte(text, "Kasse"), RoadmapLeser::Orte(MitCrLf(text), "Kasse"));
}

TEST(RoadmapLeser, Etappentabellen) {
    const std::string tabelle = "| Etappe | Ziel | Status |\n|---|---|---|\n";
    auto e = RoadmapLeser::Lies(tabelle +
                                    "| M1 Grundlagen | Daten | fertig |\n"
                                    "| M1 | Export: schnell | offen |\n"
                                    "| M2 | | ⏸ wartet |\n"
                                    "| ~M9 | x | offen |\n"
                                    "| " +
                                    std::string(21, 'a') +
                                    " | x | offen |\n"
                                    "| M3 Grund | Grundlagen | irgendwie |\n",
                                "p", "Kasse");
    ASSERT_EQ(Kennungen(e), (std::vector<std::string>{"Kasse.M1", "Kasse.M1 (2)", "Kasse.M2", "Kasse.M3"}));
    const auto& a = *e.Aufgaben;
    EXPECT_EQ(a[0], (Aufgabe{.Projekt = "p",
                             .Bereich = "Kasse",
                             .Etappe = "M1",
                             .Kennung = "Kasse.M1",
                             .Titel = "Grundlagen: Daten",
                             .Stand = AufgabenStand::Fertig,
                             .Reihenfolge = 1,
                             .Verweis = Verweis + "M1 Grundlagen"}));
    // Without a rest the short name of the title stands in, and the title starts with it.
    EXPECT_EQ(a[1].Titel, "Export: schnell");
    EXPECT_EQ(a[1].Verweis, Verweis + "M1 Export");
    EXPECT_EQ(a[2].Titel, "Kasse.M2");
    EXPECT_EQ(a[2].Stand, AufgabenStand::Blockiert);
    EXPECT_EQ(a[3].Titel, "Grundlagen");
    EXPECT_EQ(a[3].Stand, AufgabenStand::Offen);
    ASSERT_EQ(e.Unerkannt->size(), 3u);
    EXPECT_EQ(e.Unerkannt->at(0), "| ~M9 | x | offen |");
    EXPECT_TRUE(e.Zusaetze->empty());

    auto orte = RoadmapLeser::Orte(tabelle + "| M1 Grundlagen | Daten | fertig |\n", "Kasse");
    EXPECT_EQ(
        orte.at(0),
        (RoadmapOrt{.Kennung = "Kasse.M1", .Zeile = 2, .Standspalte = 2, .Titel = "Daten", .IdText = "M1 Grundlagen"}));

    // A task row that yields a task anywhere drops every stage row, with its unreadable lines;
    // one that only goes to Unerkannt does not.
    auto gemischt = RoadmapLeser::Lies(
        tabelle + "| M1 | a | offen |\n| ~M9 | x | offen |\n\n| Nr | Titel | Stand |\n|-|-|-|\n| 1 | b | offen |\n",
        "p", "Kasse");
    EXPECT_EQ(Kennungen(gemischt), (std::vector<std::string>{"Kasse.1"}));
    EXPECT_TRUE(gemischt.Unerkannt->empty());
    auto ohneAufgabe = RoadmapLeser::Lies(
        tabelle + "| M1 | a | offen |\n| ~M9 | x | offen |\n\n| Nr | Titel | Stand |\n|-|-|-|\n|  | b | offen |\n", "p",
        "Kasse");
    EXPECT_EQ(Kennungen(ohneAufgabe), (std::vector<std::string>{"Kasse.M1"}));
    EXPECT_EQ(*ohneAufgabe.Unerkannt, (std::vector<std::string>{"|  | b | offen |", "| ~M9 | x | offen |"}));
}

TEST(RoadmapLeser, KennungenTitelUndLaengen) {
    const std::string kopf = "| Nr | Stand |\n|---|---|\n";
    auto ohneTitel =
        RoadmapLeser::Lies(kopf + "| 3.1 Export bauen | offen |\n| 4 | offen |\n| ab | fertig |\n", "p", "Kasse");
    EXPECT_EQ(Kennungen(ohneTitel), (std::vector<std::string>{"Kasse.3.1", "Kasse.4", "ab"}));
    EXPECT_EQ(ohneTitel.Aufgaben->at(0).Titel, "Export bauen");
    EXPECT_EQ(ohneTitel.Aufgaben->at(1).Titel, "Kasse.4");
    auto orte = RoadmapLeser::Orte(kopf + "| 3.1 Export bauen | offen |\n", "Kasse");
    EXPECT_EQ(orte.at(0).Titel, "Export bauen");
    EXPECT_EQ(orte.at(0).IdText, "3.1 Export bauen");

    // Identifier precedence follows the list of names, not the column order.
    auto vorrang = RoadmapLeser::Lies("| Aufgabe | Nr | Stand |\n|-|-|-|\n| Titel | 5 | offen |\n", "p", "K");
    EXPECT_EQ(vorrang.Aufgaben->at(0).Kennung, "K.5");
    EXPECT_EQ(vorrang.Aufgaben->at(0).Titel, "Titel");

    const std::string t3 = "| Nr | Titel | Stand |\n|-|-|-|\n";
    auto lang = RoadmapLeser::Lies(t3 + "| " + std::string(94, 'k') + " | a | offen |\n| " + std::string(95, 'k') +
                                       " | b | offen |\n| x | " + std::string(301, 't') + " | offen |\n",
                                   "p", "K");
    ASSERT_EQ(lang.Aufgaben->size(), 2u);
    EXPECT_EQ(lang.Unerkannt->size(), 1u);
    EXPECT_EQ(lang.Aufgaben->at(1).Titel, std::string(299, 't') + "…");
    auto langeOrte = RoadmapLeser::Orte(t3 + "| x | " + std::string(301, 't') + " | offen |\n", "K");
    EXPECT_EQ(langeOrte.at(0).Titel.size(), 301u);

    // Headings without a blank after the marks, indented headings and headings inside fences.
    auto ueberschriften = RoadmapLeser::Lies("```\n  #M4b Feinschliff\n" + t3 + "| 1 | a | offen |\n```\n", "p", "K");
    EXPECT_EQ(ueberschriften.Aufgaben->at(0).Kennung, "K.1");
    EXPECT_EQ(ueberschriften.Aufgaben->at(0).Etappe, "M4b");
    EXPECT_EQ(ueberschriften.Aufgaben->at(0).Verweis, "K/docs/roadmap.md – M4b Feinschliff");
}

TEST(RoadmapLeser, Stand) {
    using S = AufgabenStand;
    const std::pair<std::string, std::optional<S>> faelle[] = {
        {"", S::Offen},
        {" – ", S::Offen},
        {"☐", S::Offen},
        {"TODO", S::Offen},
        {"fertig (nächste Fassung)", S::Fertig},
        {"fertig (2.3.1.140)", S::Fertig},
        {"✅ erledigt", S::Fertig},
        {"✔️", S::Fertig},
        {"gestrichen", S::Fertig},
        {"Entfällt", S::Fertig},
        {"ja", S::Fertig},
        {"done", S::Fertig},
        {"In Arbeit seit gestern", S::InArbeit},
        {"Läuft", S::InArbeit},
        {"teilweise fertig", S::Offen},
        {"🟡", S::Offen},
        {"offen, aber bald", S::Offen},
        {"blockiert", S::Blockiert},
        {"❌ kaputt", S::Blockiert},
        {"Zurückgestellt", S::Blockiert},
        {"noch nicht fertig", std::nullopt},
        {"Fehlt noch", std::nullopt},
        {"war schon da", S::Fertig},
        {"Test grün, erledigt", S::Fertig},
        {"unfertig", std::nullopt},
        {"vielleicht", std::nullopt},
    };
    for (const auto& [text, erwartet] : faelle) EXPECT_EQ(RoadmapLeser::Stand(text), erwartet) << text;
}

TEST(RoadmapLeser, ZellenTrennerUndKlar) {
    using V = std::vector<std::string>;
    EXPECT_EQ(RoadmapLeser::Zellen("| a | `b|c` | d |"), (V{"a", "`b|c`", "d"}));
    EXPECT_EQ(RoadmapLeser::Zellen("| a | `b|c` | `d |"), (V{"a", "`b", "c`", "`d"}));
    EXPECT_EQ(RoadmapLeser::Zellen("| a \\| b | c"), (V{"a | b", "c"}));
    EXPECT_EQ(RoadmapLeser::Zellen("a | b"), (V{"a", "b"}));
    EXPECT_EQ(RoadmapLeser::Zellen("|"), (V{""}));
    EXPECT_EQ(RoadmapLeser::Zellen("||"), (V{""}));
    EXPECT_EQ(RoadmapLeser::Trenner("  | a \\| b | `|` |"), (std::vector<std::size_t>{2, 11, 17}));

    EXPECT_EQ(RoadmapLeser::Klar(" [Text](http://x) und [›](y) **fett** `code` a&#124;b … …"),
              "Text und  fett code a|b …");
    EXPECT_EQ(RoadmapLeser::Klar("[a](b"), "[a](b");
    EXPECT_EQ(RoadmapLeser::Zelle({"a"}, -1), "");
    EXPECT_EQ(RoadmapLeser::Zelle({"a"}, 1), "");

    EXPECT_EQ(RoadmapLeser::Kurzname("Export (CSV): schnell"), "Export");
    EXPECT_EQ(RoadmapLeser::Kurzname(":Export – schnell"), ":Export");
    EXPECT_EQ(RoadmapLeser::Kurzname("Daten"), "Daten");
    EXPECT_EQ(RoadmapLeser::Kurzname(std::string(70, 'x')), std::string(59, 'x') + "…");
}

TEST(RoadmapLeser, EtappenAusUeberschriften) {
    using O = std::optional<std::string>;
    EXPECT_EQ(RoadmapLeser::Etappe("Meilenstein 3 — Ausbau"), O("M3"));
    EXPECT_EQ(RoadmapLeser::Etappe("Etappe 2: Aufräumen"), O("2"));
    EXPECT_EQ(RoadmapLeser::Etappe("M4b Feinschliff"), O("M4b"));
    EXPECT_EQ(RoadmapLeser::Etappe("plan 4 im Einzelnen"), O("4"));
    EXPECT_EQ(RoadmapLeser::Etappe("Plan 4 – Export"), O("4"));
    EXPECT_EQ(RoadmapLeser::Etappe("m4 klein"), std::nullopt);
    EXPECT_EQ(RoadmapLeser::Etappe("Notizen"), std::nullopt);
    EXPECT_EQ(RoadmapLeser::AltePraefixetappe("Plan 4 im Einzelnen"), O("4"));
    EXPECT_EQ(RoadmapLeser::AltePraefixetappe("Meilenstein 12a"), O("M12a"));
    EXPECT_EQ(RoadmapLeser::AltePraefixetappe("Etappe 2: Aufräumen"), std::nullopt);
    EXPECT_EQ(RoadmapLeser::AltePraefixetappe("M4 Feinschliff"), std::nullopt);
    EXPECT_EQ(RoadmapLeser::Textetappe("Ausblick im Einzelnen (später): mehr"), O("Ausblick"));
    EXPECT_EQ(RoadmapLeser::Textetappe("(x) Rest"), O("(x) Rest"));
    EXPECT_EQ(RoadmapLeser::Textetappe("**`…`**"), std::nullopt);
    EXPECT_EQ(RoadmapLeser::Textetappe(std::string(61, 'n')), O(std::string(59, 'n') + "…"));
}

TEST(RoadmapLeser, FremdeEingabenLassenDenLeserNichtFallen) {
    std::string text = "| Nr | Titel | Stand |\n|-|-|-|\n| 1 | \xff\xfe kaputt | offen |\n| 2 | " +
                       std::string(20000, '[') + " | offen |\n\n# \xC3\n";
    auto e = RoadmapLeser::Lies(text, "p", "K");
    ASSERT_EQ(e.Aufgaben->size(), 2u);
    EXPECT_EQ(e.Aufgaben->at(0).Titel, "\uFFFD\uFFFD kaputt");
    EXPECT_TRUE(RoadmapLeser::Lies("", "p", "K").Aufgaben->empty());
}

}  // namespace
}  // namespace orvane::modell
