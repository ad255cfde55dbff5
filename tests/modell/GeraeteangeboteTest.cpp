/*
 * Pins the contents of the built-in offer list that Geraetepflege::Angebote() returns. One test
 * compares the leading entries with a table row by row; others check values against the
 * vocabularies of Geraetepflege, spot-check sources, programs and hints, and send each offer
 * through JSON and back. The tests share one list and change nothing in it. Position matters: the
 * table covers indexes 0 to 24 and the two offers of the group Eigene follow at 25 and 26, so
 * inserting, removing or moving an offer means changing the table, the count and those indexes
 * together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "modell/ModellJson.h"
#include "modell/ressourcen/Geraetepflege.h"

namespace orvane::modell {
namespace {

using G = Geraetepflege;

// Looks an offer up by its exact name and throws when there is none, so a misspelt name fails the
// running test instead of dereferencing end(). The reference points into the list that Angebote()
// hands out and stays usable across calls, because that list is the same object each time.
const Werkzeugangebot& Angebot(const std::string& name) {
    const auto& liste = G::Angebote();
    auto it = std::find_if(liste.begin(), liste.end(), [&](const auto& a) { return a.Name == name; });
    if (it == liste.end()) throw std::runtime_error("kein Angebot " + name);
    return *it;
}

// Keeps the order of Quellen, so callers can compare the result with an ordered list. Quellen must
// not be null here; an empty list gives an empty result.
std::vector<std::string> Plattformen(const Werkzeugangebot& a) {
    std::vector<std::string> p;
    for (const auto& q : *a.Quellen) p.push_back(q.Plattform);
    return p;
}

// Keeps two kinds of absence apart: "<null>" means the offer has no program map, an empty string
// means the map lacks this system. The key is looked up as given, with no fallback to "alle".
std::string Programm(const Werkzeugangebot& a, const std::string& system) {
    if (!a.Programm) return "<null>";
    auto it = a.Programm->find(system);
    return it == a.Programm->end() ? "" : it->second;
}

TEST(Geraeteangebote, EveryRowOfTheTableIsThereInOrder) {
    // A std::nullopt in a row is an expectation too: the offer must leave that field unset, not
    // merely hold an empty value.
    struct Zeile {
        const char* name;
        const char* anzeige;
        const char* gruppe;
        std::optional<std::string> weg;
        std::optional<std::string> paket;
        std::optional<std::vector<std::string>> abfrage;
        std::optional<std::vector<std::string>> fassungen;
    };
    using T = std::vector<std::string>;
    const auto keine = std::nullopt;
    const std::vector<Zeile> tabelle = {
        {"claude-code", "Claude Code CLI", "KI", "npm", "@anthropic-ai/claude-code", T{"claude", "--version"}, keine},
        {"agy", "Antigravity CLI (agy, Gemini)", "KI", "archiv", keine, T{"agy", "--version"}, keine},
        {"codex", "OpenAI Codex CLI", "KI", "npm", "@openai/codex", T{"codex", "--version"}, keine},
        {"copilot", "GitHub Copilot CLI", "KI", "npm", "@github/copilot", T{"copilot", "--version"}, keine},
        {"aider", "Aider", "KI", "pip", "aider-chat", T{"aider", "--version"}, keine},
        {"cursor-agent", "Cursor CLI", "KI", keine, keine, T{"cursor-agent", "--version"}, keine},
        {"amazon-q", "Amazon Q Developer CLI", "KI", keine, keine, T{"q", "--version"}, keine},
        {"ollama", "Ollama (lokale Modelle)", "KI", "archiv", keine, T{"ollama", "--version"}, keine},
        {"opencode", "opencode", "KI", "npm", "opencode-ai", T{"opencode", "--version"}, keine},
        {"qwen-code", "Qwen Code", "KI", "npm", "@qwen-code/qwen-code", T{"qwen", "--version"}, keine},
        {"node", "Node.js", "Laufzeiten", "node", keine, T{"node", "--version"}, T{"neueste", "24", "22", "20"}},
        {"dotnet-sdk", ".NET SDK", "Laufzeiten", "dotnet", keine, T{"dotnet", "--list-sdks"},
         T{"10.0", "9.0", "8.0", "neueste"}},
        {"java", "Java – OpenJDK (Eclipse Temurin)", "Laufzeiten", "java", keine, T{"javac", "--version"},
         T{"25", "21", "17", "neueste"}},
        {"oracle-jdk", "Java – Oracle JDK 25", "Laufzeiten", "archiv", keine, keine, keine},
        {"python", "Python", "Laufzeiten", "python", keine, keine, T{"neueste", "3.13", "3.12"}},
        {"pwsh", "PowerShell 7", "Laufzeiten", "pwsh", keine, T{"pwsh", "--version"}, keine},
        {"go", "Go", "Laufzeiten", "go", keine, T{"go", "version"}, T{"neueste", "1.25", "1.24"}},
        {"rust", "Rust", "Laufzeiten", "rust", keine, T{"rustc", "--version"}, keine},
        {"cmake", "CMake", "Laufzeiten", "cmake", keine, T{"cmake", "--version"}, keine},
        {"deno", "Deno", "Laufzeiten", "archiv", keine, T{"deno", "--version"}, keine},
        {"bun", "Bun", "Laufzeiten", "archiv", keine, T{"bun", "--version"}, keine},
        {"arduino-cli", "Arduino CLI", "Mikrocontroller", "archiv", keine, T{"arduino-cli", "version"}, keine},
        {"esp32", "ESP32 (arduino-esp32)", "Mikrocontroller", "arduino-kern", "esp32:esp32",
         T{"arduino-cli", "core", "list"}, keine},
        {"esp-idf", "ESP-IDF (Espressif)", "Mikrocontroller", keine, keine, T{"idf.py", "--version"}, keine},
        {"vscode", "Visual Studio Code", "Editoren", "vscode", keine, T{"code", "--version"}, keine},
    };
    const auto& liste = G::Angebote();
    // Has to stop the test on a mismatch, because the indexing below, up to liste[26], is
    // unchecked. The 27 are the 25 rows above plus the two offers of the group Eigene.
    ASSERT_EQ(liste.size(), 27u);
    for (std::size_t i = 0; i < tabelle.size(); ++i) {
        const auto& z = tabelle[i];
        const auto& a = liste[i];
        SCOPED_TRACE(z.name);
        EXPECT_EQ(a.Name, z.name);
        EXPECT_EQ(a.Anzeige, z.anzeige);
        EXPECT_EQ(a.Gruppe, z.gruppe);
        EXPECT_EQ(a.Weg, z.weg);
        EXPECT_EQ(a.Paket, z.paket);
        // Abfrage and Fassungen are pointers to lists, so the content is copied into an optional:
        // null becomes std::nullopt and matches keine, while a list is compared element by element
        // in order.
        EXPECT_EQ(a.Abfrage ? std::optional(*a.Abfrage) : std::nullopt, z.abfrage);
        EXPECT_EQ(a.Fassungen ? std::optional(*a.Fassungen) : std::nullopt, z.fassungen);
        EXPECT_EQ(a.Herkunft, "vorgabe");
        ASSERT_NE(a.Quellen, nullptr);
    }
    EXPECT_EQ(liste[25].Gruppe, "Eigene");
    EXPECT_EQ(liste[26].Gruppe, "Eigene");
}

TEST(Geraeteangebote, EveryValueIsInItsVocabulary) {
    std::set<std::string> namen;
    for (const auto& a : G::Angebote()) {
        SCOPED_TRACE(a.Name);
        // insert reports false for a name already seen, so names are unique and Angebot() may take
        // the first match.
        EXPECT_TRUE(namen.insert(a.Name).second);
        EXPECT_NE(std::find(G::Gruppen().begin(), G::Gruppen().end(), a.Gruppe), G::Gruppen().end());
        // Offers such as cursor-agent and esp-idf have no Weg, and that is allowed; only a value
        // that is set has to be a known one.
        if (a.Weg) {
            EXPECT_TRUE(G::Wege().contains(*a.Weg));
        }
        for (const auto& q : *a.Quellen) {
            EXPECT_TRUE(G::Plattformen().contains(q.Plattform)) << q.Plattform;
            EXPECT_TRUE(G::Erkennungen().contains(q.Erkennung)) << q.Erkennung;
            EXPECT_TRUE(q.Adresse.starts_with("https://")) << q.Adresse;
        }
        if (a.Programm) {
            for (const auto& [system, programm] : *a.Programm)
                EXPECT_TRUE(system == "alle" || system == "windows" || system == "osx" || system == "linux");
        }
        if (a.Systeme) {
            for (const auto& s : *a.Systeme) EXPECT_TRUE(s == "windows" || s == "osx" || s == "linux");
        }
    }
}

TEST(Geraeteangebote, SourcesProgramsAndHints) {
    for (const char* name : {"cursor-agent", "amazon-q", "python"}) {
        EXPECT_TRUE(Angebot(name).Quellen->empty()) << name;
    }
    EXPECT_EQ(Angebot("oracle-jdk").Abfrage, nullptr);
    EXPECT_EQ(Angebot("python").Abfrage, nullptr);
    EXPECT_EQ(Plattformen(Angebot("ollama")), (std::vector<std::string>{"win-x64", "osx-arm64"}));
    for (const char* name : {"oracle-jdk", "deno", "bun"}) {
        auto p = Plattformen(Angebot(name));
        EXPECT_EQ(p.size(), 5u) << name;
        EXPECT_EQ(std::count(p.begin(), p.end(), "win-arm64"), 0) << name;
    }
    for (const char* name : {"agy", "arduino-cli", "vscode"}) EXPECT_EQ(Plattformen(Angebot(name)).size(), 6u) << name;

    const auto& claude = Angebot("claude-code");
    ASSERT_EQ(claude.Quellen->size(), 1u);
    // Only the first three members are given, so the comparison also demands that the remaining
    // ones, such as Muster and Download, still hold their defaults.
    EXPECT_EQ(claude.Quellen->at(0),
              (Werkzeugquelle{"alle", "npm", "https://registry.npmjs.org/@anthropic-ai/claude-code/latest"}));
    EXPECT_EQ(claude.Hinweis, "npm-Paket @anthropic-ai/claude-code (braucht Node.js)");
    EXPECT_EQ(Programm(claude, "alle"), "claude");
    EXPECT_EQ(Angebot("qwen-code").Hinweis, "npm-Paket @qwen-code/qwen-code (braucht Node.js)");

    const auto& agy = Angebot("agy");
    EXPECT_EQ(agy.Befehl, "agy");
    EXPECT_EQ(Programm(agy, "osx"), "antigravity");
    EXPECT_EQ(Programm(agy, "windows"), "agy.exe");
    // Sources are addressed by position, so reordering the Quellen of an offer breaks these checks
    // even when their content stays the same.
    const auto& q = agy.Quellen->at(2);
    EXPECT_EQ(q.Plattform, "osx-arm64");
    EXPECT_TRUE(q.Adresse.ends_with("/manifests/darwin_arm64.json"));
    EXPECT_EQ(q.Muster, "version");
    EXPECT_EQ(q.Download, "json:url");
    EXPECT_EQ(q.Pruefsumme, "json:sha512");

    const auto& oracle = Angebot("oracle-jdk");
    // Behind the prefix stands a path of the form that JsonPfad reads: the bracket selects the
    // array element whose three fields all match, and downloadUrl is then taken from it. The
    // commas and the dot in tar.gz belong to the bracket piece and do not split the path.
    EXPECT_EQ(oracle.Quellen->at(1).Download,
              "json:artifacts.[osFamily=macos,architecture=aarch64,packageType=tar.gz].downloadUrl");
    EXPECT_EQ(oracle.Quellen->at(0).Pruefsumme,
              "json:artifacts.[osFamily=windows,architecture=x64,packageType=zip].checksumUrl");
    EXPECT_TRUE(oracle.Quellen->at(0).Adresse.ends_with("/currentJavaReleases/25"));
    EXPECT_EQ(Programm(oracle, "osx"), "Contents/Home/bin/java");
    ASSERT_TRUE(oracle.Lizenz);
    EXPECT_TRUE(oracle.Lizenz->starts_with("Oracle JDK steht unter den „Oracle No-Fee Terms and Conditions“ (NFTC, "));
    EXPECT_TRUE(oracle.Lizenz->ends_with("Mit dem Zuweisen nimmst du diese Bedingungen an."));

    EXPECT_EQ(Angebot("arduino-cli").Quellen->at(1).Muster, "arduino-cli_{fassung}_Windows_ARM64.zip");
    EXPECT_EQ(Angebot("deno").Quellen->at(3).Muster, "deno-x86_64-unknown-linux-gnu.zip");
    EXPECT_EQ(Programm(Angebot("ollama"), "linux"), "bin/ollama");
    // The raw string needs the delimiter x because the pattern itself contains )", which would end
    // a plain raw string. The group leaves the leading v out: from "version":"v22.3.0" it captures
    // 22.3.0.
    EXPECT_EQ(Angebot("node").Quellen->at(0).Muster, R"x("version":"v([0-9]+\.[0-9]+\.[0-9]+)")x");
    EXPECT_EQ(Angebot("dotnet-sdk").Quellen->at(0).Muster, "releases-index.[support-phase=active].latest-sdk");
    EXPECT_EQ(Angebot("go").Quellen->at(0).Muster, "0.version");
    EXPECT_TRUE(Angebot("go").Quellen->at(0).Adresse.ends_with("/dl/?mode=json"));
    EXPECT_EQ(Angebot("vscode").Quellen->at(3).Adresse.substr(Angebot("vscode").Quellen->at(3).Adresse.find("/api")),
              "/api/update/darwin/stable/latest");
    EXPECT_EQ(Angebot("pwsh").Quellen->at(0).Adresse, "https://api.github.com/repos/PowerShell/PowerShell/releases/latest");

    const auto& esp32 = Angebot("esp32");
    EXPECT_EQ(esp32.AbfrageFilter, "esp32:esp32");
    ASSERT_TRUE(esp32.Index);
    EXPECT_TRUE(esp32.Index->ends_with("/arduino-esp32/package_esp32_index.json"));
    EXPECT_EQ(*Angebot("amazon-q").Systeme, (std::vector<std::string>{"osx", "linux"}));
    EXPECT_EQ(Angebot("aider").Hinweis, "pip-Paket aider-chat in eigener Umgebung (braucht Python 3.10–3.12).");
    EXPECT_EQ(Angebot("ollama").Hinweis,
              "Archiv von GitHub (ollama/ollama) mit SHA-256; unter Linux nur erkennen (Archiv .tar.zst).");
    EXPECT_EQ(Angebot("java").Hinweis, std::nullopt);

    // Only these set the optional fields.
    for (const auto& a : G::Angebote()) {
        // Comparing has_value() with the name test works in both directions: the named offer must
        // set the field, and each other offer must leave it empty, the two of the group Eigene
        // included.
        EXPECT_EQ(a.AbfrageFilter.has_value(), a.Name == "esp32") << a.Name;
        EXPECT_EQ(a.Index.has_value(), a.Name == "esp32") << a.Name;
        EXPECT_EQ(a.Lizenz.has_value(), a.Name == "oracle-jdk") << a.Name;
        EXPECT_EQ(a.Befehl.has_value(), a.Name == "agy") << a.Name;
    }
}

TEST(Geraeteangebote, OwnOffersHaveAnArchivePerPlatformWithAChecksumFile) {
    // These are the positions right behind the rows of the table test. The access is unchecked, so
    // a change in the number of offers has to be carried over here.
    for (std::size_t i : {25u, 26u}) {
        const auto& a = G::Angebote()[i];
        EXPECT_EQ(a.Weg, "archiv");
        EXPECT_EQ(Plattformen(a).size(), 6u);
        for (const auto& q : *a.Quellen) EXPECT_EQ(q.Pruefsumme, "{download}.sha256");
    }
}

TEST(Geraeteangebote, ABuiltInOfferReadsBackWithTheSameValues) {
    for (const auto& a : G::Angebote()) {
        auto text = ModellJson::Schreibe(a);
        auto b = ModellJson::Lies<Werkzeugangebot>(text);
        // Text is compared instead of the objects because reading builds new lists, and pointer
        // members such as Quellen would differ although their content matches.
        EXPECT_EQ(ModellJson::Schreibe(b), text);
        EXPECT_EQ(b.Herkunft, "vorgabe");
    }
    // The same list each time: built once.
    EXPECT_EQ(&G::Angebote(), &G::Angebote());
    EXPECT_EQ(G::Angebote()[0].Quellen, G::Angebote()[0].Quellen);
}

}  // namespace
}  // namespace orvane::modell
