// Wiring the mirror into a foreign build: runtime packs, the npm lock file rewritten to the
// mirror's files, Cargo's configuration and unpack step, the adjusted build steps and the
// transcript's summary line.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "modell/ressourcen/Paketspiegel.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::JsonWert;

namespace {

constexpr std::string_view StandardWurzel = "/w/spiegel";

// "2 to 4 dot-separated numbers", missing parts below any given one (so 9.0 comes before
// 9.0.0); anything else counts as 0.0.
std::array<std::int64_t, 4> NumerischeFassung(std::string_view text) {
    // Drops a suffix such as "-rc.1" before splitting. "9.0.10" becomes {9, 0, 10, -1} and so
    // beats "9.0.9", which plain text order would put higher.
    text = text.substr(0, text.find('-'));
    auto teile = plattform::Text::Teile(text, '.');
    std::array<std::int64_t, 4> zahlen{-1, -1, -1, -1};
    if (teile.size() < 2 || teile.size() > 4) return {0, 0, -1, -1};
    for (std::size_t i = 0; i < teile.size(); ++i) {
        auto t = teile[i];
        // Ten digits are enough for INT32_MAX and always fit into 64 bits, so the range check
        // below sees the true value.
        bool ziffern = !t.empty() && t.size() <= 10 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
        auto zahl = ziffern ? plattform::Text::LiesGanzzahl(t) : std::nullopt;
        if (!zahl || *zahl > INT32_MAX) return {0, 0, -1, -1};
        zahlen[i] = *zahl;
    }
    return zahlen;
}

// Expects lines such as "Microsoft.NETCore.App 9.0.1 [folder]" and takes the second word. The
// first word must equal the name exactly, trimming removes a carriage return, and empty pieces
// from repeated blanks are skipped.
std::optional<std::string> Hoechste(std::string_view ausgabe, std::string_view name) {
    std::vector<std::string> fassungen;
    for (auto zeile : plattform::Text::Teile(ausgabe, '\n')) {
        std::vector<std::string_view> stuecke;
        for (auto s : plattform::Text::Teile(plattform::Text::Getrimmt(zeile), ' '))
            if (!s.empty()) stuecke.push_back(s);
        // The version later becomes part of package addresses and file names, and NugetPaket
        // throws for an unsafe one, so unusable lines are left out here.
        if (stuecke.size() >= 2 && stuecke[0] == name && Paketspiegel::GueltigeFassung(stuecke[1]))
            fassungen.emplace_back(stuecke[1]);
    }
    if (fassungen.empty()) return std::nullopt;
    return *std::max_element(fassungen.begin(), fassungen.end(), [](const std::string& a, const std::string& b) {
        auto x = NumerischeFassung(a), y = NumerischeFassung(b);
        if (x != y) return x < y;
        // Versions with equal numbers fall back to text order, which makes the choice independent
        // of the order of the lines.
        return a < b;
    });
}

// A single-quoted shell word: nothing inside is interpreted, and a quote is closed, escaped
// and reopened.
std::string ShellWort(std::string_view text) {
    std::string aus = "'";
    for (char c : text) {
        // The text it's becomes 'it'\''s': close the quote, add an escaped one, open again.
        if (c == '\'') aus += "'\\''";
        else aus.push_back(c);
    }
    aus.push_back('\'');
    return aus;
}

// The body of a TOML basic string (TOML 1.0, "Basic strings").
std::string TomlText(std::string_view text) {
    std::string aus;
    for (char c : text) {
        // Plain char may be signed; without the cast, the bytes of a UTF-8 letter could be
        // negative and would be taken for control characters below.
        auto b = static_cast<unsigned char>(c);
        switch (c) {
            case '"': aus += "\\\""; break;
            case '\\': aus += "\\\\"; break;
            case '\t': aus += "\\t"; break;
            case '\n': aus += "\\n"; break;
            case '\r': aus += "\\r"; break;
            default:
                if (b < 0x20 || b == 0x7F) {
                    char puffer[8];
                    std::snprintf(puffer, sizeof puffer, "\\u%04X", b);
                    aus += puffer;
                } else {
                    aus.push_back(c);
                }
        }
    }
    return aus;
}

// Builds one shell line that unpacks each crate into <wurzel>/cargo. With no crates the glob stays
// literal, and the existence test skips it. A crate archive holds a top folder <name>-<version>,
// the same name basename yields, so the checksum file lands inside the unpacked folder. Its
// "files" list stays empty and "package" takes the digest from the .sha256 file beside the crate,
// which must therefore be there before the step runs.
std::string EntpackSkript(std::string_view wurzel) {
    return "set -eu; w=" + ShellWort(wurzel) +
           "; mkdir -p \"$w/cargo\"; for f in \"$w\"/crates/*.crate; do [ -e \"$f\" ] || continue; "
           "b=$(basename \"$f\" .crate); tar -xzf \"$f\" -C \"$w/cargo\"; "
           "printf '{\"files\":{},\"package\":\"%s\"}' \"$(cat \"$f.sha256\")\" > \"$w/cargo/$b/.cargo-checksum.json\"; "
           "done";
}

// Walks the whole JSON tree and edits it in place, because "resolved" occurs at different depths.
// An address missing from the map stays as it is, and so do all other fields, among them the
// integrity digests.
void Umschreiben(JsonWert& knoten, const std::map<std::string, std::string>& adresseZuDatei,
                 const std::string& vorsatz) {
    if (knoten.is_object()) {
        for (auto& [schluessel, wert] : knoten.items()) {
            if (schluessel == "resolved" && wert.is_string()) {
                auto it = adresseZuDatei.find(wert.get<std::string>());
                if (it != adresseZuDatei.end()) {
                    wert = vorsatz + it->second;
                    continue;
                }
            }
            Umschreiben(wert, adresseZuDatei, vorsatz);
        }
    } else if (knoten.is_array()) {
        for (auto& element : knoten) Umschreiben(element, adresseZuDatei, vorsatz);
    }
}

// Appends to a copy of the argument list, so the step passed in stays unchanged; a step without
// arguments gets just the new ones.
Bauschritt MitArgumenten(const Bauschritt& schritt, std::initializer_list<std::string> dazu) {
    std::vector<std::string> argumente;
    if (schritt.Argumente) argumente = *schritt.Argumente;
    argumente.insert(argumente.end(), dazu);
    auto kopie = schritt;
    kopie.Argumente = ListeVon(std::move(argumente));
    return kopie;
}

// Looks at the subcommand position only: "dotnet publish" matches, while a later argument named
// "publish" does not. A missing or empty list matches nothing.
bool ErstesArgument(const Bauschritt& schritt, std::initializer_list<std::string_view> woerter) {
    if (!schritt.Argumente || schritt.Argumente->empty()) return false;
    const auto& erstes = schritt.Argumente->front();
    return std::find(woerter.begin(), woerter.end(), erstes) != woerter.end();
}

}  // namespace

