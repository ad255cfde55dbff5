/*
 * Checks the JSON form of the tool report in both directions through ModellJson: what is written,
 * down to field order and nulls, and what is read back. The exact texts act as the contract for
 * the format, so renaming or moving a field fails here. Lists are shared by pointer, which is why
 * a report read back is compared by its text and not with ==.
 */
#include "modell/ressourcen/Werkzeugmeldung.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "plattform/Fehler.h"

namespace orvane::modell {
namespace {

TEST(Werkzeugmeldung, StateTravelsAsMemberName) {
    // The element type is spelled out because it can't be deduced from empty braces. The empty
    // list is written as [], not as null.
    WerkzeugStand stand{.Name = "node", .Anzeige = "Node.js", .Fassungen = ListeVon<WerkzeugFassung>({}),
                        .Bedarf = TexteVon({"22"}), .Zustand = WerkzeugZustand::NichtInstalliert};
    auto text = ModellJson::Schreibe(stand);
    EXPECT_EQ(text, R"({"name":"node","anzeige":"Node.js","fassungen":[],"bedarf":["22"],)"
                    R"("zustand":"NichtInstalliert","meldung":null,"installierbar":false})");
    // Three spellings lead to the same state: the exact name, the name in other case, and the
    // number 2 without quotes.
    for (const char* zustand : {R"("NichtInstalliert")", R"("nichtinstalliert")", "2"}) {
        auto gelesen = ModellJson::Lies<WerkzeugStand>(std::string(R"({"name":"node","zustand":)") + zustand + "}");
        EXPECT_EQ(gelesen.Zustand, WerkzeugZustand::NichtInstalliert) << zustand;
    }
    // An unknown name throws, but an unknown number such as 9 is kept.
    EXPECT_THROW(ModellJson::Lies<WerkzeugStand>(R"({"zustand":"Kaputt"})"), plattform::JsonFehler);
    // A value that names no member travels and prints as its number.
    auto unbekannt = ModellJson::Lies<WerkzeugStand>(R"({"zustand":9})");
    EXPECT_NE(ModellJson::Schreibe(unbekannt).find(R"("zustand":9)"), std::string::npos);
}

TEST(Werkzeugmeldung, NullsAreWrittenAndListsCompareByInstance) {
    WerkzeugFassung f{.Fassung = "22.11.0", .Steuerhof = true, .Pfad = "/opt/node/22.11.0/bin/node"};
    auto text = ModellJson::Schreibe(f);
    EXPECT_EQ(text, R"({"fassung":"22.11.0","steuerhof":true,"pfad":"/opt/node/22.11.0/bin/node","aktiv":null})");
    EXPECT_EQ(ModellJson::Lies<WerkzeugFassung>(text), f);  // no lists: equal after the round trip

    Werkzeugmeldung m{.Rechner = "werkbank",
                      .Modus = "admin",
                      .Werkzeuge = ListeVon({WerkzeugStand{.Name = "node", .Zustand = WerkzeugZustand::Veraltet}}),
                      .Pruefungen = ListeVon({PruefErgebnis{.Name = "git-lfs", .Anzeige = "Git LFS", .Text = "ok"}}),
                      .Ausstattung = Ausstattung{.Kerne = 8},
                      .Plattform = "linux-x64"};
    auto meldung = ModellJson::Schreibe(m);
    // Only the start, a middle piece and the end are compared; fields not set above appear with
    // their defaults, such as "automatisch":false.
    EXPECT_TRUE(meldung.starts_with(R"({"rechner":"werkbank","modus":"admin","automatisch":false,"werkzeuge":[)"));
    EXPECT_NE(meldung.find(R"("kis":null,"ausstattung":{"kerne":8,)"), std::string::npos);
    EXPECT_TRUE(meldung.ends_with(
        R"("adminBereit":null,"plattform":"linux-x64","adminFehler":null,"adminInstallierer":null})"));
    auto zurueck = ModellJson::Lies<Werkzeugmeldung>(meldung);
    EXPECT_NE(zurueck, m);  // separately built lists are different instances
    // Writing the read report again must give the same text, which shows that nothing written was
    // lost although == is false.
    EXPECT_EQ(ModellJson::Schreibe(zurueck), meldung);
    // A plain copy points to the same lists, so it is equal.
    auto kopie = m;
    EXPECT_EQ(kopie, m);
}

}  // namespace
}  // namespace orvane::modell
