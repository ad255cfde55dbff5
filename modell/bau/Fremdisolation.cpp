/*
 * Builds the command lines and the sandbox profile that confine a foreign build, in a docker
 * container or in the macOS sandbox, and decides which inputs each of the two accepts. It only
 * assembles text and lists; no process is started here. Container runs bind one host folder to /w,
 * and the source, the home folder and the package caches lie below it. For the sandbox, each
 * caller's folder passes through Pfad before Text puts it in quotes, and the profile relies on
 * that order because Text escapes nothing.
 */
#include "modell/bau/Fremdisolation.h"

#include <algorithm>

#include "modell/bau/Fremdbau.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

namespace {

using plattform::ArgumentFehler;

// NaechstesZeichen moves `pos` on, so the loop has no step of its own. Whole characters are
// tested, not bytes: "Ä" is C3 84 in UTF-8, and its second byte alone would look like a control
// character.
bool HatSteuerzeichen(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        auto z = plattform::Text::NaechstesZeichen(text, pos);
        if (z < 0x20 || (z >= 0x7F && z <= 0x9F)) return true;
    }
    return false;
}

// False when the target names no known architecture, so such a target never counts as matching.
bool GleicherProzessor(const FremdbauEingabe& e, std::string_view architektur) {
    auto ziel = Fremdbau::Architektur(e.Ziel);
    return ziel && plattform::Text::GleichOhneFall(*ziel, architektur);
}

// docker reads --mount as comma-separated key=value fields with CSV quoting: a comma or quote in
// the host folder would add fields of the caller's choice (a second source, readonly=false, ...).
std::string MountArgument(std::string_view ordner) {
    if (ordner.empty() || ordner.find_first_of(",\"") != std::string_view::npos || HatSteuerzeichen(ordner))
        throw ArgumentFehler("Der Ordner des Fremdbaus taugt nicht für den Container (ohne Komma, "
                             "Anführungszeichen und Steuerzeichen): " +
                             std::string(ordner));
    return "type=bind,source=" + std::string(ordner) + ",target=/w";
}

// Each entry brings its own leading space, so the result is appended directly to an operation
// name: "/a" and "/b" with "literal" give (literal "/a") (literal "/b"). An empty list gives an
// empty text, and a rule without a filter applies to everything, so callers must leave out the
// whole rule then.
std::string Verbunden(const std::vector<std::string>& eintraege, std::string_view art) {
    std::string aus;
    for (const auto& e : eintraege) {
        aus += " (";
        aus += art;
        aus += ' ';
        aus += Fremdisolation::Text(e);
        aus += ')';
    }
    return aus;
}

// unique removes only neighbouring duplicates, hence the sort first. It also makes the profile
// independent of the order of the folders passed in.
std::vector<std::string> SortiertEindeutig(std::vector<std::string> werte) {
    std::sort(werte.begin(), werte.end());
    werte.erase(std::unique(werte.begin(), werte.end()), werte.end());
    return werte;
}

}  // namespace

// Kinds without an entry, such as cmake, have an image only when the caller's table names one.
const std::map<std::string, std::string>& Fremdisolation::Abbilder() {
    static const std::map<std::string, std::string> abbilder{
        {"dotnet", "mcr.microsoft.com/dotnet/sdk:10.0"}, {"cargo", "rust:1"}, {"npm", "node:22"}};
    return abbilder;
}

// Folders the sandbox profile closes for reading. The sandbox compares resolved paths, and on
// macOS /tmp and /var are links into /private, so the /private forms are needed.
const std::vector<std::string>& Fremdisolation::Geschuetzt() {
    static const std::vector<std::string> pfade{
        "/Users",  "/private/var/folders", "/private/var/root", "/private/tmp", "/Library/Keychains",
        "/Network", "/Volumes",           "/Library/Application Support/Orvane"};
    return pfade;
}

