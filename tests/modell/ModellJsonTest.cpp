/*
 * Fixes the contract of ModellJson, the reader and writer behind the model's records, in its two
 * forms. The default form writes camelCase and reads leniently; the settings form, which a record
 * selects by macro, uses snake_case with exact names and strict numbers. Small local records
 * exercise the macros, and real task records cover round trips, lists, time stamps and refusals.
 * Expected texts are compared character by character, so member order and escaping are part of the
 * contract.
 */
#include "modell/ModellJson.h"

#include <gtest/gtest.h>

#include "modell/arbeit/Aufgabe.h"
#include "modell/arbeit/AufgabenUebergabe.h"
#include "modell/arbeit/AufgabenZusatz.h"
#include "plattform/Fehler.h"

namespace orvane::modell {

using plattform::DatumZeit;
using plattform::JsonFehler;

namespace {

// The values are single bits, so a text such as "lesen, Verwalten" can be combined to 8 | 4. Lesen
// and lesen differ only in letter case, which makes the rule for choosing between them observable.
ORVANE_AUFZAEHLUNG(Recht, Lesen = 1, Schreiben = 2, Verwalten = 4, lesen = 8)

struct Eintrag {
    std::string KIName{};
    std::int64_t Nr = 0;
    Recht Rechte{};
    std::optional<std::int32_t> Anzahl{};
    double Wert = 1.5;
    bool Aktiv = true;
    Bytes Daten{};
    Tabelle<std::string> Merkmale{};
    Liste<std::string> Marken{};
    std::string Kennwort{};

    // The order of this list is the order in the JSON text; the computed Doppelt follows after the
    // last stored member. Kennwort is listed here but excluded below, so it is neither written nor
    // filled from input.
    ORVANE_DATENSATZ(Eintrag, KIName, Nr, Rechte, Anzahl, Wert, Aktiv, Daten, Merkmale, Marken, Kennwort)
    ORVANE_BERECHNET(Doppelt())
    ORVANE_NICHT_IN_JSON(Kennwort)

