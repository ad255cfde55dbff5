/*
 * Checks the records for reporter keys, invitations and access: their defaults, their equality,
 * their JSON and their printed form. Most tests read a short JSON text through ModellJson::Lies
 * and look at the members it leaves out, because those defaults are part of the format. Writing
 * and printing are kept apart: Schreibe outputs secrets as they are, Gedruckt masks them.
 */
#include "modell/austausch/MeldeSchluessel.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/austausch/MeldeEinladung.h"
#include "modell/austausch/MeldeEinladungWunsch.h"
#include "modell/austausch/MeldeEinladungszeile.h"
#include "modell/austausch/MeldeEinloesung.h"
#include "modell/austausch/MeldeEinstellung.h"
#include "modell/austausch/MeldeSchluesselzeile.h"
#include "modell/austausch/MeldeZugang.h"

namespace orvane::modell {

using plattform::Dauer;

TEST(MeldeSchluessel, DefaultsOfKeyAndRowDiffer) {
    // The same text is read into both types. The row fills in 100 and "normal" for display, while
    // the key leaves both empty, so "not set" can still be told from a chosen value.
    const char* json = R"({"id":"k1","name":"Eva","projekt":"p","rechner":"fremd","angelegt":"2026-04-01T10:00:00+00:00"})";
    auto zeile = ModellJson::Lies<MeldeSchluesselzeile>(json);
    EXPECT_EQ(zeile.TagesMB, 100);
    EXPECT_EQ(zeile.Prioritaet, "normal");
    EXPECT_EQ(zeile.Bauten, 0);
    EXPECT_TRUE(zeile.Melden);
    auto schluessel = ModellJson::Lies<MeldeSchluessel>(json);
    EXPECT_FALSE(schluessel.TagesMB);
    EXPECT_FALSE(schluessel.Prioritaet);
    EXPECT_TRUE(schluessel.Melden);
    EXPECT_FALSE(schluessel.Bauen);

    auto text = ModellJson::Schreibe(MeldeSchluessel{.Id = "k", .TagesMB = 5});
    EXPECT_NE(text.find(R"("tagesMB":5)"), std::string::npos);
    // Each record writes its own member order.
    EXPECT_NE(ModellJson::Schreibe(zeile).find(R"("gesperrt":false,"meldungen":0,"tagesMB":100)"), std::string::npos);
}

TEST(MeldeSchluessel, NestedPermissionsCompareByValue) {
    MeldeSchluessel a{.Id = "k", .Bauen = Bauerlaubnis{.MB = 10}};
    // A copy starts out equal, and each change below touches one permission only. Setting a new
    // Bauerlaubnis with the old MB makes both equal again, so contents are compared and not
    // identity.
    auto b = a;
    EXPECT_EQ(a, b);
    b.Bauen = Bauerlaubnis{.MB = 11};
    EXPECT_NE(a, b);
    b.Bauen = Bauerlaubnis{.MB = 10};
    EXPECT_EQ(a, b);
    b.Bauen.reset();
    EXPECT_NE(a, b);
    auto c = a;
    // A permission with nothing but defaults is still a permission and differs from none at all.
    c.AutoBauen = AutoBau{};
    EXPECT_NE(a, c);

    // An object that is present but incomplete gets its own defaults, here 20 for Anzahl, whereas
    // null leaves the permission absent.
    auto gelesen = ModellJson::Lies<MeldeSchluessel>(R"({"bauen":{"mb":7},"autoBauen":null})");
    ASSERT_TRUE(gelesen.Bauen);
    EXPECT_EQ(gelesen.Bauen->MB, 7);
    EXPECT_EQ(gelesen.Bauen->Anzahl, 20);
    EXPECT_FALSE(gelesen.AutoBauen);
}

TEST(MeldeSchluessel, InvitationsAndRedemption) {
    // The validity is written as days, a dot and the time of day, so "7.00:00:00" is seven days,
    // and it is written back in the same form.
    auto wunsch = ModellJson::Lies<MeldeEinladungWunsch>(R"({"name":"Eva","projekt":"p","gueltig":"7.00:00:00"})");
    EXPECT_TRUE(wunsch.Melden);
    EXPECT_EQ(wunsch.Gueltig, Dauer(std::chrono::hours(24 * 7)));
    EXPECT_EQ(ModellJson::Schreibe(wunsch),
              R"({"name":"Eva","projekt":"p","gueltig":"7.00:00:00","melden":true,"bauen":null})");

    auto einladung = ModellJson::Lies<MeldeEinladung>(R"({"id":"e","eingeloestUm":"2026-04-02T08:00:00+00:00"})");
    EXPECT_TRUE(einladung.EingeloestUm);
    EXPECT_TRUE(einladung.Melden);
    auto zeile = ModellJson::Lies<MeldeEinladungszeile>(R"({"id":"e","stand":"Verbraucht","rechner":"fremd"})");
    EXPECT_EQ(zeile.Stand, EinladungStand::Verbraucht);
    EXPECT_NE(ModellJson::Schreibe(zeile).find(R"("stand":"Verbraucht")"), std::string::npos);

    auto zugang = ModellJson::Lies<MeldeZugang>(R"({"schluessel":"mk-geheim","name":"Eva"})");
    // A missing service key reads as an empty string, not as null, so callers can use the member
    // without a check.
    EXPECT_EQ(zugang.DienstSchluessel, "");
    EXPECT_TRUE(zugang.Melden);
    EXPECT_FALSE(zugang.Bauen);
    EXPECT_EQ(ModellJson::Schreibe(MeldeZugang{.Schluessel = "s", .Name = "n", .DienstSchluessel = "d"}),
              R"({"schluessel":"s","name":"n","dienstSchluessel":"d","melden":true,"bauen":false})");

    auto einstellung = ModellJson::Lies<MeldeEinstellung>(R"({"prioritaet":"hoch","autoFreigabe":true})");
    EXPECT_EQ(einstellung.Prioritaet, "hoch");
    EXPECT_TRUE(einstellung.AutoFreigabe);
    EXPECT_FALSE(einstellung.Bereich);
}

// The two records that carry a reporter secret in clear never print it.
TEST(MeldeSchluessel, SecretsNeverPrint) {
    MeldeZugang zugang{.Schluessel = "mk-geheim", .Name = "Eva", .DienstSchluessel = "dk"};
    // The mask has the same length for any secret, and the flags print as True and False, unlike
    // the lower-case form in JSON.
    EXPECT_EQ(Gedruckt(zugang),
              "MeldeZugang { Schluessel = ***, Name = Eva, DienstSchluessel = ***, Melden = True, Bauen = False }");
    MeldeEinloesung einloesung{.Code = "code-geheim", .Rechner = "fremd"};
    EXPECT_EQ(Gedruckt(einloesung), "MeldeEinloesung { Code = ***, Rechner = fremd }");
    // JSON has to carry the real code, because masking it here would make redemption impossible.
    EXPECT_EQ(ModellJson::Schreibe(einloesung), R"({"code":"code-geheim","rechner":"fremd"})");
}

}  // namespace orvane::modell