const std::vector<std::string>& Paketspiegel::FesteServer() {
    static const std::vector<std::string> server{"api.nuget.org", "registry.npmjs.org", "static.crates.io"};
    return server;
}

const Bauschritt& Paketspiegel::LaufzeitenSchritt() {
    static const Bauschritt schritt{.Programm = "dotnet", .Argumente = TexteVon({"--list-runtimes"}), .Ordner = "."};
    return schritt;
}

const Bauschritt& Paketspiegel::CargoSchritt() {
    // Built on the first call; the language makes this initialization safe across threads, and
    // callers share the one object.
    static const Bauschritt schritt{
        .Programm = "sh", .Argumente = TexteVon({"-c", EntpackSkript(StandardWurzel)}), .Ordner = "."};
    return schritt;
}

Bauschritt Paketspiegel::CargoSchrittFuer(std::string_view wurzel) {
    if (wurzel == StandardWurzel) return CargoSchritt();
    // An absolute root keeps every path in the script from reading as an option of a command.
    if (!wurzel.starts_with('/'))
        throw plattform::ArgumentFehler("Die Wurzel des Spiegels muss ein absoluter Pfad sein: " + std::string(wurzel));
    return Bauschritt{.Programm = "sh", .Argumente = TexteVon({"-c", EntpackSkript(wurzel)}), .Ordner = "."};
}

// Both mentions of the source name must agree, and "/cargo" must stay the folder that
// EntpackSkript fills. Only the root is escaped, since the rest is fixed text.
std::string Paketspiegel::CargoEinstellungFuer(std::string_view wurzel) {
    return "[source.crates-io]\n"
           "replace-with = \"steuerhof-spiegel\"\n"
           "\n"
           "[source.steuerhof-spiegel]\n"
           "directory = \"" +
           TomlText(wurzel) +
           "/cargo\"\n"
           "\n"
           "[net]\n"
           "offline = true\n";
}

Paketspiegel::Laufzeitfassungen Paketspiegel::Laufzeiten(std::string_view ausgabe) {
    return {.NetCore = Hoechste(ausgabe, "Microsoft.NETCore.App"),
            .AspNetCore = Hoechste(ausgabe, "Microsoft.AspNetCore.App")};
}