    double Doppelt() const { return Wert * 2; }
};

}  // namespace

TEST(ModellJson, WritesCamelCaseInDeclarationOrderWithNulls) {
    Aufgabe a{.Projekt = "orvane", .Bereich = "helfer", .Etappe = "E", .Kennung = "6s.3", .Titel = "<Takt> & 'Ü'",
              .Stand = AufgabenStand::Fertig, .Reihenfolge = 2};
    EXPECT_EQ(ModellJson::Schreibe(a),
              R"({"projekt":"orvane","bereich":"helfer","etappe":"E","kennung":"6s.3",)"
              R"("titel":"\u003CTakt\u003E \u0026 \u0027\u00DC\u0027","stand":"Fertig","reihenfolge":2,"verweis":null})");

    // The table is built with b before a but written sorted by key. The bytes 1, 2, 3, 250 become
    // Base64 "AQID+g==", whose plus sign stays unescaped.
    Eintrag e{.KIName = "x", .Nr = 5, .Rechte = Recht::Schreiben, .Daten = BytesVon({1, 2, 3, 250}),
              .Merkmale = TabelleVon<std::string>({{"b", "2"}, {"a", "1"}}), .Marken = TexteVon({"m"}), .Kennwort = "geheim"};
    EXPECT_EQ(ModellJson::Schreibe(e),
              R"({"kiName":"x","nr":5,"rechte":"Schreiben","anzahl":null,"wert":1.5,"aktiv":true,)"
              R"("daten":"AQID+g==","merkmale":{"a":"1","b":"2"},"marken":["m"],"doppelt":3})");
}

TEST(ModellJson, ReadsLeniently) {
    // Names in any letter case, unknown and computed members skipped, numbers from strings,
    // missing members keep their defaults.
    auto e = ModellJson::Lies<Eintrag>(
        R"({"KINAME":"y","nr":"9223372036854775807","anzahl":"12","unbekannt":{"a":[1]},"doppelt":99,)"
        R"("kennwort":"nie","rechte":"lesen, Verwalten"})");
    EXPECT_EQ(e.KIName, "y");
    // The largest 64-bit value arrives as a string and must keep its last digit, which a detour
    // through double would lose.
    EXPECT_EQ(e.Nr, INT64_MAX);
    EXPECT_EQ(e.Anzahl, 12);
    EXPECT_EQ(e.Wert, 1.5);
    EXPECT_TRUE(e.Aktiv);
    EXPECT_EQ(e.Kennwort, "");
    // "lesen" exists in both letter cases; the exact one decides.
    EXPECT_EQ(static_cast<int>(e.Rechte), 8 | 4);
    // "LESEN" matches neither spelling exactly, so the member declared first, Lesen with value 1,
    // is taken.
    EXPECT_EQ(static_cast<int>(ModellJson::Lies<Eintrag>(R"({"rechte":"LESEN"})").Rechte), 1);
    EXPECT_EQ(static_cast<int>(ModellJson::Lies<Eintrag>(R"({"rechte":2})").Rechte), 2);
}

TEST(ModellJson, RoundTripsEveryKind) {
    Eintrag e{.KIName = "ä\U0001F600\n", .Nr = INT64_MIN, .Rechte = Recht::Verwalten, .Anzahl = -1, .Wert = 1e-7,
              .Aktiv = false, .Daten = BytesVon({}), .Merkmale = TabelleVon<std::string>({{"k\"", "v"}}),
              .Marken = TexteVon({"a", "b"})};
    auto text = ModellJson::Schreibe(e);
    auto zurueck = ModellJson::Lies<Eintrag>(text);
    EXPECT_EQ(ModellJson::Schreibe(zurueck), text);
    EXPECT_EQ(zurueck.KIName, e.KIName);
    EXPECT_EQ(zurueck.Nr, INT64_MIN);

    // The fraction counts units of 100 ns: 1'230'000 of them are 0.123 s, written as ".123"
    // without trailing zeros.
    AufgabenUebergabe u{.Projekt = "p", .Kennung = "k", .Text = "t", .Chat = "c",
                        .Zeit = DatumZeit::Aus(2026, 4, 1, 14, 5, 9, 1'230'000, 0)};
    auto ut = ModellJson::Schreibe(u);
    EXPECT_NE(ut.find(R"("zeit":"2026-04-01T14:05:09.123+00:00")"), std::string::npos);
    EXPECT_EQ(ModellJson::Lies<AufgabenUebergabe>(ut), u);
}

TEST(ModellJson, ListsOfRecordsAndOptional) {
    std::vector<Aufgabe> liste{Aufgabe{.Projekt = "a"}, Aufgabe{.Projekt = "b"}};
    auto text = ModellJson::Schreibe(liste);
    auto zurueck = ModellJson::Lies<std::vector<Aufgabe>>(text);
    ASSERT_EQ(zurueck.size(), 2u);
    EXPECT_EQ(zurueck[1].Projekt, "b");
    EXPECT_EQ(zurueck, liste);
    // For an optional record, null means no value, while an empty object gives a record full of
    // defaults.
    EXPECT_FALSE(ModellJson::Lies<std::optional<Aufgabe>>("null"));
    EXPECT_TRUE(ModellJson::Lies<std::optional<Aufgabe>>("{}"));
    // A null list is read as a null pointer, so it stays distinguishable from an empty list.
    EXPECT_EQ(ModellJson::Lies<AufgabenZusatz>(R"({"braucht":null})").Braucht, nullptr);
}

TEST(ModellJson, RefusesMalformedTextAndWrongKinds) {
    // Nesting is limited. The object plus 63 lists makes 64 levels and passes; the object plus 65
    // lists makes 66 and is refused. The limit holds even though "x" is an unknown member whose
    // value is skipped.
    std::string tief(65, '[');
    tief += std::string(65, ']');
    std::string erlaubt = "{\"x\":" + std::string(63, '[') + std::string(63, ']') + "}";
    EXPECT_NO_THROW(ModellJson::Lies<Aufgabe>(erlaubt));
    const char* faelle[] = {
        R"({"projekt":"p",})",          // trailing comma
        R"({"projekt":"p"} // x)",      // comment
        R"({"projekt":"p")",            // cut off
        R"({"reihenfolge":true})",      // boolean for a number
        R"({"reihenfolge":1.5})",       // fraction for an integer
        R"({"reihenfolge":2147483648})",// out of range
        R"({"reihenfolge":null})",      // null for a value kind
        R"({"stand":"Nirgends"})",      // no member
        R"({"projekt":5})",             // number for text
        R"([])",                        // list for a record
        R"(null)",                      // null for a record
    };
    for (const char* fall : faelle) EXPECT_THROW(ModellJson::Lies<Aufgabe>(fall), JsonFehler) << fall;
    EXPECT_THROW(ModellJson::Lies<Aufgabe>("{\"x\":" + tief + "}"), JsonFehler);
    EXPECT_THROW(ModellJson::Lies<AufgabenUebergabe>(R"({"zeit":"gestern"})"), JsonFehler);
    // Three characters are no complete Base64 group of four.
    EXPECT_THROW(ModellJson::Lies<Eintrag>(R"({"daten":"AQ="})"), JsonFehler);
}

TEST(ModellJson, DateTimesReadInTheirForms) {
    struct Fall {
        const char* Text;
        const char* Erwartet;
    };
    // Z is written back as +00:00, missing seconds become 00, up to seven fraction digits survive,
    // and trailing zeros of the fraction are dropped, so .5000000 returns as .5.
    const Fall faelle[] = {
        {"2026-04-01T14:05:09Z", "2026-04-01T14:05:09+00:00"},
        {"2026-04-01T14:05+02:00", "2026-04-01T14:05:00+02:00"},
        {"2026-04-01T14:05:09.1234567-05:30", "2026-04-01T14:05:09.1234567-05:30"},
        {"2026-04-01T14:05:09.5000000+00:00", "2026-04-01T14:05:09.5+00:00"},
    };
    for (const auto& fall : faelle) {
        auto u = ModellJson::Lies<AufgabenUebergabe>(std::string(R"({"zeit":")") + fall.Text + "\"}");
        EXPECT_EQ(u.Zeit.Iso(), fall.Erwartet);
    }
    // Without the member, the time keeps its default, the first instant of year 1.
    auto null = ModellJson::Lies<AufgabenUebergabe>("{}");
    EXPECT_EQ(null.Zeit.Iso(), "0001-01-01T00:00:00+00:00");
}

}  // namespace orvane::modell

