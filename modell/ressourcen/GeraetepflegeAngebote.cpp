// The built-in tool offers and their builders.

#include "modell/ressourcen/Geraetepflege.h"

namespace orvane::modell {

namespace {

// Public endpoints the sources read. Their paths are fixed; the hosts are ours to choose, and
// projects correct a source through an offer change when a host moves.
constexpr std::string_view NpmRegister = "https://registry.npmjs.org";
constexpr std::string_view GithubApi = "https://api.github.com";
constexpr std::string_view PythonIndex = "https://pypi.org";
constexpr std::string_view NodeDownloads = "https://nodejs.org";
constexpr std::string_view DotnetFreigaben = "https://builds.dotnet.microsoft.com";
constexpr std::string_view AdoptiumApi = "https://api.adoptium.net";
constexpr std::string_view OracleJava = "https://java.oraclecloud.com";
constexpr std::string_view GoDownloads = "https://go.dev";
constexpr std::string_view VsCodeAktualisierung = "https://update.code.visualstudio.com";
constexpr std::string_view AgyAktualisierung = "https://antigravity.google";
constexpr std::string_view EspressifSeiten = "https://espressif.github.io";
constexpr std::string_view EigeneDownloads = "https://download.orvane.de";

// Joins without adding or removing a slash: the hosts above end without one, so the path has to
// begin with "/".
std::string Url(std::string_view host, std::string_view pfad) {
    std::string aus(host);
    aus += pfad;
    return aus;
}

// The optional arguments are positional, so a source with a checksum has to state pattern and
// download too. The meaning of the pattern follows the detection kind: a JSON path for "json", a
// regular expression for "text", a file name for "github". Placeholders such as "{fassung}" and
// "{download}" are stored here unexpanded.
Werkzeugquelle Quelle(std::string plattform, std::string erkennung, std::string adresse,
                      std::optional<std::string> muster = std::nullopt,
                      std::optional<std::string> download = std::nullopt,
                      std::optional<std::string> pruefsumme = std::nullopt) {
    return Werkzeugquelle{.Plattform = std::move(plattform), .Erkennung = std::move(erkennung),
                          .Adresse = std::move(adresse), .Muster = std::move(muster),
                          .Download = std::move(download), .Pruefsumme = std::move(pruefsumme)};
}

// Fills the fields that the offers have in common; callers set the rest on the returned value.
// Groups, ways and detection kinds are plain strings that nothing here checks, so a new one must
// also be entered in Gruppen(), Wege() or Erkennungen(). A null way marks a tool that is installed
// by hand.
Werkzeugangebot Angebot(std::string name, std::string anzeige, std::string gruppe, std::optional<std::string> weg,
                        std::vector<Werkzeugquelle> quellen) {
    // Designated initializers must keep the order in which the struct declares its members, so
    // reordering them there breaks this line.
    return Werkzeugangebot{.Name = std::move(name), .Anzeige = std::move(anzeige), .Gruppe = std::move(gruppe),
                           .Weg = std::move(weg), .Quellen = ListeVon(std::move(quellen))};
}

// The maker's own desktop applications: an archive per platform from the maker's download site,
// whose version and address stand in a small JSON document per platform, with a checksum file
// next to each download.
Werkzeugangebot Eigenes(const std::string& name, const std::string& anzeige, const std::string& programm) {
    std::vector<Werkzeugquelle> quellen;
    // For "orvane-notizen" on "win-x64" the path becomes "/orvane-notizen/win-x64/neueste.json". A
    // platform added to this list needs such a document on the download host.
    for (const char* rid : {"win-x64", "win-arm64", "osx-arm64", "osx-x64", "linux-x64", "linux-arm64"})
        quellen.push_back(Quelle(rid, "json", Url(EigeneDownloads, "/" + name + "/" + rid + "/neueste.json"),
                                 "fassung", "json:url", "{download}.sha256"));
    auto a = Angebot(name, anzeige, "Eigene", "archiv", std::move(quellen));
    // Only the Windows entry gets the ".exe" ending; the query below uses the bare name on all
    // systems.
    a.Programm = Geraetepflege::Je(programm + ".exe", programm, programm);
    a.Abfrage = TexteVon({programm, "--version"});
    a.Hinweis = "Archiv von download.orvane.de mit SHA-256.";
    return a;
}

// Runs once, from Angebote(). The order of the push_back calls is the order of the finished list.
// Each block has its own scope, so the short names can be used again and a moved-from offer cannot
// slip into the next one.
std::vector<Werkzeugangebot> ErzeugeAngebote() {
    using G = Geraetepflege;
    std::vector<Werkzeugangebot> liste;
    auto abfrage = [](std::initializer_list<std::string> befehl) { return TexteVon(befehl); };

    // The null hint makes NpmCli write its standard sentence, here with
    // "@anthropic-ai/claude-code" as the package.
    liste.push_back(G::NpmCli("claude-code", "Claude Code CLI", "@anthropic-ai/claude-code", "claude", std::nullopt));

    {
        std::vector<Werkzeugquelle> q;
        // The first element is spelled out as std::pair so that the type of the list can be
        // deduced; the plain braces after it convert to the same pair of character pointers. The
        // left name is the platform identifier used here, the right one the name in the manifest
        // path.
        for (auto [rid, name] : {std::pair{"win-x64", "windows_amd64"}, {"win-arm64", "windows_arm64"},
                                 {"osx-arm64", "darwin_arm64"}, {"osx-x64", "darwin_amd64"},
                                 {"linux-x64", "linux_amd64"}, {"linux-arm64", "linux_arm64"}})
            q.push_back(G::Agy(rid, name));
        auto a = Angebot("agy", "Antigravity CLI (agy, Gemini)", "KI", "archiv", std::move(q));
        a.Programm = G::Je("agy.exe", "antigravity", "antigravity");
        a.Abfrage = abfrage({"agy", "--version"});
        a.Hinweis = "Offizieller Download von Google (antigravity.google/download), SHA-512 aus dem Manifest; agy "
                    "aktualisiert sich danach selbst.";
        // On osx and linux Programm is "antigravity" while the query runs "agy", so the command
        // name is stated separately. No other built-in offer sets Befehl.
        a.Befehl = "agy";
        liste.push_back(std::move(a));
    }

    liste.push_back(G::NpmCli("codex", "OpenAI Codex CLI", "@openai/codex", "codex", std::nullopt));
    liste.push_back(G::NpmCli("copilot", "GitHub Copilot CLI", "@github/copilot", "copilot", std::nullopt));

    {
        auto a = Angebot("aider", "Aider", "KI", "pip",
                         {Quelle("alle", "pypi", Url(PythonIndex, "/pypi/aider-chat/json"))});
        // The package name differs from the offer name "aider", and the index address above has to
        // name the same package.
        a.Paket = "aider-chat";
        a.Programm = G::Alle("aider");
        a.Abfrage = abfrage({"aider", "--version"});
        a.Hinweis = "pip-Paket aider-chat in eigener Umgebung (braucht Python 3.10–3.12).";
        liste.push_back(std::move(a));
    }
    {
        // Neither a way nor a source: the offer gives only a query that detects the tool and a
        // hint for installing it by hand.
        auto a = Angebot("cursor-agent", "Cursor CLI", "KI", std::nullopt, {});
        a.Abfrage = abfrage({"cursor-agent", "--version"});
        a.Hinweis = "Installation nur über das Skript von cursor.com (ohne Prüfsumme) – von Hand; der Steuerhof "
                    "erkennt es.";
        liste.push_back(std::move(a));
    }
    {
        auto a = Angebot("amazon-q", "Amazon Q Developer CLI", "KI", std::nullopt, {});
        a.Abfrage = abfrage({"q", "--version"});
        a.Hinweis = "Installation über das Paket von Amazon (Anmeldung mit AWS Builder ID) – von Hand; der "
                    "Steuerhof erkennt es.";
        // These are system names like the keys of Je(), not platform identifiers such as
        // "osx-arm64". The offer leaves out Windows.
        a.Systeme = TexteVon({"osx", "linux"});
        liste.push_back(std::move(a));
    }
    {
        auto a = Angebot("ollama", "Ollama (lokale Modelle)", "KI", "archiv",
                         {G::GithubArchiv("win-x64", "ollama/ollama", "ollama-windows-amd64.zip"),
                          G::GithubArchiv("osx-arm64", "ollama/ollama", "ollama-darwin.tgz")});
        // The linux entry has no source beside it: as the hint says, the tool is only detected
        // there.
        a.Programm = G::Je("ollama.exe", "ollama", "bin/ollama");
        a.Abfrage = abfrage({"ollama", "--version"});
        a.Hinweis = "Archiv von GitHub (ollama/ollama) mit SHA-256; unter Linux nur erkennen (Archiv .tar.zst).";
        liste.push_back(std::move(a));
    }

    liste.push_back(G::NpmCli("opencode", "opencode", "opencode-ai", "opencode", std::nullopt));
    // Offer name, package and program all differ here: "qwen-code", "@qwen-code/qwen-code" and
    // "qwen". Swapping two of these arguments would still compile, since all are strings.
    liste.push_back(G::NpmCli("qwen-code", "Qwen Code", "@qwen-code/qwen-code", "qwen", std::nullopt));

    {
        // The capture group leaves out the "v": from "version":"v24.1.0" it holds 24.1.0. The raw
        // string needs its delimiter x because the pattern itself contains a closing parenthesis
        // followed by a quote, which would end a plain raw string.
        auto a = Angebot("node", "Node.js", "Laufzeiten", "node",
                         {Quelle("alle", "text", Url(NodeDownloads, "/dist/index.json"),
                                 R"x("version":"v([0-9]+\.[0-9]+\.[0-9]+)")x")});
        a.Abfrage = abfrage({"node", "--version"});
        // Besides "neueste" these are version prefixes: "24" is met by an installed "24.1.0", as
        // Erfuellt() decides.
        a.Fassungen = TexteVon({"neueste", "24", "22", "20"});
        liste.push_back(std::move(a));
    }
    {
        // PfadTeile cuts the path into "releases-index", "[support-phase=active]" and
        // "latest-sdk". The filter takes the first active entry in document order, so the result
        // depends on how the index is sorted.
        auto a = Angebot("dotnet-sdk", ".NET SDK", "Laufzeiten", "dotnet",
                         {Quelle("alle", "json", Url(DotnetFreigaben, "/dotnet/release-metadata/releases-index.json"),
                                 "releases-index.[support-phase=active].latest-sdk")});
        a.Abfrage = abfrage({"dotnet", "--list-sdks"});
        a.Fassungen = TexteVon({"10.0", "9.0", "8.0", "neueste"});
        a.Hinweis = "Fassungen liegen nebeneinander; welche ein Projekt nimmt, sagt global.json.";
        liste.push_back(std::move(a));
    }
    {
        // If the value is a JSON number such as 25, Text() turns it into "25", so it can be
        // handled like the other versions.
        auto a = Angebot("java", "Java – OpenJDK (Eclipse Temurin)", "Laufzeiten", "java",
                         {Quelle("alle", "json", Url(AdoptiumApi, "/v3/info/available_releases"), "most_recent_lts")});
        // The query asks for the compiler because javac comes with a JDK and not with a bare
        // runtime.
        a.Abfrage = abfrage({"javac", "--version"});
        a.Fassungen = TexteVon({"25", "21", "17", "neueste"});
        liste.push_back(std::move(a));
    }
    {
        // The second to fourth arguments are the vendor's own terms, "macos" and "aarch64" where
        // the platform identifiers say "osx" and "arm64". There is no entry for "win-arm64".
        auto a = Angebot("oracle-jdk", "Java – Oracle JDK 25", "Laufzeiten", "archiv",
                         {G::Oracle("win-x64", "windows", "x64", "zip"),
                          G::Oracle("osx-arm64", "macos", "aarch64", "tar.gz"),
                          G::Oracle("osx-x64", "macos", "x64", "tar.gz"),
                          G::Oracle("linux-x64", "linux", "x64", "tar.gz"),
                          G::Oracle("linux-arm64", "linux", "aarch64", "tar.gz")});
        // The macOS archive holds a bundle, so java lies below "Contents/Home" there.
        a.Programm = G::Je("bin/java.exe", "Contents/Home/bin/java", "bin/java");
        a.Hinweis = "Archiv von Oracle (java.oraclecloud.com) mit SHA-256.";
        // The only built-in offer with a licence text. It tells the user that assigning the tool
        // accepts the terms, so its wording matters beyond display.
        a.Lizenz = "Oracle JDK steht unter den „Oracle No-Fee Terms and Conditions“ (NFTC, "
                   "https://www.oracle.com/downloads/licenses/no-fee-license.html): frei auch für den Betrieb, "
                   "Updates nach Ablauf der Frist nur unter der OTN-Lizenz. Mit dem Zuweisen nimmst du diese "
                   "Bedingungen an.";
        liste.push_back(std::move(a));
    }
    {
        // The offer has a way but no source, so it names no address from which a newest version
        // could be read.
        auto a = Angebot("python", "Python", "Laufzeiten", "python", {});
        a.Fassungen = TexteVon({"neueste", "3.13", "3.12"});
        liste.push_back(std::move(a));
    }
    {
        // GithubFassung gives the release address without a file name; the source serves to find
        // the version, not an archive.
        auto a = Angebot("pwsh", "PowerShell 7", "Laufzeiten", "pwsh", {G::GithubFassung("PowerShell/PowerShell")});
        a.Abfrage = abfrage({"pwsh", "--version"});
        liste.push_back(std::move(a));
    }
    {
        // The document is an array at its root: "0" picks the first element and "version" its
        // property. An empty array gives null.
        auto a = Angebot("go", "Go", "Laufzeiten", "go",
                         {Quelle("alle", "json", Url(GoDownloads, "/dl/?mode=json"), "0.version")});
        a.Abfrage = abfrage({"go", "version"});
        a.Fassungen = TexteVon({"neueste", "1.25", "1.24"});
        liste.push_back(std::move(a));
    }
    {
        auto a = Angebot("rust", "Rust", "Laufzeiten", "rust", {G::GithubFassung("rust-lang/rust")});
        // The offer is called "rust", but the program that reports the version is the compiler
        // rustc.
        a.Abfrage = abfrage({"rustc", "--version"});
        liste.push_back(std::move(a));
    }
    {
        auto a = Angebot("cmake", "CMake", "Laufzeiten", "cmake", {G::GithubFassung("Kitware/CMake")});
        a.Abfrage = abfrage({"cmake", "--version"});
        liste.push_back(std::move(a));
    }
    {
        // The file names contain no version, so they stay the same from one release to the next.
        // "win-arm64" has no entry.
        auto a = Angebot("deno", "Deno", "Laufzeiten", "archiv",
                         {G::GithubArchiv("win-x64", "denoland/deno", "deno-x86_64-pc-windows-msvc.zip"),
                          G::GithubArchiv("osx-arm64", "denoland/deno", "deno-aarch64-apple-darwin.zip"),
                          G::GithubArchiv("osx-x64", "denoland/deno", "deno-x86_64-apple-darwin.zip"),
                          G::GithubArchiv("linux-x64", "denoland/deno", "deno-x86_64-unknown-linux-gnu.zip"),
                          G::GithubArchiv("linux-arm64", "denoland/deno", "deno-aarch64-unknown-linux-gnu.zip")});
        a.Programm = G::Je("deno.exe", "deno", "deno");
        a.Abfrage = abfrage({"deno", "--version"});
        a.Hinweis = "Archiv von GitHub (denoland/deno) mit SHA-256.";
        liste.push_back(std::move(a));
    }
    {
        auto a = Angebot("bun", "Bun", "Laufzeiten", "archiv",
                         {G::GithubArchiv("win-x64", "oven-sh/bun", "bun-windows-x64.zip"),
                          G::GithubArchiv("osx-arm64", "oven-sh/bun", "bun-darwin-aarch64.zip"),
                          G::GithubArchiv("osx-x64", "oven-sh/bun", "bun-darwin-x64.zip"),
                          G::GithubArchiv("linux-x64", "oven-sh/bun", "bun-linux-x64.zip"),
                          G::GithubArchiv("linux-arm64", "oven-sh/bun", "bun-linux-aarch64.zip")});
        a.Programm = G::Je("bun.exe", "bun", "bun");
        a.Abfrage = abfrage({"bun", "--version"});
        a.Hinweis = "Archiv von GitHub (oven-sh/bun) mit SHA-256.";
        liste.push_back(std::move(a));
    }
    {
        // The second argument is only the tail of the file name; ArduinoCli() puts the tool name
        // and the version placeholder before it.
        auto a = Angebot("arduino-cli", "Arduino CLI", "Mikrocontroller", "archiv",
                         {G::ArduinoCli("win-x64", "Windows_64bit.zip"), G::ArduinoCli("win-arm64", "Windows_ARM64.zip"),
                          G::ArduinoCli("osx-arm64", "macOS_ARM64.tar.gz"),
                          G::ArduinoCli("osx-x64", "macOS_64bit.tar.gz"),
                          G::ArduinoCli("linux-x64", "Linux_64bit.tar.gz"),
                          G::ArduinoCli("linux-arm64", "Linux_ARM64.tar.gz")});
        a.Programm = G::Je("arduino-cli.exe", "arduino-cli", "arduino-cli");
        a.Abfrage = abfrage({"arduino-cli", "version"});
        a.Hinweis = "Archiv von GitHub (arduino/arduino-cli) mit SHA-256.";
        liste.push_back(std::move(a));
    }
    {
        auto a = Angebot("esp32", "ESP32 (arduino-esp32)", "Mikrocontroller", "arduino-kern",
                         {G::GithubFassung("espressif/arduino-esp32")});
        a.Paket = "esp32:esp32";
        a.Abfrage = abfrage({"arduino-cli", "core", "list"});
        // The query lists all installed cores, so the filter names the one that belongs to this
        // offer. It has the same value as Paket, and the two must change together.
        a.AbfrageFilter = "esp32:esp32";
        a.Hinweis = "Arduino-Kern esp32:esp32 von Espressif; braucht die Arduino CLI (aktiv).";
        // This core comes from its maker's own package index, so the offer carries the address; no
        // other built-in offer sets Index.
        a.Index = Url(EspressifSeiten, "/arduino-esp32/package_esp32_index.json");
        liste.push_back(std::move(a));
    }
    {
        // Unlike the offers without sources, this one has a release source although its way is
        // null: the newest version can be known while the installation stays manual.
        auto a = Angebot("esp-idf", "ESP-IDF (Espressif)", "Mikrocontroller", std::nullopt,
                         {G::GithubFassung("espressif/esp-idf")});
        a.Abfrage = abfrage({"idf.py", "--version"});
        a.Hinweis = "Installation über den ESP-IDF Installation Manager (eim) von Espressif – von Hand; der "
                    "Steuerhof erkennt es und kennt die neueste Fassung.";
        liste.push_back(std::move(a));
    }
    {
        // The right-hand names follow the update service and are not regular: Windows takes the
        // "-archive" variants, and "darwin" without a suffix stands for "osx-x64".
        std::vector<Werkzeugquelle> q;
        for (auto [rid, name] : {std::pair{"win-x64", "win32-x64-archive"}, {"win-arm64", "win32-arm64-archive"},
                                 {"osx-arm64", "darwin-arm64"}, {"osx-x64", "darwin"}, {"linux-x64", "linux-x64"},
                                 {"linux-arm64", "linux-arm64"}})
            q.push_back(G::VsCode(rid, name));
        auto a = Angebot("vscode", "Visual Studio Code", "Editoren", "vscode", std::move(q));
        a.Abfrage = abfrage({"code", "--version"});
        liste.push_back(std::move(a));
    }

    liste.push_back(Eigenes("orvane-notizen", "Orvane Notizen", "orvane-notizen"));
    liste.push_back(Eigenes("orvane-bildlupe", "Orvane Bildlupe", "orvane-bildlupe"));
    return liste;
}

}  // namespace

// The package is inserted as it is, including the slash of a scoped name: "@openai/codex" gives
// "/@openai/codex/latest".
Werkzeugquelle Geraetepflege::Npm(const std::string& paket) {
    return Quelle("alle", "npm", Url(NpmRegister, "/" + paket + "/latest"));
}

Werkzeugquelle Geraetepflege::GithubFassung(const std::string& repo) {
    return Quelle("alle", "github", Url(GithubApi, "/repos/" + repo + "/releases/latest"));
}

// Reads the same release address as GithubFassung; the file name in the pattern is what ties the
// source to one platform's archive.
Werkzeugquelle Geraetepflege::GithubArchiv(const std::string& plattform, const std::string& repo,
                                           const std::string& datei) {
    return Quelle(plattform, "github", Url(GithubApi, "/repos/" + repo + "/releases/latest"), datei);
}

Werkzeugquelle Geraetepflege::ArduinoCli(const std::string& plattform, const std::string& endung) {
    // "Linux_64bit.tar.gz" becomes "arduino-cli_{fassung}_Linux_64bit.tar.gz". The placeholder is
    // needed because these file names change with each version.
    return GithubArchiv(plattform, "arduino/arduino-cli", "arduino-cli_{fassung}_" + endung);
}

Werkzeugquelle Geraetepflege::Agy(const std::string& plattform, const std::string& name) {
    // Version, address and checksum come from one manifest. The "json:" prefix marks a path into
    // that document, in contrast to a template such as "{download}.sha256".
    return Quelle(plattform, "json", Url(AgyAktualisierung, "/manifests/" + name + ".json"), "version", "json:url",
                  "json:sha512");
}

Werkzeugquelle Geraetepflege::Oracle(const std::string& plattform, const std::string& os, const std::string& arch,
                                     const std::string& form) {
    // For Linux on x64 this gives
    // "artifacts.[osFamily=linux,architecture=x64,packageType=tar.gz]". All three properties must
    // match, and the dot in "tar.gz" does not split the path because it stands inside the
    // brackets.
    auto artefakt = "artifacts.[osFamily=" + os + ",architecture=" + arch + ",packageType=" + form + "]";
    // The release number 25 is fixed in the path and also stands in the display name of the offer
    // "oracle-jdk", so both change together.
    return Quelle(plattform, "json", Url(OracleJava, "/currentJavaReleases/25"), "releaseVersion",
                  "json:" + artefakt + ".downloadUrl", "json:" + artefakt + ".checksumUrl");
}

Werkzeugquelle Geraetepflege::VsCode(const std::string& plattform, const std::string& name) {
    // Only the version is read here; download and checksum stay null.
    return Quelle(plattform, "json", Url(VsCodeAktualisierung, "/api/update/" + name + "/stable/latest"),
                  "productVersion");
}

Tabelle<std::string> Geraetepflege::Alle(const std::string& programm) {
    return TabelleVon<std::string>({{"alle", programm}});
}

// Keyed by system and not by processor, so x64 and arm64 share one program path. Alle() uses the
// single key "alle" instead.
Tabelle<std::string> Geraetepflege::Je(const std::string& windows, const std::string& osx, const std::string& linux) {
    return TabelleVon<std::string>({{"windows", windows}, {"osx", osx}, {"linux", linux}});
}

// The group is fixed to "KI", so a command-line tool of another group cannot be built with this
// method unless the caller changes the group afterwards.
Werkzeugangebot Geraetepflege::NpmCli(const std::string& name, const std::string& anzeige, const std::string& paket,
                                      const std::string& programm, const std::optional<std::string>& hinweis) {
    auto a = Angebot(name, anzeige, "KI", "npm", {Npm(paket)});
    a.Paket = paket;
    a.Programm = Alle(programm);
    a.Abfrage = TexteVon({programm, "--version"});
    // Only a null hint is replaced by the standard sentence; an empty string is kept as given.
    a.Hinweis = hinweis ? *hinweis : "npm-Paket " + paket + " (braucht Node.js)";
    return a;
}

const std::vector<Werkzeugangebot>& Geraetepflege::Angebote() {
    // The first call builds the list and later calls return the same vector, so references to its
    // offers stay valid while the program runs.
    static const std::vector<Werkzeugangebot> angebote = ErzeugeAngebote();
    return angebote;
}

}  // namespace orvane::modell
