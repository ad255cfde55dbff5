/*
 * Runs the command line front end against a small tool table held in memory and compares the exit
 * code and the output text with fixed expectations. Probe supplies the table and a shared callback
 * that counts calls and keeps the last arguments, so a test can tell an answer given by the
 * command line itself from one given by a tool. The later tests skip Probe and call the parsing
 * helpers directly: pairs to JSON, a single value to JSON, and a description to its first
 * sentence.
 */
#include "mcp/Befehlszeile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvane::mcp {
namespace {

using plattform::JsonWert;

struct Probe {
    std::vector<Werkzeug> werkzeuge;
    JsonWert letzte;
    int aufrufe = 0;

    Probe() {
        // The callback captures this, so a copied Probe would still count into the one it was
        // copied from. Keep each Probe in place.
        auto merke = [this](const JsonWert& a, std::stop_token) {
            ++aufrufe;
            letzte = a;
            return std::string("erledigt\nzweite Zeile");
        };
        // The entries are deliberately out of alphabetical order and differ in schema: one without
        // properties, one with a property that has neither type nor description, one with no
        // schema.
        werkzeuge = {
            {.Name = "lage",
             .Beschreibung = "Zeigt die Lage, z. B. offene Aufgaben. Mehr steht auf der Tafel.",
             .Schema = JsonWert::parse(R"({"type":"object","properties":{},"required":[]})"),
             .Lauf = merke},
            {.Name = "fassung_stand",
             .Beschreibung = "Stand der Fassungen",
             .Schema = JsonWert::parse(
                 R"({"type":"object","properties":{"produkt":{"type":"string","description":"Das Produkt"},"alle":{"type":"boolean"},"ziel":{}},"required":["produkt"]})"),
             .Lauf = merke},
            {.Name = "bauen", .Beschreibung = "Baut. Sofort.", .Lauf = merke},
        };
    }

    std::pair<int, std::string> Laufe(std::vector<std::string> rest) {
        std::ostringstream aus;
        const int code = Befehlszeile::LaufeAsync(werkzeuge, rest, aus);
        return {code, aus.str()};
    }
};

// Tools are sorted by name, but fields keep their schema order. The short text stops at the first
// full stop followed by a blank, so the abbreviation "z. B." cuts the sentence at "z.".
TEST(Befehlszeile, ListetDieWerkzeugeSortiert) {
    Probe probe;
    const auto [code, text] = probe.Laufe({});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text,
              "Aufruf: orvane-steuerhof-mcp werkzeug <name> [schluessel=wert …]. Werkzeuge:\n"
              "  bauen: Baut.\n"
              "  fassung_stand (produkt alle ziel): Stand der Fassungen\n"
              "  lage: Zeigt die Lage, z.\n"
              "Felder, Format und Beispiel eines Werkzeugs: orvane-steuerhof-mcp werkzeug <name> --hilfe\n");
    EXPECT_EQ(probe.aufrufe, 0);
}

TEST(Befehlszeile, HilfeStattAufruf) {
    Probe probe;
    // A help word wins in any position after the tool name, even behind a valid pair. A field
    // without a type is shown as text.
    for (const auto& rest : std::vector<std::vector<std::string>>{
             {"fassung_stand", "--help"}, {"fassung_stand", "produkt=x", "?"}, {"fassung_stand", "hilfe"}}) {
        const auto [code, text] = probe.Laufe(rest);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(text,
                  "fassung_stand: Stand der Fassungen\n"
                  "Felder (schluessel=wert; Listen: wert1,wert2 oder Schlüssel mehrfach oder JSON ['…','…']):\n"
                  "  produkt (string, Pflicht): Das Produkt\n"
                  "  alle (boolean)\n"
                  "  ziel (text)\n");
    }
    // Without a schema the field heading is dropped as well.
    EXPECT_EQ(probe.Laufe({"bauen", "-h"}).second, "bauen: Baut. Sofort.\n");
    EXPECT_EQ(probe.aufrufe, 0);
}

TEST(Befehlszeile, FehlerfaelleEndenMitZwei) {
    Probe probe;
    // Tool names are case-sensitive, so "Lage" does not find "lage".
    const auto unbekannt = probe.Laufe({"Lage"});
    EXPECT_EQ(unbekannt, std::make_pair(2, std::string("Kein Werkzeug „Lage“ – orvane-steuerhof-mcp werkzeug listet alle.\n")));
    const std::string beispiel =
        "Argumente als schluessel=wert, z. B. produkt=Seitwerk fassung=2.58.1. Felder: orvane-steuerhof-mcp werkzeug "
        "lage --hilfe\n";
    // An empty key, a missing equals sign and an upper-case help word all count as bad arguments.
    // One of them stops the whole call, although a=1 alone would be fine.
    for (const auto& rest : std::vector<std::vector<std::string>>{
             {"lage", "=x"}, {"lage", "ohne"}, {"lage", "a=1", "--HILFE"}}) {
        EXPECT_EQ(probe.Laufe(rest), std::make_pair(2, beispiel));
    }
    EXPECT_EQ(probe.aufrufe, 0);
}

TEST(Befehlszeile, RuftDasWerkzeugMitDenPaarenAuf) {
    Probe probe;
    // The split is at the first equals sign, so b becomes "x=y". A repeated key collects its
    // values in a list, an empty value stays an empty string, and only lower-case true turns into
    // a boolean.
    const auto [code, text] = probe.Laufe({"lage", "a=1", "b=x=y", "a=2", "c=", "d=true", "e=TRUE"});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text, "erledigt\nzweite Zeile\n");
    EXPECT_EQ(probe.letzte.dump(), R"({"a":["1","2"],"b":"x=y","c":"","d":true,"e":"TRUE"})");
}

TEST(Befehlszeile, ArgumenteUndWerte) {
    // A JSON list is merged into the values of the same key, not nested, and the order given is
    // kept.
    EXPECT_EQ(Befehlszeile::Argumente({R"(l=["a","b"])", "l=c"})->dump(), R"({"l":["a","b","c"]})");
    EXPECT_EQ(Befehlszeile::Argumente({"l=c", R"(l=["a","b"])"})->dump(), R"({"l":["c","a","b"]})");
    EXPECT_FALSE(Befehlszeile::Argumente({"a=1", "kaputt"}));
    struct Fall {
        const char* text;
        const char* json;
    };
    // Only booleans, whole lists and whole objects are read as JSON. Everything else stays the
    // exact text, blanks included: "12" remains a string and "[1, 2" is kept as typed.
    for (const Fall fall : {Fall{"false", "false"}, Fall{" [1, 2] ", "[1,2]"}, Fall{R"({"a":1})", R"({"a":1})"},
                            Fall{"[1, 2", R"("[1, 2")"}, Fall{" x ", R"(" x ")"}, Fall{"12", R"("12")"},
                            Fall{"a,b", R"("a,b")"}, Fall{"[]", "[]"}, Fall{"[", R"("[")"}}) {
        EXPECT_EQ(Befehlszeile::Wert(fall.text).dump(), fall.json) << fall.text;
    }
}

TEST(Befehlszeile, ErsterSatz) {
    EXPECT_EQ(Befehlszeile::Kurz("Eins. Zwei."), "Eins.");
    // A full stop at the very start does not end the sentence, otherwise the result would be just
    // ".".
    EXPECT_EQ(Befehlszeile::Kurz(". Anfang. Rest"), ". Anfang.");
    EXPECT_EQ(Befehlszeile::Kurz("Ohne Punkt und Blank."), "Ohne Punkt und Blank.");
}

}  // namespace
}  // namespace orvane::mcp