// Mach services a sandboxed build may not look up, among them those for the keychain, the
// clipboard, opening programs and Apple events. The profile allows by default, so a service
// missing from this list stays reachable.
const std::vector<std::string>& Fremdisolation::Dienste() {
    static const std::vector<std::string> dienste{
        "com.apple.SecurityServer",        "com.apple.securityd.xpc",
        "com.apple.security.agent",        "com.apple.security.authhost",
        "com.apple.secd",                  "com.apple.pasteboard.1",
        "com.apple.coreservices.launchservicesd", "com.apple.lsd.mapdb",
        "com.apple.lsd.modifydb",          "com.apple.lsd.open",
        "com.apple.coreservices.appleevents", "com.apple.windowserver.active",
        "com.apple.tccd",                  "com.apple.tccd.system"};
    return dienste;
}

// Unknown words are dropped silently and letter case counts: "docker, Macos,docker" gives just
// docker. Null gives an empty set.
std::set<std::string> Fremdisolation::Arten(const std::optional<std::string>& text) {
    std::set<std::string> arten;
    if (!text) return arten;
    for (auto teil : plattform::Text::Teile(*text, ',')) {
        auto eintrag = plattform::Text::Getrimmt(teil);
        if (eintrag == "docker" || eintrag == "macos") arten.emplace(eintrag);
    }
    return arten;
}

// The caller's table wins over the built-in one, but an empty entry there falls through to the
// built-in image and does not switch the kind off.
std::optional<std::string> Fremdisolation::Abbild(std::string_view art, const Tabelle<std::string>& abbilder) {
    std::string schluessel(art);
    if (abbilder) {
        auto eigenes = abbilder->find(schluessel);
        if (eigenes != abbilder->end() && !eigenes->second.empty()) return eigenes->second;
    }
    auto eingebaut = Abbilder().find(schluessel);
    if (eingebaut == Abbilder().end()) return std::nullopt;
    return eingebaut->second;
}

// The first refusal holds for every kind, so even an npm build with its own key is turned down.
// What remains depends on whether the output is tied to a processor: cargo for linux-arm64 passes
// with Arm64 and fails with X64, while npm and dotnet without Aot pass for any target.
bool Fremdisolation::Passt(std::string_view art, const FremdbauEingabe& e, std::string_view architektur) {
    auto system = Fremdbau::System(e.Ziel);
    bool linux = system == "linux";
    if (e.Form == "dmg" || e.Form == "pkg" || e.Schluessel) return false;
    if (art == "docker") return linux;
    if (art == "npm") return true;
    if (art == "dotnet" && !e.Aot) return true;
    return linux && GleicherProzessor(e, architektur);
}

// Accepts dmg, pkg and an own key, unlike Passt, but only for osx targets. Kinds are listed one by
// one, so docker and unknown kinds end in the final refusal.
bool Fremdisolation::PasstMacos(std::string_view art, const FremdbauEingabe& e, std::string_view architektur) {
    if (Fremdbau::System(e.Ziel) != "osx") return false;
    if (e.Form == "abbild") return false;
    if (art == "npm") return true;
    if (art == "dotnet") return GleicherProzessor(e, architektur) || !e.Aot;
    if (art == "cmake" || art == "cargo") return GleicherProzessor(e, architektur);
    return false;
}

// Only kind docker is changed, because its image build opens containers of its own that need the
// network switched off separately: "build -t x ." becomes "build --network=none -t x .".
Liste<Bauschritt> Fremdisolation::Schritte(std::string_view art, const FremdbauEingabe& e, std::string_view ausgabe,
                                           std::string_view bau, std::string_view abbild, bool sauber) {
    auto schritte = Fremdbau::Schritte(art, e, ausgabe, bau, abbild, sauber);
    if (art != "docker") return schritte;
    std::vector<Bauschritt> angepasst;
    for (const auto& schritt : *schritte) {
        // The switch goes right behind the subcommand "build"; steps with another first argument
        // are passed on unchanged.
        if (!schritt.Argumente || schritt.Argumente->empty() || schritt.Argumente->front() != "build") {
            angepasst.push_back(schritt);
            continue;
        }
        std::vector<std::string> argumente{"build", "--network=none"};
        argumente.insert(argumente.end(), schritt.Argumente->begin() + 1, schritt.Argumente->end());
        auto kopie = schritt;
        kopie.Argumente = ListeVon(std::move(argumente));
        angepasst.push_back(std::move(kopie));
    }
    return ListeVon(std::move(angepasst));
}

