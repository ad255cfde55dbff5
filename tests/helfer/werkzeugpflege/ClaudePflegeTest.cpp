#include "helfer/werkzeugpflege/ClaudePflege.h"
#include "helfer/werkzeugpflege/McpPflege.h"

#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Werkzeugattrappe.h"
#include "tests/helfer/TestUhr.h"

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;
using modell::ClaudeSoll;
using modell::WerkzeugZustand;

// Every call of the stand-in, without the program name.
std::vector<std::string> Aufrufe(const attrappen::Werkzeugattrappe& claude) {
    // Lines of other programs are dropped. "claude " has seven characters, so "claude plugin list
    // --json" becomes "plugin list --json".
    std::vector<std::string> zeilen;
    const auto protokoll = claude.Protokoll();
    for (auto z : plattform::Text::Teile(protokoll, '\n'))
        if (z.starts_with("claude ")) zeilen.emplace_back(z.substr(7));
    return zeilen;
}

ClaudeSoll Soll(std::vector<modell::MarktplatzSoll> maerkte, std::vector<modell::PluginSoll> plugins,
                std::vector<std::string> veraltet = {}) {
    return {.Marktplaetze = modell::ListeVon(std::move(maerkte)),
            .Plugins = modell::ListeVon(std::move(plugins)),
            .Veraltet = modell::ListeVon(std::move(veraltet))};
}

// The program finder and the root lookup in Pflege capture this, so the fixture must outlive the
// ClaudePflege it hands out. The root is read at call time, which lets a test change wurzel after
// construction.
struct Fixtur {
    attrappen::Werkzeugattrappe claude;
    attrappen::TempOrdner repo;
    TestUhr uhr;
    // Must stay below repo: members are initialised in declaration order, and this one reads the
    // folder's path.
    std::optional<std::string> wurzel = repo.Pfad().string();
    ClaudePflege Pflege() {
        return ClaudePflege({}, [this](std::string_view p) { return claude.Finde(p); }, [this] { return wurzel; }, &uhr);
    }
};

