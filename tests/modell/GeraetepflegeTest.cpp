/*
 * Checks the helpers of Geraetepflege with tables of inputs and expected results, then the JSON
 * and print forms of the records around them. JsonPfad, PfadTeile and Text fit together: a path
 * falls into pieces, the pieces lead through a document, and the element reached has a text only
 * if it is a scalar other than null. The tables keep std::nullopt, meaning no answer, apart from
 * an empty string, which is an answer.
 */
#include "modell/ressourcen/Geraetepflege.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/ressourcen/Angebotsaenderung.h"
#include "modell/ressourcen/Angebotsstand.h"
#include "modell/ressourcen/Geraetekatalog.h"
#include "modell/ressourcen/Geraetezuweisungen.h"
#include "modell/ressourcen/Werkzeugfunde.h"

namespace orvane::modell {
namespace {

using G = Geraetepflege;
using plattform::Json;

TEST(Geraetepflege, JsonPathsWithIndexesAndFilters) {
    auto dok = Json::Lies(R"({"a":[{"k":"x","v":1},{"k":"y","v":2}],"n":[{"n":1.0,"w":"a"},{"n":1,"w":"b"}],)"
                          R"("b":[{"b":false,"w":"f"},{"b":true,"w":"t"}],"s":"","o":{"x":null},"l":[[1],"z"]})");
    struct Fall {
        const char* pfad;
        std::optional<std::string> text;
    };
    // In a.[k=y].v the bracket picks the second element of a, whose v gives "2". Conditions joined
    // by a comma must all hold, and when [] leaves none, the first element matches. Values are
    // compared by their text, so n=1 skips the entry with 1.0 and finds the next one. An index
    // that is negative, past the end or too large for an integer gives no result rather than an
    // error.
    const std::vector<Fall> faelle = {
        {"a.[k=y].v", "2"},   {"a.[k=z].v", std::nullopt}, {"a.1.k", "y"},         {"a.-1.k", std::nullopt},
        {"a.01x.k", std::nullopt}, {"a.5.k", std::nullopt}, {"a.k", std::nullopt}, {"a[k=x].v", "1"},
        {"a.[ k = y ].v", "2"}, {"a.[].k", "x"},          {"a.[k].k", "x"},        // pieces without "=" dropped
        {"a.[k=y,v=2].k", "y"}, {"a.[k=y,v=1].k", std::nullopt},
        {"n.[n=1].w", "b"},   {"b.[b=true].w", "t"},      {"s", ""},              {"o.x", std::nullopt},
        {"o", std::nullopt},  {"l.0.0", "1"},             {"l.[k=1]", std::nullopt}, {"a.99999999999999999999.k", std::nullopt},
        {"a.1.v.x", std::nullopt},
    };
    for (const auto& f : faelle) EXPECT_EQ(G::JsonPfad(dok, f.pfad), f.text) << f.pfad;
    // An empty path, or one of dots only, is the element itself.
    auto zahl = Json::Lies("42");
    EXPECT_EQ(G::JsonPfad(zahl, ""), "42");
    // Empty pieces are dropped, so three dots leave nothing to follow and the number itself
    // becomes the text. The empty path on dok ends at an object, which has no text.
    EXPECT_EQ(G::JsonPfad(zahl, "..."), "42");
    EXPECT_EQ(G::JsonPfad(dok, ""), std::nullopt);
}

TEST(Geraetepflege, PathSegments) {
    using T = std::vector<std::string>;
    EXPECT_EQ(G::PfadTeile("artifacts.[osFamily=windows,architecture=x64,packageType=zip].downloadUrl"),
              (T{"artifacts", "[osFamily=windows,architecture=x64,packageType=zip]", "downloadUrl"}));
    EXPECT_EQ(G::PfadTeile("releases-index.[support-phase=active].latest-sdk"),
              (T{"releases-index", "[support-phase=active]", "latest-sdk"}));
    EXPECT_EQ(G::PfadTeile("0.version"), (T{"0", "version"}));
    // Dots inside a bracket do not split, and a bracket begins a new piece even without a dot
    // before it, so [x=1.5] stays whole. The doubled and the trailing dot add no empty piece.
    EXPECT_EQ(G::PfadTeile("a[x=1.5].b..c."), (T{"a", "[x=1.5]", "b", "c"}));
    EXPECT_EQ(G::PfadTeile(""), T{});
}

TEST(Geraetepflege, TextOfScalars) {
    EXPECT_EQ(G::Text(Json::Lies(R"("")")), "");
    EXPECT_EQ(G::Text(Json::Lies("true")), "true");
    EXPECT_EQ(G::Text(Json::Lies("-17")), "-17");
    // This is 2^64 - 1, too large for a signed 64-bit integer and rounded by a double, so it has
    // to pass through without either conversion.
    EXPECT_EQ(G::Text(Json::Lies("18446744073709551615")), "18446744073709551615");
    EXPECT_EQ(G::Text(Json::Lies("1.5")), "1.5");
    EXPECT_EQ(G::Text(Json::Lies("null")), std::nullopt);
    EXPECT_EQ(G::Text(Json::Lies("[]")), std::nullopt);
    EXPECT_EQ(G::Text(Json::Lies("{}")), std::nullopt);
}

TEST(Geraetepflege, FileNameOfADownloadAddress) {
    struct Fall {
        std::optional<std::string> adresse;
        std::optional<std::string> name;
    };
    // The query is cut off before the last slash is looked for; otherwise the first address would
    // yield z.zip. Decoding comes after the split, so %2F in the last piece does not move the
    // split point, and it is the decoded name that gets checked. An address without a scheme gives
    // no name at all, while one ending in a slash gives an empty one.
    const std::vector<Fall> faelle = {
        {"https://example.org/a/b/tool%20x.zip?x=1&y=/z.zip", "tool x.zip"},
        {"https://example.org/a/b/tool.tar.gz#teil", "tool.tar.gz"},
        {"https://example.org/a/b/", ""},
        {"https://example.org", ""},
        {"file:///tmp/x/jdk.tar.gz", "jdk.tar.gz"},
        {"https://example.org/%C3%BCber.zip", "über.zip"},
        {"https://example.org/%FF.zip", "%FF.zip"},  // not UTF-8 once decoded: kept escaped
        {"a/b/tool.zip", std::nullopt},
        {"/a/b/tool.zip", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
        // Escapes that would leave the download folder once decoded give no name.
        {"https://example.org/a/..%2F..%2Fetc%2Fpasswd", std::nullopt},
        {"https://example.org/a/%2E%2E", std::nullopt},
        {"https://example.org/a/x%5Cy.zip", std::nullopt},
        {"https://example.org/a/x%00.zip", std::nullopt},
    };
    for (const auto& f : faelle) EXPECT_EQ(G::Dateiname(f.adresse), f.name) << f.adresse.value_or("<null>");
}

TEST(Geraetepflege, AssignmentsAreMetByMatchingVersions) {
    EXPECT_FALSE(G::Erfuellt("neueste", {}));
    EXPECT_TRUE(G::Erfuellt("neueste", {"1.0"}));
    // A version matches when it equals the assigned text or goes on with a dot after it: 3.12
    // accepts 3.12.4, but 3.1 does not. One match in the list is enough, and an empty list does
    // not even meet neueste.
    EXPECT_TRUE(G::Erfuellt("3.12", {"3.11.2", "3.12.4"}));
    EXPECT_FALSE(G::Erfuellt("3.1", {"3.12.4"}));
    EXPECT_TRUE(G::Erfuellt("22", {"22"}));
    EXPECT_FALSE(G::Erfuellt("22", {"220.1"}));
    EXPECT_TRUE(G::Erfuellt("10.0", {"10.0.100"}));
}

TEST(Geraetepflege, OffersReadTheirDefaults) {
    auto angebot = ModellJson::Lies<Werkzeugangebot>(R"({"name":"go","anzeige":"Go","gruppe":"Laufzeiten","quellen":[]})");
    EXPECT_EQ(angebot.Herkunft, "vorgabe");
    EXPECT_TRUE(angebot.Quellen && angebot.Quellen->empty());
    EXPECT_EQ(angebot.Weg, std::nullopt);
    auto text = ModellJson::Schreibe(angebot);
    // Unset fields are written as null and an empty list as [], so a reader can tell the two
    // apart; the fragment also fixes the member order.
    EXPECT_NE(text.find(R"("weg":null,"quellen":[],"paket":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("herkunft":"vorgabe")"), std::string::npos);

    auto aenderung = ModellJson::Lies<Angebotsaenderung>(
        R"({"name":"go","quelle":{"plattform":"alle","erkennung":"json","adresse":"https://go.dev/dl/?mode=json"}})");
    EXPECT_FALSE(aenderung.QuelleEntfernen);
    EXPECT_EQ(aenderung.Angebot, std::nullopt);
    EXPECT_EQ(aenderung.Quelle->Muster, std::nullopt);
    auto gedruckt = Gedruckt(aenderung);
    EXPECT_TRUE(gedruckt.starts_with("Angebotsaenderung { Name = go, Angebot = , Quelle = Werkzeugquelle { ")) << gedruckt;
    EXPECT_TRUE(gedruckt.ends_with(", QuelleEntfernen = False }")) << gedruckt;
    aenderung.QuelleEntfernen = true;
    EXPECT_TRUE(Gedruckt(aenderung).ends_with(", QuelleEntfernen = True }"));
}

TEST(Geraetepflege, FindingsAndCataloguesTravelUnchanged) {
    // A 40-digit checksum is carried as it came; only the archive installer refuses it.
    const std::string sha1(40, 'a');
    auto fund = ModellJson::Lies<Werkzeugfund>(
        R"({"plattform":"linux-x64","fassung":"2.1.4","pruefsumme":")" + sha1 + R"(","zeit":"2026-04-01T14:05:09+01:00"})");
    EXPECT_EQ(fund.Pruefsumme, sha1);
    EXPECT_EQ(fund.Fehler, std::nullopt);
    // A finding comes back as an equal record; the catalogue below holds lists, so its two written
    // texts are compared instead.
    EXPECT_EQ(ModellJson::Lies<Werkzeugfund>(ModellJson::Schreibe(fund)), fund);

    auto katalog = ModellJson::Lies<Geraetekatalog>(
        R"({"eintraege":[{"name":"bun","anzeige":"Bun","weg":"archiv","programm":"bun","abfrage":["bun","--version"],)"
        R"("fund":{"plattform":"linux-x64","fassung":"1.1.30","zeit":"2026-04-01T00:00:00+00:00"},"zuweisungen":["neueste"]}]})");
    const auto& e = katalog.Eintraege->at(0);
    EXPECT_EQ(e.Fund->Fassung, "1.1.30");
    EXPECT_EQ(*e.Zuweisungen, std::vector<std::string>{"neueste"});
    EXPECT_EQ(e.Index, std::nullopt);
    EXPECT_EQ(ModellJson::Schreibe(ModellJson::Lies<Geraetekatalog>(ModellJson::Schreibe(katalog))),
              ModellJson::Schreibe(katalog));

    Geraetezuweisungen z{.Rechner = "werkbank", .Liste = ListeVon({Geraetezuweisung{"node", "22"}})};
    EXPECT_EQ(ModellJson::Schreibe(z), R"({"rechner":"werkbank","liste":[{"werkzeug":"node","fassung":"22"}]})");
    Angebotsstand stand{.Angebot = G::Angebote().front()};
    EXPECT_NE(ModellJson::Schreibe(stand).find(R"("funde":null,"server":null})"), std::string::npos);
    Werkzeugfunde funde{.Name = "bun", .Funde = ListeVon({fund})};
    EXPECT_EQ(ModellJson::Lies<Werkzeugfunde>(ModellJson::Schreibe(funde)).Funde->at(0), fund);
}

}  // namespace
}  // namespace orvane::modell