std::vector<std::string> Fremdisolation::DockerLauf(std::string_view abbild, const Bauschritt& schritt,
                                                    std::string_view ordner, std::string_view benutzer,
                                                    std::string_view name) {
    std::string werk = "/w/quelle";
    // Brings the step's folder into container form: "\sub\dir\" becomes /w/quelle/sub/dir. An
    // empty folder or "." means the source folder itself.
    if (!schritt.Ordner.empty() && schritt.Ordner != ".") {
        std::string teil = schritt.Ordner;
        std::replace(teil.begin(), teil.end(), '\\', '/');
        auto anfang = teil.find_first_not_of('/');
        auto ende = teil.find_last_not_of('/');
        teil = anfang == std::string::npos ? std::string() : teil.substr(anfang, ende - anfang + 1);
        werk += "/" + teil;
    }
    // Order matters: docker reads everything before the image as its own options and everything
    // after it as the program and its arguments. Without a network, packages must already be in
    // the image or below /w. --rm discards the container, so only what is written to the mount
    // remains.
    std::vector<std::string> argumente{
        "run",
        "--rm",
        // Images are moving tags; a build never fetches one on its own.
        "--pull=never",
        "--name=" + std::string(name),
        "--network=none",
        "--cap-drop=ALL",
        "--security-opt=no-new-privileges",
        "--pids-limit=4096",
        "--memory=8g",
        "--user=" + std::string(benutzer),
        "--mount",
        MountArgument(ordner),
        "--workdir=" + werk,
        "--env=HOME=/w/heim",
        "--env=DOTNET_CLI_HOME=/w/heim",
        "--env=NUGET_PACKAGES=/w/heim/nuget",
        "--env=npm_config_cache=/w/heim/npm",
        "--env=CARGO_HOME=/w/heim/cargo",
        "--env=DOTNET_CLI_TELEMETRY_OPTOUT=1",
        "--env=DOTNET_NOLOGO=1",
        std::string(abbild),
        schritt.Programm,
    };
    if (schritt.Argumente) argumente.insert(argumente.end(), schritt.Argumente->begin(), schritt.Argumente->end());
    return argumente;
}

// Opens the files below /w to all users of the host. Without root, chmod works only on files the
// user owns, so `benutzer` must be the one who wrote them. The capital X adds the execute right
// only to folders and to files that already have one. The suffix "-frei" keeps the name apart from
// the build container's.
std::vector<std::string> Fremdisolation::Freigeben(std::string_view abbild, std::string_view ordner,
                                                   std::string_view benutzer, std::string_view name) {
    return {"run",
            "--rm",
            "--pull=never",
            "--name=" + std::string(name) + "-frei",
            "--network=none",
            "--user=" + std::string(benutzer),
            "--mount",
            MountArgument(ordner),
            std::string(abbild),
            "chmod",
            "-R",
            "a+rwX",
            "/w"};
}

// Checks a folder before it enters the profile, where a quote or backslash would change the quoted
// text. Trailing slashes go: "/a/b//" becomes "/a/b". Links are not resolved, so the caller must
// pass the real path, such as /private/tmp for /tmp.
std::string Fremdisolation::Pfad(std::string_view p) {
    auto falsch = [&] { return ArgumentFehler("Ungültiger Pfad für das Sandbox-Profil: " + std::string(p)); };
    if (p.size() <= 1 || p.front() != '/' || HatSteuerzeichen(p) || p.find_first_of("\"\\") != std::string_view::npos)
        throw falsch();
    for (auto teil : plattform::Text::Teile(p, '/'))
        if (teil == "..") throw falsch();
    auto ende = p.find_last_not_of('/');
    // Only slashes: that would open the whole disk.
    if (ende == std::string_view::npos) throw falsch();
    return std::string(p.substr(0, ende + 1));
}

