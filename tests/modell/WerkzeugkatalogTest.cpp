/*
 * Checks how Werkzeugpflege reads a tool catalogue from JSON, refuses a faulty one with an exact
 * message, merges the entries found on a device into it and derives the repository folders its
 * checks use. Small helpers wrap a JSON fragment into a whole catalogue, so a case shows just the
 * part it is about; Lies then either returns the catalogue or throws. The merge and folder tests
 * start from a catalogue that Lies has built, so a failure in reading shows up there too. Lists
 * and tables are held through pointers, so some comparisons are about the same instance and
 * others, written with "*", about the content.
 */
#include <gtest/gtest.h>

#include <exception>

#include "tests/attrappen/Testdaten.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"

namespace orvane::modell {
namespace {

using plattform::UngueltigeDaten;

std::string Lade(const std::string& name) { return attrappen::Testdatei("modell/ressourcen/" + name); }

// The message of the refusal, or "" when the text reads.
std::string Meldung(const std::string& text) {
    // Just UngueltigeDaten is caught. An exception of an unrelated type leaves the helper and
    // fails the test, so it can't pass for an accepted text. The expected messages are never
    // empty, so "" can't match one by accident.
    try {
        Werkzeugpflege::Lies(text);
    } catch (const UngueltigeDaten& f) {
        return f.what();
    }
    return "";
}

// The fragment is pasted in unchecked, so it may hold several entries parted by commas, or
// something that is no object, such as "7".
std::string MitWerkzeug(const std::string& eintrag) { return R"({"werkzeuge":[)" + eintrag + "]}"; }
std::string MitPruefung(const std::string& eintrag) {
    return R"({"werkzeuge":[],"pruefungen":[)" + eintrag + "]}";
}
std::string MitClaude(const std::string& claude) { return R"({"werkzeuge":[],"claude":)" + claude + "}"; }

// Keeps three outcomes apart: a null table gives "<null>", a system without a command an empty
// list, otherwise a copy of the command. The list behind a found key must not be null, as it is
// dereferenced unchecked.
std::vector<std::string> Befehl(const Tabelle<Liste<std::string>>& karte, const std::string& system) {
    if (!karte) return {"<null>"};
    auto it = karte->find(system);
    if (it == karte->end()) return {};
    return *it->second;
}

TEST(Werkzeugkatalog, ReadsARealCatalogue) {
    auto k = Werkzeugpflege::Lies(Lade("steuerhof-werkzeuge.json"));
    // ASSERT and not EXPECT: with fewer entries the index accesses below would read past the end
    // of the list.
    ASSERT_EQ(k.Werkzeuge->size(), 3u);
    const auto& sdk = (*k.Werkzeuge)[0];
    EXPECT_EQ(sdk.Name, "dotnet-sdk");
    EXPECT_EQ(sdk.Anzeige, ".NET SDK");
    EXPECT_EQ(sdk.Bedarf, "global.json");
    EXPECT_EQ(sdk.Soll, "neueste");
    EXPECT_EQ(sdk.Abfrage->size(), 3u);
    EXPECT_EQ(Befehl(sdk.Abfrage, "osx"), (std::vector<std::string>{"dotnet", "--list-sdks"}));
    EXPECT_FALSE(sdk.NurGeraet);
    EXPECT_EQ(sdk.Geraet, std::nullopt);

    const auto& node = (*k.Werkzeuge)[1];
    EXPECT_EQ(node.Anzeige, "node");  // no "anzeige": the name
    EXPECT_EQ(node.Abfrage->size(), 1u);
    const auto& eigenes = (*k.Werkzeuge)[2];
    EXPECT_EQ(eigenes.Bau, (WerkzeugBau{.Projekt = "werkzeuge/Pruefer/Pruefer.csproj", .Programm = "pruefer"}));
    EXPECT_EQ(eigenes.Mcp, "steuerhof-pruefer");
    // The pointer is tested first because a null table could not be asked whether it is empty. For
    // queries "none" is an empty table, while a check without a fix has a null Beheben.
    EXPECT_TRUE(eigenes.Abfrage && eigenes.Abfrage->empty());

    ASSERT_EQ(k.Pruefungen->size(), 3u);
    const auto& lfs = (*k.Pruefungen)[0];
    EXPECT_EQ(lfs.Anzeige, "Git LFS eingerichtet");
    EXPECT_EQ(Befehl(lfs.Befehl, "windows"), (std::vector<std::string>{"git.exe", "lfs", "version"}));
    EXPECT_EQ(Befehl(lfs.Befehl, "linux"), (std::vector<std::string>{"git", "lfs", "version"}));
    EXPECT_EQ(Befehl(lfs.Beheben, "osx"), (std::vector<std::string>{"git", "lfs", "install"}));
    EXPECT_EQ(lfs.NurMit, "node");
    EXPECT_EQ(lfs.Hinweis, "Ohne Git LFS fehlen die Testbilder.");
    EXPECT_FALSE(lfs.ImRepo);
    EXPECT_TRUE((*k.Pruefungen)[1].ImRepo);
    EXPECT_EQ((*k.Pruefungen)[2].Beheben, nullptr);  // none given

    ASSERT_TRUE(k.Claude);
    EXPECT_EQ(*k.Claude->Marktplaetze, (std::vector<MarktplatzSoll>{{"orvane", "github:orvane/claude-plugins"},
                                                                    {"haus", "repo:tools/mp"}}));
    EXPECT_EQ(*k.Claude->Plugins,
              (std::vector<PluginSoll>{{"steuerhof@orvane", "neueste"}, {"pruefen@haus", std::nullopt}}));
    EXPECT_EQ(*k.Claude->Veraltet, (std::vector<std::string>{"alt@orvane", "alt@orvane"}));  // repeats allowed
    // Lies leaves Text and Signatur unset; whoever needs them must fill them in afterwards.
    EXPECT_EQ(k.Text, std::nullopt);
    EXPECT_EQ(k.Signatur, std::nullopt);
}

TEST(Werkzeugkatalog, EmptyToolListGivesAnEmptyCatalogue) {
    auto k = Werkzeugpflege::Lies(R"({"werkzeuge":[]})");
    EXPECT_TRUE(k.Werkzeuge->empty());
    // A missing "pruefungen" still gives a list, so callers may walk it without a null check.
    // Claude, by contrast, is optional and must be tested before use.
    EXPECT_TRUE(k.Pruefungen->empty());
    EXPECT_EQ(k.Claude, std::nullopt);
    // A "claude" that is no object counts as absent; an empty object as wanted state without entries.
    EXPECT_EQ(Werkzeugpflege::Lies(MitClaude("[1]")).Claude, std::nullopt);
    auto leer = Werkzeugpflege::Lies(MitClaude("{}")).Claude;
    ASSERT_TRUE(leer);
    EXPECT_TRUE(leer->Plugins->empty());
}

TEST(Werkzeugkatalog, RefusesWithTheFirstFailingRule) {
    // One character over the limit of 80 for names; the refusal must quote it in full, not
    // shortened.
    const std::string n81(81, 'a');
    struct Fall {
        std::string text;
        std::string meldung;
    };
    // Messages are compared whole, so changing a word in one breaks its row. An entry that is no
    // object reads like one without a name, hence the empty name for "7". A blank or null word in
    // a command counts as "ohne Programm", even in second place as in ["node"," "]. A "bau" that
    // is a string counts as missing. Faults in "beheben" are reported as "Befehl", like those of
    // the command itself.
    const std::vector<Fall> faelle = {
        {"{}", "Werkzeugkatalog: Feld 'werkzeuge' (Liste) fehlt."},
        {R"({"werkzeuge":{}})", "Werkzeugkatalog: Feld 'werkzeuge' (Liste) fehlt."},
        {"[]", "Werkzeugkatalog: Feld 'werkzeuge' (Liste) fehlt."},
        {MitWerkzeug("{}"), "Werkzeug: ungültiger Name ''."},
        {MitWerkzeug("7"), "Werkzeug: ungültiger Name ''."},
        {MitWerkzeug(R"({"name":"Node"})"), "Werkzeug: ungültiger Name 'Node'."},
        {MitWerkzeug(R"({"name":")" + n81 + R"("})"), "Werkzeug: ungültiger Name '" + n81 + "'."},
        {MitWerkzeug(R"({"name":"node"},{"name":"node"})"), "Werkzeug 'node' doppelt."},
        {MitWerkzeug(R"({"name":"node","abfrage":{"windows":[]}})"), "Werkzeug node: Abfrage für windows ohne Programm."},
        {MitWerkzeug(R"({"name":"node","abfrage":{"linux":"node"}})"), "Werkzeug node: Abfrage für linux ohne Programm."},
        {MitWerkzeug(R"({"name":"node","abfrage":{"linux":["node"," "]}})"),
         "Werkzeug node: Abfrage für linux ohne Programm."},
        {MitWerkzeug(R"({"name":"node","abfrage":{"linux":[null]}})"), "Werkzeug node: Abfrage für linux ohne Programm."},
        {MitWerkzeug(R"({"name":"node","abfrage":{"win":["node"]}})"), "Werkzeug node: unbekanntes System 'win'."},
        // Only commands of checks know "alle".
        {MitWerkzeug(R"({"name":"node","abfrage":{"alle":["node"]}})"), "Werkzeug node: unbekanntes System 'alle'."},
        {MitWerkzeug(R"({"name":"node","soll":"x1"})"), "Werkzeug node: ungültiges Soll 'x1'."},
        {MitWerkzeug(R"({"name":"node","soll":"1..2"})"), "Werkzeug node: ungültiges Soll '1..2'."},
        {MitWerkzeug(R"({"name":"t","weg":"bau"})"), "Werkzeug t: Weg bau ohne Angabe bau."},
        {MitWerkzeug(R"({"name":"t","weg":"bau","bau":"src/a/a.csproj"})"), "Werkzeug t: Weg bau ohne Angabe bau."},
        {MitWerkzeug(R"({"name":"t","bau":{"projekt":"../a/a.csproj","programm":"a"}})"),
         "Werkzeug t: bau braucht projekt (…/x.csproj im Repo) und programm (Name ohne Pfad)."},
        {MitWerkzeug(R"({"name":"t","bau":{"projekt":"src/./a.csproj","programm":"a"}})"),
         "Werkzeug t: bau braucht projekt (…/x.csproj im Repo) und programm (Name ohne Pfad)."},
        {MitWerkzeug(R"({"name":"t","bau":{"projekt":"src/a/a.vbproj","programm":"a"}})"),
         "Werkzeug t: bau braucht projekt (…/x.csproj im Repo) und programm (Name ohne Pfad)."},
        {MitWerkzeug(R"({"name":"t","bau":{"projekt":"src/a/a.csproj","programm":"bin/a"}})"),
         "Werkzeug t: bau braucht projekt (…/x.csproj im Repo) und programm (Name ohne Pfad)."},
        {MitWerkzeug(R"({"name":"t","mcp":"Pruefer"})"), "Werkzeug t: ungültiger MCP-Name 'Pruefer'."},
        {MitPruefung(R"({"name":"x"})"), "Prüfung x: kein Befehl."},
        {MitPruefung(R"({"name":"x","befehl":["sh"]})"), "Prüfung x: kein Befehl."},
        {MitPruefung(R"({"name":"x","befehl":{}})"), "Prüfung x: kein Befehl."},
        {MitPruefung(R"({"befehl":{"alle":["sh"]}})"), "Prüfung: ungültiger Name ''."},
        {MitPruefung(R"({"name":"x","befehl":{"win":["sh"]}})"), "Prüfung x: unbekanntes System 'win'."},
        {MitPruefung(R"({"name":"x","befehl":{"alle":[]}})"), "Prüfung x: Befehl für alle ohne Programm."},
        {MitPruefung(R"({"name":"x","befehl":{"alle":["sh"]},"beheben":{"osx":[""]}})"),
         "Prüfung x: Befehl für osx ohne Programm."},
        {MitPruefung(R"({"name":"x","befehl":{"alle":["a"]}},{"name":"x","befehl":{"alle":["b"]}})"),
         "Prüfung 'x' doppelt."},
        {MitClaude(R"({"marktplaetze":[{"name":"M","quelle":"github:a/b"}]})"), "Marktplatz: ungültiger Name 'M'."},
        {MitClaude(R"({"marktplaetze":[{"name":"m","quelle":"github:a/b"},{"name":"m","quelle":"github:a/c"}]})"),
         "Marktplatz 'm' doppelt."},
        {MitClaude(R"({"plugins":[{"name":"x"}]})"), "Plugin: ungültiger Name 'x' (name@marktplatz)."},
        {MitClaude(R"({"plugins":[{"name":"x@y@z"}]})"), "Plugin: ungültiger Name 'x@y@z' (name@marktplatz)."},
        {MitClaude(R"({"plugins":[{"name":"x@y","soll":"1.0"}]})"), "Plugin x@y: soll ist nur „neueste“."},
        {MitClaude(R"({"plugins":[{"name":"x@y"},{"name":"x@y"}]})"), "Plugin 'x@y' doppelt."},
        {MitClaude(R"({"veraltet":["ok",3]})"), "Veraltet: ungültiger Name ''."},
    };
    for (const auto& fall : faelle) EXPECT_EQ(Meldung(fall.text), fall.meldung) << fall.text;
}

TEST(Werkzeugkatalog, ChecksNamesAndSources) {
    for (const char* name : {"dotnet-sdk", "node", "esp32:esp32@x", "a", "0.9_x"})
        EXPECT_TRUE(Werkzeugpflege::GueltigerName(name)) << name;
    // "$" also matches before one final line feed.
    EXPECT_TRUE(Werkzeugpflege::GueltigerName("node\n"));
    // A name begins with a small letter or a digit, which rules out "-node"; it could otherwise be
    // taken for an option on a command line. Letters outside ASCII are refused as well.
    for (const char* name : {"", "Node", "-node", "no de", "node\n\n", "ä"})
        EXPECT_FALSE(Werkzeugpflege::GueltigerName(name)) << name;
    // The limit is 80 characters: 80 pass, 81 fail.
    EXPECT_TRUE(Werkzeugpflege::GueltigerName(std::string(80, 'a')));
    EXPECT_FALSE(Werkzeugpflege::GueltigerName(std::string(81, 'a')));
    EXPECT_FALSE(Werkzeugpflege::GueltigerName(std::nullopt));

    for (const char* quelle : {"repo:tools/mp", "repo:x", "github:orvane/claude-plugins"})
        EXPECT_TRUE(Werkzeugpflege::GueltigeQuelle(quelle)) << quelle;
    // "github:" wants exactly an owner and a repository. A "repo:" path must be relative and may
    // not have empty, "." or ".." parts, so "repo:a/../b" is refused although it would stay inside
    // the repository.
    for (const char* quelle : {"repo:", "repo:/a", "repo:a//b", "repo:a/../b", "repo:./a", "github:a", "github:a/b/c",
                               "https://github.com/a/b"})
        EXPECT_FALSE(Werkzeugpflege::GueltigeQuelle(quelle)) << quelle;
    EXPECT_FALSE(Werkzeugpflege::GueltigeQuelle(std::nullopt));
    // The failing source is named in the message.
    EXPECT_EQ(Meldung(MitClaude(R"({"marktplaetze":[{"name":"m","quelle":"repo:a//b"}]})")),
              "Marktplatz m: ungültige Quelle 'repo:a//b' (github:<besitzer>/<repo> oder repo:<Ordner>).");
    // A missing source is reported like an empty one, with nothing between the quotes.
    EXPECT_EQ(Meldung(MitClaude(R"({"marktplaetze":[{"name":"m"}]})")),
              "Marktplatz m: ungültige Quelle '' (github:<besitzer>/<repo> oder repo:<Ordner>).");
}

TEST(Werkzeugkatalog, InvalidJsonIsRefusedWithTheParserAsCause) {
    // The catalogue is read strictly: a trailing comma or a comment is an error here, while
    // BedarfAus accepts a trailing comma in global.json.
    for (const char* text : {R"({"werkzeuge":[],})", "{\"werkzeuge\":[] // Liste\n}", "", "{\"werkzeuge\":["}) {
        try {
            Werkzeugpflege::Lies(text);
            ADD_FAILURE() << text;
        } catch (const UngueltigeDaten& f) {
            EXPECT_TRUE(std::string(f.what()).starts_with("Werkzeugkatalog: kein gültiges JSON – ")) << f.what();
            // There must be text after the prefix, so the parser's own explanation reaches the
            // reader.
            EXPECT_GT(std::string(f.what()).size(), std::string("Werkzeugkatalog: kein gültiges JSON – ").size());
            // The cause hangs on the thrown object through a second base class,
            // std::nested_exception, which the cast finds. This needs the catch by reference: a
            // copy as UngueltigeDaten would have lost that part and the cast would give null.
            const auto* verschachtelt = dynamic_cast<const std::nested_exception*>(&f);
            ASSERT_NE(verschachtelt, nullptr);
            // rethrow_nested throws the stored cause again. If none were stored, it would end the
            // whole program through std::terminate and not merely fail this test.
            EXPECT_THROW(verschachtelt->rethrow_nested(), plattform::JsonFehler);
        }
    }
}

TEST(Werkzeugkatalog, ACommandElementOfAnotherKindIsAJsonError) {
    // A number or boolean among the words of a command throws JsonFehler and not the catalogue's
    // own message. Null differs: [null] is refused with "ohne Programm".
    EXPECT_THROW(Werkzeugpflege::Lies(MitWerkzeug(R"({"name":"n","abfrage":{"linux":["node",5]}})")),
                 plattform::JsonFehler);
    EXPECT_THROW(Werkzeugpflege::Lies(MitPruefung(R"({"name":"x","befehl":{"linux":[true]}})")), plattform::JsonFehler);
    // Other values of the wrong kind count as absent.
    auto k = Werkzeugpflege::Lies(MitWerkzeug(R"({"name":"n","abfrage":"node","soll":22,"weg":1,"anzeige":[]})"));
    const auto& w = (*k.Werkzeuge)[0];
    EXPECT_TRUE(w.Abfrage->empty());
    // The number 22 is not turned into the text "22"; a version must be given as a string to
    // count.
    EXPECT_EQ(w.Soll, std::nullopt);
    EXPECT_EQ(w.Weg, std::nullopt);
    EXPECT_EQ(w.Anzeige, "n");
}

TEST(Werkzeugkatalog, ASystemsOwnCommandWinsOverAlleInEitherOrder) {
    // Both key orders are tried because an implementation that simply lets the later key overwrite
    // the earlier one would pass with just one of them.
    for (const char* befehl : {R"({"alle":["a"],"windows":["b"]})", R"({"windows":["b"],"alle":["a"]})"}) {
        auto k = Werkzeugpflege::Lies(MitPruefung(std::string(R"({"name":"x","befehl":)") + befehl + "}"));
        const auto& b = (*k.Pruefungen)[0].Befehl;
        EXPECT_EQ(Befehl(b, "windows"), std::vector<std::string>{"b"}) << befehl;
        EXPECT_EQ(Befehl(b, "osx"), std::vector<std::string>{"a"}) << befehl;
        EXPECT_EQ(Befehl(b, "linux"), std::vector<std::string>{"a"}) << befehl;
        // "alle" is spread over windows, osx and linux and does not stay as a key of its own;
        // otherwise there would be 4 entries.
        EXPECT_EQ(b->size(), 3u);
    }
}

TEST(Werkzeugkatalog, OnlyTheJsonValueTrueSetsImRepo) {
    // The first pair is written out so that the type of the list can be deduced; the bare braces
    // after it then convert to that type. The string "true" and the number 1 both count as false.
    for (auto [wert, erwartet] : {std::pair{"true", true}, {"\"true\"", false}, {"1", false}, {"false", false}}) {
        auto k = Werkzeugpflege::Lies(
            MitPruefung(std::string(R"({"name":"x","befehl":{"alle":["sh"]},"im_repo":)") + wert + "}"));
        EXPECT_EQ((*k.Pruefungen)[0].ImRepo, erwartet) << wert;
    }
}

TEST(Werkzeugkatalog, AcceptsTheValuesTheRulesAllow) {
    // "bau" may come before or after "weg", and may stand beside a way other than "bau".
    auto k = Werkzeugpflege::Lies(MitWerkzeug(
        R"({"name":"a","soll":"neueste"},{"name":"b","soll":"22.11.0"},)"
        R"({"name":"c","weg":"bau","bau":{"projekt":"src/a/a.csproj","programm":"a"}},)"
        R"({"name":"d","bau":{"projekt":"a.csproj","programm":"a"},"weg":"dotnet"})"));
    EXPECT_EQ((*k.Werkzeuge)[1].Soll, "22.11.0");
    EXPECT_EQ((*k.Werkzeuge)[2].Bau->Projekt, "src/a/a.csproj");
    EXPECT_TRUE((*k.Werkzeuge)[3].Bau);  // 8 characters, at the root
    // "x@" passes: there must be exactly one "@", but the part after it may be empty.
    auto c = Werkzeugpflege::Lies(MitClaude(R"({"plugins":[{"name":"x@y"},{"name":"x@"}]})"));
    EXPECT_EQ(c.Claude->Plugins->size(), 2u);
}

// Each call builds its own Zuweisungen list. Keep an entry in a variable when it is compared
// later, so that both sides share the same list.
Geraeteeintrag Geraet(std::string name, std::optional<std::string> weg, std::string anzeige = "Gerät",
                      Liste<std::string> abfrage = nullptr) {
    return Geraeteeintrag{.Name = std::move(name), .Anzeige = std::move(anzeige), .Weg = std::move(weg),
                          .Abfrage = std::move(abfrage), .Zuweisungen = TexteVon({"neueste"})};
}

TEST(Werkzeugkatalog, MergesTheDeviceCatalogue) {
    auto katalog = Werkzeugpflege::Lies(MitWerkzeug(R"({"name":"node","weg":"node"},{"name":"deno"})"));
    auto node = Geraet("node", "archiv");
    auto deno = Geraet("deno", "archiv");
    auto neu = Geraet("bun", "archiv", std::string(100, 'B'), TexteVon({"bun", "--version"}));
    auto ohneAbfrage = Geraet("esp-idf", std::nullopt, "ESP-IDF", TexteVon({}));
    // Seven device entries meet two tools. "node" and "deno" are joined to the tools of the same
    // name; "bun" and "esp-idf" are appended. The last three are dropped: "Gross" has a capital
    // letter, "winget" is not among the Benutzerwege, and the empty name is invalid. That leaves 2
    // + 2 = 4 tools.
    Geraetekatalog geraete{.Eintraege = ListeVon({node, deno, neu, ohneAbfrage, Geraet("Gross", "npm"),
                                                  Geraet("fremd", "winget"), Geraet("", std::nullopt)})};

    auto m = Werkzeugpflege::MitGeraeten(katalog, geraete, "linux");
    // The tools of the catalogue keep their places and the new ones follow in device order; the
    // indexes below rely on this.
    ASSERT_EQ(m.Werkzeuge->size(), 4u);
    const auto& w = *m.Werkzeuge;
    // The tool's own way stays; a tool without one takes the device's.
    EXPECT_EQ(w[0].Weg, "node");
    EXPECT_EQ(w[0].Geraet, node);
    EXPECT_FALSE(w[0].NurGeraet);
    EXPECT_EQ(w[1].Weg, "archiv");
    EXPECT_EQ(w[1].Geraet, deno);
    // Appended: display name cut to 80, the query under the given system.
    EXPECT_EQ(w[2].Name, "bun");
    EXPECT_EQ(w[2].Anzeige, std::string(80, 'B'));
    EXPECT_TRUE(w[2].NurGeraet);
    ASSERT_EQ(w[2].Abfrage->size(), 1u);
    // The device gives one command without a system, so the merge files it under the system passed
    // in.
    EXPECT_EQ(w[2].Abfrage->at("linux"), neu.Abfrage);
    EXPECT_EQ(w[2].Soll, std::nullopt);
    EXPECT_EQ(w[2].Bedarf, std::nullopt);
    // An empty device query makes no entry for "linux", so no command without a program gets into
    // the table.
    EXPECT_TRUE(w[3].Abfrage->empty());
    EXPECT_EQ(w[3].Weg, std::nullopt);
    // Everything else of the catalogue is kept; the source catalogue is untouched.
    EXPECT_EQ(m.Pruefungen, katalog.Pruefungen);
    // Guards the shared pointers: the merge must build a new list, as writing into the existing
    // one would change the source catalogue as well.
    EXPECT_EQ(katalog.Werkzeuge->size(), 2u);
    EXPECT_EQ((*katalog.Werkzeuge)[0].Geraet, std::nullopt);
}

TEST(Werkzeugkatalog, NothingToMergeGivesTheSameCatalogue) {
    auto katalog = Werkzeugpflege::Lies(MitWerkzeug(R"({"name":"node"})"));
    // Set by hand, since reading leaves it empty; the last check below shows that a merge carries
    // it over.
    katalog.Text = "{...}";
    // Compares the list instance, not the content: without device entries no new list is built, so
    // a caller can tell by the pointer that nothing changed.
    EXPECT_EQ(Werkzeugpflege::MitGeraeten(katalog, std::nullopt, "linux").Werkzeuge, katalog.Werkzeuge);
    EXPECT_EQ(Werkzeugpflege::MitGeraeten(katalog, Geraetekatalog{}, "linux").Werkzeuge, katalog.Werkzeuge);
    auto m = Werkzeugpflege::MitGeraeten(katalog, Geraetekatalog{.Eintraege = ListeVon({Geraet("go", "go")})}, "osx");
    EXPECT_NE(m.Werkzeuge, katalog.Werkzeuge);
    EXPECT_EQ(m.Text, "{...}");
}

TEST(Werkzeugkatalog, RepoFoldersOfInRepositoryChecks) {
    auto k = Werkzeugpflege::Lies(Lade("steuerhof-werkzeuge.json"));
    // werkzeuge from both systems' commands (once), skripte/ci from the fix; -C, C:/x, ../y/z and
    // datei.sh name none, and the check outside the repository counts not.
    EXPECT_EQ(Werkzeugpflege::RepoOrdner(k), (std::vector<std::string>{"skripte/ci", "werkzeuge"}));
    EXPECT_TRUE(Werkzeugpflege::RepoOrdner(Werkzeugpflege::Lies(R"({"werkzeuge":[]})")).empty());
    // "a/b.sh" would name the folder a/b's parent "a", but without "im_repo" the check is passed
    // over.
    auto ohne = Werkzeugpflege::Lies(MitPruefung(R"({"name":"x","befehl":{"alle":["bash","a/b.sh"]}})"));
    EXPECT_TRUE(Werkzeugpflege::RepoOrdner(ohne).empty());
    // Only the last word counts. "sh" has no folder, "/a.sh" is absolute, "-x/y" looks like an
    // option and "b/./c" has a "." part. In "a\\b\\c.sh" JSON turns each pair into one backslash;
    // these become "/", and cutting off the file name leaves "a/b".
    auto wurzel = Werkzeugpflege::Lies(
        MitPruefung(R"({"name":"x","im_repo":true,"befehl":{"alle":["sh","/a.sh","-x/y","b/./c","a\\b\\c.sh"]}})"));
    EXPECT_EQ(Werkzeugpflege::RepoOrdner(wurzel), std::vector<std::string>{"a/b"});
}

TEST(Werkzeugkatalog, UserWays) {
    // A std::set, so the order written here is of no importance. Adding a way also means looking
    // at the merge test, where an entry with a way outside this set is dropped.
    EXPECT_EQ(Werkzeugpflege::Benutzerwege(), (std::set<std::string>{"npm", "pip", "archiv", "arduino-kern"}));
}

}  // namespace
}  // namespace orvane::modell