TEST(ClaudePflege, ListenHinterWarnzeilen) {
    // Text before the JSON is skipped, and output without any JSON counts as an empty list instead
    // of an error.
    EXPECT_EQ(ClaudePflege::JsonTeil("Warnung: alt\n[1]"), "[1]");
    EXPECT_EQ(ClaudePflege::JsonTeil("nichts"), "[]");
    // The list may be wrapped in "installed" or be a bare array. The entry with the empty id is
    // dropped, so three entries give two. Null errors are skipped and the rest joined with "; ",
    // while an empty errors array gives no Fehler at all.
    auto plugins = ClaudePflege::PluginsAus(plattform::Json::Lies(
        R"({"installed":[{"id":"a@m","version":"1.0","errors":[null,"x","y"]},{"id":""},{"id":"b@m","errors":[]}]})"));
    ASSERT_EQ(plugins.size(), 2u);
    EXPECT_EQ(plugins[0].Fehler, "x; y");
    EXPECT_EQ(plugins[1].Fehler, std::nullopt);
    // An error that is neither null nor text is refused, not converted.
    EXPECT_THROW(ClaudePflege::PluginsAus(plattform::Json::Lies(R"([{"id":"a","errors":[3]}])")),
                 plattform::UngueltigeOperation);
    // Each kind of source is brought into one comparable text: github gets a prefix, a directory
    // gives its path, and otherwise the url is used. The last entry has no name and is dropped.
    auto maerkte = ClaudePflege::MaerkteAus(plattform::Json::Lies(
        R"([{"name":"g","source":"github","repo":"o/r"},{"name":"d","source":"directory","path":"/p"},{"name":"u","url":"https://x"},{"source":"github"}])"));
    ASSERT_EQ(maerkte.size(), 3u);
    EXPECT_EQ(maerkte[0].Quelle, "github:o/r");
    EXPECT_EQ(maerkte[1].Quelle, "/p");
    EXPECT_EQ(maerkte[2].Quelle, "https://x");
}

TEST(ClaudePflege, AngleichenInDerRichtigenReihenfolge) {
    Fixtur f;
    fs::create_directories(f.repo / "markt");
    // m is registered, but under another path than the desired repo:markt, and alt is on the
    // outdated list.
    f.claude.Antworte("claude", "plugin.marketplace",
                      "Warnung: veraltet\n[{\"name\":\"m\",\"source\":\"directory\",\"path\":\"/anders\"},"
                      "{\"name\":\"alt\",\"source\":\"github\",\"repo\":\"o/alt\"}]");
    // The outdated name "weg" has no marketplace part and still matches weg@m. p@m is present but
    // carries an error, so being listed is not enough to leave it alone.
    f.claude.Antworte("claude", "plugin.list",
                      R"({"installed":[{"id":"weg@m","version":"1"},{"id":"p@m","version":"2","errors":["kaputt"]},)"
                      R"({"id":"q@alt","version":"3"}]})");
    auto soll = Soll({{.Name = "m", .Quelle = "repo:markt"}},
                     {{.Name = "p@m", .Soll = "neueste"}, {.Name = "q@alt"}}, {"weg", "alt"});
    auto pflege = f.Pflege();
    auto text = pflege.AngleichenAsync(soll);
    const auto ziel = (f.repo / "markt").string();
    // The order matters: outdated plugins go before outdated marketplaces, m is removed before it
    // is added with its new path, and p@m is installed only once m exists again. Only p@m wants
    // "neueste", so q@alt gets no update. The closing two queries read the state anew.
    EXPECT_EQ(Aufrufe(f.claude),
              (std::vector<std::string>{"plugin marketplace list --json", "plugin list --json",
                                        "plugin uninstall weg@m", "plugin marketplace remove alt",
                                        "plugin marketplace remove m", "plugin marketplace add " + ziel,
                                        "plugin install p@m", "plugin marketplace update m", "plugin update p@m",
                                        "plugin marketplace list --json", "plugin list --json"}));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "Plugin weg@m entfernt (veraltet).\nMarktplatz alt entfernt (veraltet).\nMarktplatz m zeigte auf "
                     "/anders.\nMarktplatz m eingerichtet (" + ziel + ").\nPlugin p@m installiert.");
    // The desired plugin q@alt stays although its marketplace is outdated.

    // Within 24 hours no update pass; after them again.
    pflege.AngleichenAsync(soll);
    // The log grows over both passes, so a count of 1 means that the second pass added no update.
    auto bisher = Aufrufe(f.claude);
    EXPECT_EQ(std::count(bisher.begin(), bisher.end(), "plugin update p@m"), 1);
    f.uhr.Setze(plattform::DatumZeit::Aus(2030, 1, 2, 12));
    pflege.AngleichenAsync(soll);
    const auto alle = Aufrufe(f.claude);
    EXPECT_EQ(std::count(alle.begin(), alle.end(), "plugin update p@m"), 2);
}

TEST(ClaudePflege, StandUndRepoLoserMarktplatz) {
    Fixtur f;
    // Without a repo root a "repo:" source can't be turned into a path.
    f.wurzel.reset();
    f.claude.Antworte("claude", "plugin.marketplace", R"([{"name":"g","source":"github","repo":"O/R"}])");
    f.claude.Antworte("claude", "plugin.list", R"([{"id":"p@g","version":"1.2"}])");
    auto soll = Soll({{.Name = "m", .Quelle = "repo:x"}, {.Name = "g", .Quelle = "github:o/r"}}, {{.Name = "p@g"}});
    auto pflege = f.Pflege();
    // The unresolvable marketplace becomes a line of the result and does not stop the pass. g and
    // p@g are already as desired.
    EXPECT_EQ(pflege.AngleichenAsync(soll), "Marktplatz m: kein Repo für repo:x.");
    EXPECT_EQ(Aufrufe(f.claude).size(), 2u);  // only the two queries
    auto stand = pflege.StandAsync(soll, true);
    ASSERT_TRUE(stand);
    // Marketplaces come first and plugins after them, each in the order of the desired state: m,
    // g, p@g.
    ASSERT_EQ(stand->size(), 3u);
    EXPECT_EQ((*stand)[0].Zustand, WerkzeugZustand::Fehlt);
    EXPECT_EQ((*stand)[1].Zustand, WerkzeugZustand::Ok);  // github sources ignore letter case
    EXPECT_EQ((*stand)[2].Name, "plugin:p@g");
    EXPECT_EQ((*stand)[2].Fassungen->at(0).Fassung, "1.2");
    // A single requested action throws the same text that the alignment pass returns as a line.
    EXPECT_EQ(attrappen::Meldung([&] { pflege.AusfuehrenAsync("marktplatz:m", "werkzeug-installieren", soll); }),
              "Marktplatz m: kein Repo für repo:x.");
    // p@g is already listed, so the install action runs an update.
    EXPECT_EQ(pflege.AusfuehrenAsync("plugin:p@g", "werkzeug-installieren", soll), "claude plugin update p@g endete mit 0.");
    EXPECT_EQ(attrappen::Meldung([&] { pflege.AusfuehrenAsync("node", "werkzeug-installieren", soll); }),
              "node ist kein Plugin und kein Marktplatz.");
    // A failed query gives no state at all, which keeps it apart from "nothing is installed".
    f.claude.Antworte("claude", "plugin.list", "", 1);
    EXPECT_EQ(pflege.StandAsync(soll, true), std::nullopt);
}

TEST(McpPflege, LesenVergleichenEintragen) {
    attrappen::Werkzeugattrappe claude;
    McpPflege mcp({}, [&](std::string_view p) { return claude.Finde(p); });
    // Only the first colon separates key and value, so the drive letter survives. The trailing
    // blank is cut, and the key is matched with its capital C.
    claude.Antworte("claude", "mcp.get", "x:\n  Scope: user\n  Command: C:\\Werkzeuge\\x.exe \n  command: nein\n");
    EXPECT_EQ(mcp.ProgrammAsync("x"), "C:\\Werkzeuge\\x.exe");
    // Letter case, the kind of slash and a trailing slash don't count, but a missing drive letter
    // does. Two unknown paths are not equal, so a missing entry can't pass for a match.
    EXPECT_TRUE(McpPflege::Gleich("C:\\werkzeuge\\X.exe", "c:/Werkzeuge/x.exe/"));
    EXPECT_FALSE(McpPflege::Gleich("\\Werkzeuge\\x.exe", "C:/Werkzeuge/x.exe"));
    EXPECT_FALSE(McpPflege::Gleich(std::nullopt, std::nullopt));
    claude.Antworte("claude", "mcp.get", "  command: y\n");
    EXPECT_EQ(mcp.ProgrammAsync("x"), std::nullopt);

    // A failing add throws with the exit code and the whole output, less its final line break.
    claude.Antworte("claude", "mcp.add", "Fehler A\nFehler B\n", 1);
    EXPECT_EQ(attrappen::Meldung([&] { mcp.EintragenAsync("x", "/w/x"); }), "claude mcp add x endete mit 1: Fehler A\nFehler B");
    claude.Antworte("claude", "mcp.add", "ok");
    EXPECT_EQ(mcp.EintragenAsync("x", "/w/x"), "MCP-Server x zeigt auf /w/x.");
    // The old entry is removed before the new one is added, both in the user scope. The search
    // allows for the lines of the earlier calls in the same log.
    const auto protokoll = claude.Protokoll();
    EXPECT_NE(protokoll.find("claude mcp remove x -s user\nclaude mcp add --scope user x -- /w/x\n"), std::string::npos);
}

}  // namespace
}  // namespace orvane::helfer