// The parents without the path itself and without "/": "/a/b/c" gives "/a" and "/a/b", and "/a"
// gives nothing.
std::vector<std::string> Fremdisolation::Vorfahren(std::string_view pfad) {
    std::vector<std::string_view> teile;
    for (auto teil : plattform::Text::Teile(pfad, '/'))
        if (!teil.empty()) teile.push_back(teil);
    std::vector<std::string> vorfahren;
    std::string bisher;
    for (std::size_t n = 0; n + 1 < teile.size(); ++n) {
        bisher += "/";
        bisher += teile[n];
        vorfahren.push_back(bisher);
    }
    return vorfahren;
}

// Adds quotes without escaping, so the value must not contain a quote or backslash.
std::string Fremdisolation::Text(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string Fremdisolation::SandboxProfil(std::string_view werk, const std::vector<std::string>& lesen) {
    auto w = Pfad(werk);
    std::vector<std::string> r;
    for (const auto& pfad : lesen) r.push_back(Pfad(pfad));
    r = SortiertEindeutig(std::move(r));
    // Programs that resolve a path query each parent folder. Below /Users these queries would
    // fail, so the parents get access to metadata, though not to their contents.
    std::vector<std::string> a = Vorfahren(w);
    for (const auto& pfad : r) {
        auto v = Vorfahren(pfad);
        a.insert(a.end(), v.begin(), v.end());
    }
    a = SortiertEindeutig(std::move(a));

    auto tw = Text(w);
    std::string profil;
    auto zeile = [&](std::string text) {
        profil += text;
        profil += '\n';
    };
    // The last matching rule wins in a profile, so each broad denial must stand before the
    // exceptions to it.
    zeile("(version 1)");
    zeile("(allow default)");
    zeile("(deny network*)");
    // Unix sockets below the working folder stay usable, so processes of the build can still talk
    // to each other.
    zeile("(allow network-bind network-inbound (local unix-socket (subpath " + tw + ")))");
    zeile("(allow network-outbound (remote unix-socket (subpath " + tw + ")))");
    zeile("(deny job-creation)");
    zeile("(deny appleevent-send)");
    zeile("(deny mach-lookup" + Verbunden(Dienste(), "global-name") + ")");
    zeile("(deny signal)");
    zeile("(allow signal (target same-sandbox))");
    zeile("(deny process-info* (target others))");
    // Only the two write rules at the end lift this again; the folders in `lesen` therefore stay
    // read-only.
    zeile("(deny file-write*)");
    zeile("(deny file-read*" + Verbunden(Geschuetzt(), "subpath") + ")");
    if (!a.empty()) zeile("(allow file-read-metadata" + Verbunden(a, "literal") + ")");
    if (!r.empty()) zeile("(allow file-read*" + Verbunden(r, "subpath") + ")");
    // Must follow the denials, since the working folder may itself lie below a protected one such
    // as /Users.
    zeile("(allow file-read* file-write* (subpath " + tw + "))");
    zeile("(allow file-write* (literal " + Text("/dev/null") + ") (literal " + Text("/dev/zero") + ") (literal " +
          Text("/dev/dtracehelper") + ") (regex #" + Text("^/dev/tty") + ") (regex #" + Text("^/dev/fd/") + "))");
    return profil;
}

// Arguments for sandbox-exec, without its own name: -p takes the profile as text, not as a file
// name, and the program with its arguments follows.
std::vector<std::string> Fremdisolation::SandboxLauf(std::string_view profil, std::string_view programm,
                                                     const std::vector<std::string>& argumente) {
    std::vector<std::string> aus{"-p", std::string(profil), std::string(programm)};
    aus.insert(aus.end(), argumente.begin(), argumente.end());
    return aus;
}

}  // namespace orvane::modell