std::vector<Spiegelpaket> Paketspiegel::Laufzeitpakete(std::string_view ziel, bool aot, std::string_view netcore,
                                                       std::optional<std::string_view> aspnetcore) {
    auto r = plattform::Text::Klein(ziel);
    std::vector<Spiegelpaket> pakete;
    pakete.push_back(NugetPaket("Microsoft.NETCore.App.Runtime." + r, netcore, "", ""));
    pakete.push_back(NugetPaket("Microsoft.NETCore.App.Host." + r, netcore, "", ""));
    if (aspnetcore) pakete.push_back(NugetPaket("Microsoft.AspNetCore.App.Runtime." + r, *aspnetcore, "", ""));
    if (aot) {
        pakete.push_back(NugetPaket("Microsoft.DotNet.ILCompiler", netcore, "", ""));
        pakete.push_back(NugetPaket("runtime." + r + ".Microsoft.DotNet.ILCompiler", netcore, "", ""));
        pakete.push_back(NugetPaket("Microsoft.NET.ILLink.Tasks", netcore, "", ""));
    }
    return pakete;
}

std::string Paketspiegel::NpmUmschreiben(std::string_view text, const std::map<std::string, std::string>& adresseZuDatei,
                                         std::string_view wurzel) {
    auto dokument = plattform::Json::Lies(text);
    if (dokument.is_null()) throw plattform::JsonFehler("Leere Sperrdatei.");
    // For the root "/w/spiegel" the prefix is "file:/w/spiegel/npm/", so a mapped file "ab.tgz"
    // ends up as "file:/w/spiegel/npm/ab.tgz".
    Umschreiben(dokument, adresseZuDatei, "file:" + std::string(wurzel) + "/npm/");
    return dokument.dump(2);
}

// Acts only when the build kind and its mirror section come together; otherwise the caller's list
// is returned. npm has no branch here, as its packages are redirected through the rewritten lock
// file.
Liste<Bauschritt> Paketspiegel::MitSpiegel(std::string_view art, const Liste<Bauschritt>& schritte,
                                           const std::set<std::string>& gespiegelt, std::string_view wurzel) {
    if (!schritte) throw plattform::ArgumentFehler("Die Bauschritte fehlen.");
    std::vector<Bauschritt> neu;
    if (art == "dotnet" && gespiegelt.contains("nuget")) {
        for (const auto& s : *schritte) {
            // Only these two subcommands are pointed at the mirror folder; other dotnet steps are
            // copied unchanged and keep their place.
            if (s.Programm == "dotnet" && ErstesArgument(s, {"publish", "pack"}))
                neu.push_back(MitArgumenten(s, {"--source", std::string(wurzel) + "/nuget"}));
            else
                neu.push_back(s);
        }
        return ListeVon(std::move(neu));
    }
    if (art == "cargo" && gespiegelt.contains("crates")) {
        // Must come first: the offline builds after it read the crates from the folder that this
        // step fills.
        neu.push_back(CargoSchrittFuer(wurzel));
        for (const auto& s : *schritte) {
            // With --offline Cargo does not try the network, and with --locked it fails rather
            // than change Cargo.lock, whose packages the mirror was filled from.
            if (s.Programm == "cargo" && ErstesArgument(s, {"build"}))
                neu.push_back(MitArgumenten(s, {"--offline", "--locked"}));
            else
                neu.push_back(s);
        }
        return ListeVon(std::move(neu));
    }
    return schritte;
}

std::string Paketspiegel::Satz(const std::vector<Spiegelpaket>& pakete, std::int64_t bytes) {
    // A vector instead of a map keeps the sources in order of first appearance; the linear search
    // is cheap for so few groups.
    std::vector<std::pair<std::string, std::size_t>> gruppen;
    for (const auto& p : pakete) {
        auto it = std::find_if(gruppen.begin(), gruppen.end(), [&](const auto& g) { return g.first == p.Quelle; });
        if (it == gruppen.end()) gruppen.emplace_back(p.Quelle, 1);
        else ++it->second;
    }
    std::string satz;
    for (const auto& [quelle, anzahl] : gruppen) {
        if (!satz.empty()) satz += ", ";
        satz += std::to_string(anzahl) + " " + quelle;
    }
    char groesse[64];
    // printf rounds an exact half to even; the size rounds half away from zero.
    const double mb = std::round(static_cast<double>(bytes) / 1024.0 / 1024.0 * 10.0) / 10.0;
    // The value already has one decimal, so printf only formats it: 4,718,592 bytes are 4.5 units
    // of 1024 * 1024 and print as "4.5".
    std::snprintf(groesse, sizeof groesse, "%.1f", mb);
    return satz + " (" + groesse + " MB)";
}

}  // namespace orvane::modell