namespace orvane::modell {

namespace {

struct Verbindung {
    std::optional<std::string> SchluesselDatei{};
    ORVANE_DATENSATZ(Verbindung, SchluesselDatei)
    ORVANE_JSON_FORM(Einstellungen)
};

// Counterpart to Eintrag in the settings form. GeheimnisOrte would become geheimnis_orte under
// snake_case, so the name macro sets geheimnisorte instead. Bauen keeps whatever JSON value it is
// given, without a fixed type.
struct Einstellung {
    std::int32_t Port = 47811;
    std::string RechteModus = "auto";
    Tabelle<std::string> GeheimnisOrte{};
    std::optional<plattform::JsonWert> Bauen{};
    std::optional<Verbindung> Anschluss{};

    ORVANE_DATENSATZ(Einstellung, Port, RechteModus, GeheimnisOrte, Bauen, Anschluss)
    ORVANE_BERECHNET(Doppelt())
    ORVANE_JSON_FORM(Einstellungen)
    ORVANE_JSON_NAMEN(GeheimnisOrte = geheimnisorte)

    int Doppelt() const { return Port * 2; }
};

}  // namespace

TEST(ModellJson, SettingsFormUsesSnakeCaseExactNamesAndStrictNumbers) {
    // The input leaves out port, so 47811 comes from the member's default.
    auto e = ModellJson::Lies<Einstellung>(
        R"({"rechte_modus":"x","geheimnisorte":{"a":"/b"},"bauen":["web*"],"anschluss":{"schluessel_datei":"k"}})");
    EXPECT_EQ(e.Port, 47811);
    EXPECT_EQ(e.RechteModus, "x");
    EXPECT_EQ(e.GeheimnisOrte->at("a"), "/b");
    EXPECT_TRUE(e.Bauen->is_array());
    EXPECT_EQ(e.Anschluss->SchluesselDatei, "k");
    EXPECT_EQ(ModellJson::Lies<Einstellung>(R"({"Port":1})").Port, 47811);  // other letter case: unknown key
    // A number inside a string, accepted in the default form, is an error here.
    EXPECT_THROW(ModellJson::Lies<Einstellung>(R"({"port":"1"})"), JsonFehler);
    // The computed Doppelt does not appear in this form, although the record declares it just as
    // Eintrag does.
    EXPECT_EQ(ModellJson::Schreibe(e),
              R"({"port":47811,"rechte_modus":"x","geheimnisorte":{"a":"/b"},"bauen":["web*"],)"
              R"("anschluss":{"schluessel_datei":"k"}})");
    // The printed form uses the C++ member name and shows the raw JSON value as JSON text.
    EXPECT_NE(Gedruckt(e).find(R"(Bauen = ["web*"])"), std::string::npos);
}

}  // namespace orvane::modell
