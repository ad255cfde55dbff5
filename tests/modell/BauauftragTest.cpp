/*
 * Checks the build records: when a job counts as finished, and how jobs, permissions, settings and
 * branch reports look in JSON. Values computed from other members are written out for readers but
 * ignored on input, so a text cannot contradict the state it carries. Limits that a text omits
 * take defaults, which differ between the record types.
 */
#include "modell/bau/Bauauftrag.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/bau/BauEinstellung.h"
#include "modell/bau/RechnerAngebot.h"
#include "modell/bau/ZweigMeldung.h"

namespace orvane::modell {
namespace {

// Finished means that no further progress is expected, not that it went well: Fehlgeschlagen,
// Abgebrochen and Rot count as well as Fertig and Zugestellt. A new state belongs in this table
// with its expected answer.
TEST(Bauauftrag, IstZuEndeNurInEndzustaenden) {
    const std::pair<BauZustand, bool> faelle[] = {
        {BauZustand::Neu, false},           {BauZustand::Abgeholt, false},
        {BauZustand::Laeuft, false},        {BauZustand::Fertig, true},
        {BauZustand::Fehlgeschlagen, true}, {BauZustand::Abgebrochen, true},
        {BauZustand::Zugestellt, true},     {BauZustand::Rot, true},
    };
    for (auto [zustand, zuEnde] : faelle) EXPECT_EQ(Bauauftrag{.Zustand = zustand}.IstZuEnde(), zuEnde) << zustand;
}

TEST(Bauauftrag, JsonSchreibtIstZuEndeLiestEsAberNie) {
    Bauauftrag a{.Nr = 42,
                 .Projekt = "kasse",
                 .Zustand = BauZustand::Zugestellt,
                 .Ergebnisse = ListeVon({BauErgebnis{.Name = "bin/a.zip", .Groesse = 3, .Sha256 = "ab"}})};
    auto text = ModellJson::Schreibe(a);
    // The longer texts are checked in parts, so a new member in the middle of the record does not
    // break this test.
    EXPECT_NE(text.find(R"("zustand":"Zugestellt",)"), std::string::npos);
    EXPECT_NE(text.find(R"("ergebnisse":[{"name":"bin/a.zip","groesse":3,"sha256":"ab","geloescht":false}])"),
              std::string::npos);
    const std::string ende = R"("auswertung":null,"ordner":null,"protokollZuletzt":null,"istZuEnde":true})";
    // Compares the tail, which fixes istZuEnde as the last key, after the stored members and their
    // nulls.
    EXPECT_EQ(text.substr(text.size() - ende.size()), ende);
    EXPECT_NE(Gedruckt(a).find("ProtokollZuletzt = , IstZuEnde = True }"), std::string::npos);

    // The text says istZuEnde is true although the state is Neu; the answer must follow the state.
    // The number also arrives quoted, as "7".
    auto gelesen = ModellJson::Lies<Bauauftrag>(
        R"({"nr":"7","projekt":"p","zustand":"Neu","istZuEnde":true,"angelegt":"2026-04-01T14:00:00+01:00",)"
        R"("ergebnisse":[]})");
    EXPECT_EQ(gelesen.Nr, 7);
    EXPECT_FALSE(gelesen.IstZuEnde());
    EXPECT_FALSE(gelesen.Buendel);
    EXPECT_FALSE(gelesen.Auswertung);
    EXPECT_FALSE(gelesen.Ordner);
    EXPECT_FALSE(gelesen.ProtokollZuletzt);
    // Ends the test on a null list, since the next line dereferences it.
    ASSERT_TRUE(gelesen.Ergebnisse);
    EXPECT_TRUE(gelesen.Ergebnisse->empty());

    auto mitAuswertung = ModellJson::Lies<Bauauftrag>(
        R"({"buendel":5,"auswertung":{"bestanden":1,"rot":2,"uebersprungen":0,"rote":[{"name":"T","meldung":"m"}],)"
        R"("zahlen":"falsch"}})");
    EXPECT_EQ(mitAuswertung.Buendel, 5);
    ASSERT_TRUE(mitAuswertung.Auswertung);
    // Zahlen is put together from the counts 1, 2 and 0, so the "falsch" in the text is ignored.
    EXPECT_EQ(mitAuswertung.Auswertung->Zahlen(), "1 bestanden · 2 rot · 0 übersprungen");
}

// An empty object has to give a usable permission with its limits filled in, but with signing off.
// Both sides rely on these numbers whenever a text omits them.
TEST(Bauerlaubnis, LeeresObjektGibtDieVorgaben) {
    auto erlaubnis = ModellJson::Lies<Bauerlaubnis>("{}");
    EXPECT_EQ(erlaubnis.MB, 200);
    EXPECT_EQ(erlaubnis.Anzahl, 20);
    EXPECT_EQ(erlaubnis.Tage, 30);
    EXPECT_FALSE(erlaubnis.Signieren);
    EXPECT_EQ(erlaubnis.Ziele, nullptr);
    EXPECT_EQ(ModellJson::Schreibe(erlaubnis), R"({"mb":200,"anzahl":20,"ziele":null,"tage":30,"signieren":false})");

    auto auto_ = ModellJson::Lies<AutoBau>("{}");
    EXPECT_EQ(auto_.JeTag, 3);
    // The same member name has another default here: 50 for automatic builds against 200 in the
    // permission above.
    EXPECT_EQ(auto_.MB, 50);

    auto einstellung = ModellJson::Lies<BauEinstellung>(R"({"melden":true,"bauen":false,"auto":{"jeTag":1}})");
    EXPECT_TRUE(einstellung.Melden);
    ASSERT_TRUE(einstellung.Auto);
    EXPECT_EQ(einstellung.Auto->JeTag, 1);
    // Defaults also apply inside a partly filled nested object: jeTag comes from the text, MB
    // keeps its 50.
    EXPECT_EQ(einstellung.Auto->MB, 50);
    EXPECT_FALSE(einstellung.Erlaubnis);
    EXPECT_FALSE(einstellung.Signieren);
}

// The project names become the keys of a JSON object, with the list of branches as the value.
TEST(ZweigMeldung, ZweigeAlsObjektJeProjekt) {
    ZweigMeldung m{.Rechner = "laptop",
                   .Zweige = TabelleVon<Liste<std::string>>({{"kasse", TexteVon({"main", "feature/x"})}})};
    auto text = ModellJson::Schreibe(m);
    EXPECT_EQ(text, R"({"rechner":"laptop","zweige":{"kasse":["main","feature/x"]}})");
    auto zurueck = ModellJson::Lies<ZweigMeldung>(text);
    ASSERT_TRUE(zurueck.Zweige);
    // Both the table and the list in it are handles, so the inner list is dereferenced to compare
    // the branch names and their order.
    EXPECT_EQ(*zurueck.Zweige->at("kasse"), (std::vector<std::string>{"main", "feature/x"}));

    RechnerAngebot angebot{.Rechner = "r", .System = "linux", .Architektur = "X64", .Vorschriften = TexteVon({"a"})};
    EXPECT_EQ(ModellJson::Schreibe(angebot),
              R"({"rechner":"r","system":"linux","architektur":"X64","vorschriften":["a"]})");
}

}  // namespace
}  // namespace orvane::modell
