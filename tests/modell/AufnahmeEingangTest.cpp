/*
 * Checks the records with which a machine asks to be admitted, is listed, approved and then picks
 * up its key. They are sent through ModellJson and through Gedruckt, because the two forms differ
 * on purpose: JSON carries the confidential members, print shows *** in their place. Nulls, empty
 * tables and the tolerant reading of names and numbers are fixed along the way.
 */
#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/austausch/AufnahmeAbholung.h"
#include "modell/austausch/AufnahmeEingang.h"
#include "modell/austausch/AufnahmeFreigabe.h"
#include "modell/austausch/AufnahmeQuittung.h"
#include "modell/austausch/Aufnahmezeile.h"

namespace orvane::modell {

TEST(Aufnahme, ApprovalWritesItsNullsAndReadsRights) {
    // An empty table is written as {}, while the unset owner beside it is written as null; the two
    // must stay distinguishable.
    AufnahmeFreigabe leer{.Rechte = TabelleVon<Recht>({})};
    EXPECT_EQ(ModellJson::Schreibe(leer), R"({"rechte":{},"besitzer":null})");

    AufnahmeFreigabe freigabe{.Rechte = TabelleVon<Recht>({{"ulbo/orvane", Recht::Steuern}, {"ulbo/web", Recht::Lesen}}),
                              .Besitzer = "Ulbo · pc7"};
    auto text = ModellJson::Schreibe(freigabe);
    EXPECT_EQ(text, R"({"rechte":{"ulbo/orvane":"Steuern","ulbo/web":"Lesen"},"besitzer":"Ulbo \u00B7 pc7"})");
    auto zurueck = ModellJson::Lies<AufnahmeFreigabe>(text);
    EXPECT_EQ(zurueck.Besitzer, freigabe.Besitzer);
    // The tables are dereferenced to compare their contents; comparing the handles would not show
    // whether the entries match.
    EXPECT_EQ(*zurueck.Rechte, *freigabe.Rechte);

    // Key names are matched without regard to case ("Rechte"), and a right may come as a name in
    // any case or as a number: 3 is Steuern.
    auto gelesen = ModellJson::Lies<AufnahmeFreigabe>(R"({"Rechte":{"a/b":"schreiben","c/d":3}})");
    EXPECT_EQ(gelesen.Rechte->at("a/b"), Recht::Schreiben);
    EXPECT_EQ(gelesen.Rechte->at("c/d"), Recht::Steuern);
    EXPECT_FALSE(gelesen.Besitzer);
}

// The key is handed out once; the printed form never shows it, the JSON form must carry it.
TEST(Aufnahme, PickUpHandsTheKeyOutOnceAndNeverPrintsIt) {
    auto vorher = ModellJson::Lies<AufnahmeAbholung>(
        R"({"stand":"Freigegeben","schluessel":"sk-geheim","grund":null,"projekte":["ulbo/orvane"]})");
    // The state after the pick-up, given as number 2 for Abgeholt: the key is null and the
    // projects are absent, and both read as empty.
    auto nachher = ModellJson::Lies<AufnahmeAbholung>(R"({"stand":2,"schluessel":null})");
    EXPECT_EQ(vorher.Stand, AufnahmeStand::Freigegeben);
    EXPECT_EQ(vorher.Schluessel, "sk-geheim");
    EXPECT_EQ(nachher.Stand, AufnahmeStand::Abgeholt);
    EXPECT_FALSE(nachher.Schluessel);
    EXPECT_FALSE(nachher.Projekte);

    // A list prints as the word Liste, without its contents, and a null prints as nothing.
    EXPECT_EQ(Gedruckt(vorher), "AufnahmeAbholung { Stand = Freigegeben, Schluessel = ***, Grund = , Projekte = Liste }");
    EXPECT_EQ(ModellJson::Schreibe(vorher),
              R"({"stand":"Freigegeben","schluessel":"sk-geheim","grund":null,"projekte":["ulbo/orvane"]})");

    AufnahmeQuittung quittung{.Id = "17", .Abholung = "abh-geheim", .Code = "W4H-9TM"};
    // Abholung is masked, but Code stays readable in print. A new confidential member needs the
    // same masking, or it would appear wherever the record is printed.
    EXPECT_EQ(Gedruckt(quittung), "AufnahmeQuittung { Id = 17, Abholung = ***, Code = W4H-9TM }");
    EXPECT_EQ(ModellJson::Lies<AufnahmeQuittung>(ModellJson::Schreibe(quittung)), quittung);
}

// Covers a bare request, a full one and the listed row, the latter also with nearly all members
// absent.
TEST(Aufnahme, RequestsAndListing) {
    AufnahmeEingang nackt{.Rechner = "pc7", .System = "linux"};
    EXPECT_EQ(ModellJson::Schreibe(nackt),
              R"({"rechner":"pc7","system":"linux","person":null,"werkzeuge":null,"kis":null,"einladung":null})");

    AufnahmeEingang voll{.Rechner = "pc7", .System = "windows", .Person = "ulbo",
                         .Werkzeuge = ListeVon<WerkzeugBefund>({{.Name = "git", .Anzeige = "Git", .Fassung = "2.43"}}),
                         .Kis = ListeVon<KiAngebot>({{.Name = "lokal", .Anzeige = "Lokal", .Art = "lokal",
                                                      .Modelle = TexteVon({"m"}), .Arbeit = true}}),
                         .Einladung = "einladungscode"};
    auto text = ModellJson::Schreibe(voll);
    // Einladung must be present in the JSON, although the printed form below masks it.
    EXPECT_NE(text.find(R"("einladung":"einladungscode")"), std::string::npos);
    auto zurueck = ModellJson::Lies<AufnahmeEingang>(text);
    // A tool finding can be compared as a whole. The offer in Kis holds a list, which compares by
    // identity, so its members are checked one by one.
    EXPECT_EQ(zurueck.Werkzeuge->at(0), voll.Werkzeuge->at(0));
    EXPECT_EQ(zurueck.Kis->at(0).Name, "lokal");
    EXPECT_TRUE(zurueck.Kis->at(0).Arbeit);
    EXPECT_EQ(Gedruckt(voll), "AufnahmeEingang { Rechner = pc7, System = windows, Person = ulbo, Werkzeuge = Liste, "
                              "Kis = Liste, Einladung = *** }");

    auto zeile = ModellJson::Lies<Aufnahmezeile>(
        R"({"id":"17","code":"W4H-9TM","rechner":"pc7","system":"osx","person":null,"herkunft":"203.0.113.5",)"
        R"("gestellt":"2026-04-01T14:00:00+00:00","stand":"Offen","werkzeuge":[],"kis":[],"entschieden":null,)"
        R"("rechte":null})");
    EXPECT_EQ(zeile.Stand, AufnahmeStand::Offen);
    // An empty array is read as an existing, empty list, so dereferencing it is fine here; an
    // absent one would be null.
    EXPECT_TRUE(zeile.Werkzeuge->empty());
    EXPECT_FALSE(zeile.Einladung);
    EXPECT_EQ(ModellJson::Lies<Aufnahmezeile>(R"({"stand":"verfallen"})").Stand, AufnahmeStand::Verfallen);
}

}  // namespace orvane::modell
