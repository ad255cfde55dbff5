/*
 * Turns a foreign build request into process steps, an output folder and a package name, and
 * refuses requests that break its rules. Lies parses the input and runs Pruefe, which returns the
 * first broken rule as a German message, or nothing if the input is acceptable. Schritte,
 * Ausgabeordner and Paketname derive their results from the same FremdbauEingabe without repeating
 * those checks, so they expect an input that has passed. Schritte only describes processes and
 * starts none. OhneQuelltext stands apart: it works on tool output and removes quoted source
 * lines.
 */
#include "modell/bau/Fremdbau.h"

#include <algorithm>
#include <filesystem>

#include "modell/ModellJson.h"
#include "modell/austausch/Ablageregeln.h"
#include "modell/bau/Fremdauftraege.h"
#include "modell/bau/Signierschluessel.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

bool Enthaelt(const std::vector<std::string>& liste, std::string_view wert) {
    return std::find(liste.begin(), liste.end(), wert) != liste.end();
}

std::string Verbunden(const std::vector<std::string>& liste, std::string_view trenner) {
    std::string aus;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (i > 0) aus += trenner;
        aus += liste[i];
    }
    return aus;
}

// Covers the C0 range, DEL and the C1 range. It needs decoded characters: in UTF-8 the bytes 0x80
// to 0x9F also occur inside ordinary letters, "Ä" being C3 84.
bool IstSteuerzeichen(char32_t z) { return z < 0x20 || (z >= 0x7F && z <= 0x9F); }

bool HatSteuerzeichen(std::string_view text) {
    // There is no increment in the loop header because NaechstesZeichen moves pos past the
    // character it returns.
    for (std::size_t pos = 0; pos < text.size();)
        if (IstSteuerzeichen(Text::NaechstesZeichen(text, pos))) return true;
    return false;
}

bool IstAsciiWortzeichen(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

// The rule-name pattern of the build rules file: ^[a-z0-9][a-z0-9-]{0,62}$.
bool GueltigerRegelname(std::string_view name) {
    // Has to accept the same names as NamenMuster in Bauvorschriften.cpp, since the name refers to
    // a rule read there. The limit of 63 is the first character plus up to 62 more.
    if (name.empty() || name.size() > 63 || name.front() == '-') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

bool IstVorhanden(const std::optional<std::string>& wert) { return wert.has_value(); }

// The path operator drops a when b is absolute; the request's own paths cannot be, because Pruefe
// sends them through Relativ.
std::string Verbinde(std::string_view a, std::string_view b) {
    return (std::filesystem::path(std::string(a)) / std::string(b)).string();
}

}  // namespace

// The order is visible to users, as Pruefe prints the list in its message. A new kind also needs a
// branch in Schritte, which throws for kinds it does not know, "vorschrift" among them.
const std::vector<std::string>& Fremdbau::Arten() {
    static const std::vector<std::string> arten{"dotnet", "cmake", "cargo", "npm", "docker", "vorschrift"};
    return arten;
}

const std::vector<std::string>& Fremdbau::Formen() {
    static const std::vector<std::string> formen{"ordner", "zip", "tar.gz", "dmg", "pkg",
                                                 "msi",    "exe", "nupkg",  "datei", "abbild"};
    return formen;
}

const std::vector<std::string>& Fremdbau::Ziele() {
    static const std::vector<std::string> ziele{"osx-arm64", "osx-x64",   "linux-x64", "linux-arm64",
                                                "win-x64",   "win-arm64", "win-x86"};
    return ziele;
}

const std::vector<std::string>& Fremdbau::Ausgelassen() {
    static const std::vector<std::string> namen{".git", "bin",   "obj",         "node_modules", "target",
                                                ".vs",  ".idea", "__pycache__", ".claude"};
    return namen;
}

const std::vector<std::string>& Fremdbau::Bauschalter() {
    // Stops MSBuild nodes and the shared compiler server from staying alive after the build, where
    // they could keep files of the build folder open.
    static const std::vector<std::string> schalter{"-nodeReuse:false", "-p:UseSharedCompilation=false"};
    return schalter;
}

const std::vector<std::string>& Fremdbau::DockerCacheLeeren() {
    // "-f" skips the confirmation prompt, which nobody could answer in an unattended run; the
    // filter limits the pruning to cached local build contexts.
    static const std::vector<std::string> argumente{"builder", "prune", "-f", "--filter", "type=source.local"};
    return argumente;
}

std::string Fremdbau::Regelname(std::string_view art) { return "fremdbau-" + std::string(art); }

// Reverses Regelname: "fremdbau-npm" gives "npm". The bare prefix leaves an empty rest and
// "fremdbau-make" an unknown one; neither is in Arten, so both give nullopt.
std::optional<std::string> Fremdbau::Art(std::string_view regel) {
    constexpr std::string_view vorsatz = "fremdbau-";
    if (regel.size() <= 8 || regel.substr(0, vorsatz.size()) != vorsatz) return std::nullopt;
    auto rest = regel.substr(vorsatz.size());
    if (!Enthaelt(Arten(), rest)) return std::nullopt;
    return std::string(rest);
}

// "vorschrift" has no program of its own and gives nullopt like an unknown kind.
std::optional<std::string> Fremdbau::Programm(std::string_view art) {
    if (art == "dotnet" || art == "cmake" || art == "cargo" || art == "npm" || art == "docker") return std::string(art);
    return std::nullopt;
}

std::optional<std::string> Fremdbau::System(std::string_view ziel) {
    // Without a hyphen find returns npos and the whole text is taken, so a bare "osx" yields a
    // system as well; whether the target exists is decided by the list in Ziele.
    auto teil = ziel.substr(0, ziel.find('-'));
    if (teil == "osx") return "osx";
    if (teil == "linux") return "linux";
    if (teil == "win") return "windows";
    return std::nullopt;
}

std::optional<std::string> Fremdbau::Architektur(std::string_view ziel) {
    auto teile = Text::Teile(ziel, '-');
    if (teile.size() != 2) return std::nullopt;
    if (teile[1] == "arm64") return "Arm64";
    if (teile[1] == "x64") return "X64";
    if (teile[1] == "x86") return "X86";
    return std::nullopt;
}

// Blank, unreadable and refused inputs all give nullopt. A caller that wants to show the reason
// has to parse the input and call Pruefe itself.
std::optional<FremdbauEingabe> Fremdbau::Lies(std::string_view art, std::optional<std::string_view> text) {
    if (!text || Text::IstLeer(*text)) return std::nullopt;
    FremdbauEingabe e;
    try {
        e = ModellJson::Lies<FremdbauEingabe>(*text);
    } catch (const std::exception&) {
        // Unreadable and invalid inputs are one failure for the caller.
        return std::nullopt;
    }
    if (Pruefe(art, e)) return std::nullopt;
    return e;
}

// No value means accepted, a text is the reason for refusal. The first broken rule wins, and the
// order matters: kind, target and form are checked against their lists first, so the later
// combination rules deal only with known values.
std::optional<std::string> Fremdbau::Pruefe(std::string_view art, const FremdbauEingabe& e) {
    // Empty for an unknown target, but it is read only after the check against Ziele, when it can
    // be only "osx", "linux" or "windows".
    auto system = System(e.Ziel).value_or("");
    const auto& form = e.Form;
    // An absent SchluesselArt compares unequal, so this is false when no key came along.
    bool pkcs12 = e.SchluesselArt == "pkcs12";

    if (!Enthaelt(Arten(), art))
        return "Unbekannte Art " + std::string(art) + " (bekannt: " + Verbunden(Arten(), ", ") + ").";
    if (!Enthaelt(Ziele(), e.Ziel)) return "Ziel " + e.Ziel + " unbekannt (bekannt: " + Verbunden(Ziele(), ", ") + ").";
    if (!Enthaelt(Formen(), form)) return "Form " + form + " unbekannt (bekannt: " + Verbunden(Formen(), ", ") + ").";
    // The name becomes the start of the package file name in Paketname, so separators must not
    // occur in it.
    if (!Wort(e.Name, 100)) return "Name: Buchstaben, Ziffern, . _ -, nicht mit - oder . am Anfang.";
    if (!Ablageregeln::GueltigerSchluessel(e.Quelle) || e.Quelle.size() < 9 || e.Quelle.rfind("fremdbau-", 0) != 0)
        return "Ungültiger Schlüssel der Quelle.";
    if (Text::IstLeer(e.QuelleRechner) || Text::Laenge(e.QuelleRechner) > 100 || HatSteuerzeichen(e.QuelleRechner))
        return "Rechner der Quelle fehlt.";
    if (!Ablageregeln::GueltigeSha(e.QuelleSha256)) return "SHA-256 der Quelle fehlt oder ist ungültig.";
    constexpr std::int64_t gib = 1073741824;
    // The limit is inclusive: exactly 1073741824 bytes pass, one more is refused.
    if (e.QuelleGroesse < 1 || e.QuelleGroesse > gib)
        return "Die Quelle ist leer oder grösser als " + Ablageregeln::Groesse(gib) + ".";
    if (!Wort(e.Konfiguration, 40)) return "Konfiguration: Buchstaben, Ziffern, _ -.";
    // Pairs each path with the name shown in the message; pointers avoid copying the optional
    // values. An absent path is fine, a present one must pass Relativ.
    const std::pair<const char*, const std::optional<std::string>*> pfade[] = {
        {"projekt", &e.Projekt}, {"ausgabe", &e.Ausgabe}, {"datei", &e.Datei}};
    for (const auto& [name, wert] : pfade)
        if (*wert && !Relativ(**wert))
            return std::string(name) + ": Pfad relativ zum Quellordner, ohne .. und ohne - am Anfang.";
    if (e.Programm && !Wort(*e.Programm, 100))
        return "programm: Name bei der Zertifikatsstelle (Buchstaben, Ziffern, . _ -).";
    if (e.ZeitlimitMinuten < 1 || e.ZeitlimitMinuten > 600) return "Zeitlimit 1 bis 600 Minuten.";
    // The rule name is mandatory for this kind and forbidden for the others, so a stray one is
    // reported instead of ignored.
    if (art == "vorschrift") {
        if (!e.Vorschrift || !GueltigerRegelname(*e.Vorschrift))
            return "Die Art vorschrift braucht den Namen einer Vorschrift aus steuerhof-vorschriften.json der Quelle.";
    } else if (e.Vorschrift) {
        return "vorschrift gibt es nur bei der Art vorschrift.";
    }
    if ((form == "dmg" || form == "pkg") && system != "osx") return form + " gibt es nur für macOS-Ziele (osx-…).";
    if ((form == "msi" || form == "exe") && system != "windows")
        return form + " gibt es nur für Windows-Ziele (win-…).";
    // Comparing the two truth values refuses both mismatches: "abbild" with cmake and "zip" with
    // docker.
    if ((form == "abbild") != (art == "docker")) return "Ein abbild (Docker) gibt es genau mit der Art docker.";
    if (art == "docker" && system != "linux") return "Docker-Abbilder nur für linux-…-Ziele.";
    if (form == "nupkg" && art != "dotnet") return "nupkg gibt es nur mit der Art dotnet.";

    if (e.Extern) {
        if (e.Programm) return "Fremde Aufträge werden nie mit unseren Schlüsseln signiert.";
        // Signing and a key must come together: signing without a key is refused, and so is a key
        // without signing.
        if (e.Signieren != IstVorhanden(e.Schluessel))
            return "Fremde Aufträge signiert nur der eigene Schlüssel des PCs (oder gar keiner).";
        if (e.Schluessel && (!pkcs12 || system != "osx"))
            return "Ein fremder PC gibt nur einen PKCS#12-Schlüssel (Developer ID) für macOS-Ziele mit.";
        if (art == "vorschrift") return "Die Art vorschrift gibt es für fremde Aufträge nicht.";
        // Narrower than Formen: "ordner", "msi" and "exe" have passed the general check but end
        // here.
        if (!Fremdauftraege::IstForm(form))
            return "Form " + form + " gibt es für fremde Aufträge nicht (nur " +
                   Verbunden(Fremdauftraege::Formen(), ", ") + ").";
    }

    // A single key field is enough to enter this block, so a half-described key is refused. A
    // SchluesselGroesse of 5 with no Schluessel, for example, fails at the first test.
    if (e.Schluessel || e.SchluesselArt || e.SchluesselSha256 || e.SchluesselGroesse != 0) {
        if (!e.Schluessel || !Ablageregeln::GueltigerSchluessel(*e.Schluessel) || e.Schluessel->size() < 9 ||
            e.Schluessel->rfind("fremdbau-", 0) != 0 || *e.Schluessel == e.Quelle)
            return "Ungültiger Ablage-Schlüssel des Signierschlüssels (er reist getrennt von der Quelle).";
        if (!e.SchluesselArt || !Enthaelt(Signierschluessel::Arten(), *e.SchluesselArt))
            return "Art des Signierschlüssels: " + Verbunden(Signierschluessel::Arten(), " oder ") + ".";
        if (!Ablageregeln::GueltigeSha(e.SchluesselSha256)) return "SHA-256 des Signierschlüssels fehlt oder ist ungültig.";
        constexpr std::int64_t mib = 1048576;
        if (e.SchluesselGroesse < 1 || e.SchluesselGroesse > mib)
            return "Der Signierschlüssel ist leer oder grösser als " + Ablageregeln::Groesse(mib) + ".";
        if (!e.Signieren) return "Ein eigener Signierschlüssel nur mit signieren=ja.";
        if (pkcs12 && system == "linux" && form != "nupkg")
            return "PKCS#12 signiert auf Linux nur NuGet-Pakete (form=nupkg); für Linux-Pakete einen GPG-Schlüssel "
                   "mitgeben.";
    }

    if (e.FremderCode) {
        if (e.Programm)
            return "Fremder Code wird nie mit unseren Schlüsseln signiert: nur mit eigenem Schlüssel oder "
                   "signieren=nein (ohne programm).";
        // On Windows the only other way to sign is through the certificate authority, so foreign
        // code needs its own PKCS#12 key there.
        if (e.Signieren && system == "windows" && !pkcs12)
            return "Fremder Code wird nie mit unseren Schlüsseln signiert: nur mit eigenem Schlüssel (.pfx) oder "
                   "signieren=nein.";
        // Outside Docker, foreign code passes only when Extern is set as well, and then the
        // stricter rules for external orders above have already applied.
        if (art != "docker" && !e.Extern)
            return "Fremder Code baut nur abgeschottet im Container (art=docker): auf dem Rechner selbst liefe er mit "
                   "den Rechten des Helfers.";
    }

    // Catches what the earlier rules leave open: win-x64 with signing on, but neither a program
    // name nor a PKCS#12 key.
    if (e.Signieren && system == "windows" && !e.Programm && !pkcs12)
        return "Windows signiert über die Zertifikatsstelle: programm=<Name, für den der bauende Rechner freigegeben "
               "ist> angeben, einen eigenen Schlüssel (.pfx) mitgeben (schluessel=…) oder signieren=nein.";
    return std::nullopt;
}

// The steps must run in list order, since later ones use files or images made by earlier ones. The
// parameter abbild matters only for docker and sauber only for npm; bau is used by cmake and
// cargo.
Liste<Bauschritt> Fremdbau::Schritte(std::string_view art, const FremdbauEingabe& e, std::string_view ausgabe,
                                     std::string_view bau, std::string_view abbild, bool sauber) {
    const auto& k = e.Konfiguration;
    // cmake, npm and docker need a folder here and fall back to the source folder. dotnet and
    // cargo use e.Projekt directly and leave the argument out when it is absent, so the tool looks
    // in its working folder.
    std::string projektOrdner = e.Projekt.value_or(".");
    auto schritt = [](std::string programm, std::vector<std::string> argumente, std::string ordner) {
        return Bauschritt{.Programm = std::move(programm), .Argumente = ListeVon(std::move(argumente)),
                          .Ordner = std::move(ordner)};
    };
    std::vector<Bauschritt> schritte;
    if (art == "dotnet") {
        std::vector<std::string> a;
        if (e.Form == "nupkg") {
            a = {"pack"};
            if (e.Projekt) a.push_back(*e.Projekt);
            a.insert(a.end(), {"-c", k, "-o", std::string(ausgabe)});
        } else {
            a = {"publish"};
            if (e.Projekt) a.push_back(*e.Projekt);
            a.insert(a.end(), {"-c", k, "-r", e.Ziel, "-o", std::string(ausgabe), "--self-contained", "true"});
            // Aot takes precedence: with both flags set only PublishAot is passed, as native
            // compilation already yields a single executable.
            if (e.Aot) a.push_back("-p:PublishAot=true");
            else if (e.Einzeldatei) a.push_back("-p:PublishSingleFile=true");
        }
        a.insert(a.end(), Bauschalter().begin(), Bauschalter().end());
        schritte.push_back(schritt("dotnet", std::move(a), "."));
    } else if (art == "cmake") {
        // The configuration is given twice on purpose: single-configuration generators such as
        // Ninja read CMAKE_BUILD_TYPE, multi-configuration ones such as Visual Studio read
        // "--config" in the steps below.
        schritte.push_back(schritt("cmake", {"-S", projektOrdner, "-B", std::string(bau), "-DCMAKE_BUILD_TYPE=" + k}, "."));
        schritte.push_back(schritt("cmake", {"--build", std::string(bau), "--config", k, "--parallel"}, "."));
        schritte.push_back(
            schritt("cmake", {"--install", std::string(bau), "--config", k, "--prefix", std::string(ausgabe)}, "."));
    } else if (art == "cargo") {
        std::vector<std::string> a{"build"};
        // Only the exact text "Debug" gives a debug build. Ausgabeordner makes the same comparison
        // to find the result, so the two must change together.
        if (k != "Debug") a.push_back("--release");
        a.insert(a.end(), {"--target-dir", std::string(bau)});
        if (e.Projekt) a.insert(a.end(), {"--manifest-path", *e.Projekt});
        schritte.push_back(schritt("cargo", std::move(a), "."));
    } else if (art == "npm") {
        // "ci" installs exactly what the lock file says and fails without one, while "install" may
        // resolve versions anew. Install scripts of packages are switched off in both cases; the
        // project's own build script still runs in the next step.
        schritte.push_back(schritt("npm", {sauber ? "ci" : "install", "--ignore-scripts"}, projektOrdner));
        schritte.push_back(schritt("npm", {"run", "build"}, projektOrdner));
    } else if (art == "docker") {
        auto strich = e.Ziel.find('-');
        std::string plattform = "linux/" + (strich == std::string::npos ? std::string() : e.Ziel.substr(strich + 1));
        schritte.push_back(schritt(
            "docker", {"build", "--no-cache", "--platform", plattform, "-t", std::string(abbild), "."}, projektOrdner));
        // Finds the image by the tag that the build step gave it. Pruefe ties docker to the form
        // "abbild", for which Paketname always has a name, so the empty fallback is not reached
        // with a checked input.
        schritte.push_back(schritt(
            "docker", {"save", "-o", Verbinde(ausgabe, Paketname(e).value_or("")), std::string(abbild)}, "."));
    } else {
        // "vorschrift" ends here too, so callers have to handle that kind before asking for steps.
        throw plattform::ArgumentFehler("Art " + std::string(art) + " hat keine festen Schritte.");
    }
    return ListeVon(std::move(schritte));
}

// Takes the same tag that was passed to Schritte.
std::vector<std::string> Fremdbau::DockerAufraeumen(std::string_view abbild) {
    return {"image", "rm", "-f", std::string(abbild)};
}

std::string Fremdbau::OhneQuelltext(std::string_view text) {
    std::string behalten;
    std::size_t weggelassen = 0;
    bool erste = true;
    std::size_t anfang = 0;
    // The bound includes text.size() so that a closing line break survives: "a\n" splits into "a"
    // and an empty last piece and is joined to "a\n" again.
    while (anfang <= text.size()) {
        auto ende = text.find('\n', anfang);
        if (ende == std::string_view::npos) ende = text.size();
        auto zeile = text.substr(anfang, ende - anfang);
        anfang = ende + 1;

        // Compilers quote source as "  12 | int x;" with marker lines below it. After blanks,
        // digits and blanks again, a bar marks such a line, and so does a leading "^" or "~". "12
        // errors" leaves "errors" and is kept.
        auto t = Text::AnfangGetrimmt(zeile);
        std::size_t i = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        auto rest = Text::AnfangGetrimmt(t.substr(i));
        bool quelltext = (!rest.empty() && rest.front() == '|') || (!t.empty() && (t.front() == '^' || t.front() == '~'));
        if (quelltext) {
            ++weggelassen;
            continue;
        }
        // A separate flag is needed because the first kept line may be empty; testing
        // behalten.empty() would then lose its line break.
        if (!erste) behalten.push_back('\n');
        erste = false;
        behalten += zeile;
    }
    // With nothing dropped the text goes back unchanged and without the closing note.
    if (weggelassen == 0) return std::string(text);
    return behalten + "\n[Fremdbau] " + std::to_string(weggelassen) + " Quelltextzeilen der Compiler-Ausgabe weggelassen.";
}

// An explicit Ausgabe wins over every convention and is relative to the source. dotnet and cmake
// fall through to aus, the folder that Schritte hands them as their output.
std::string Fremdbau::Ausgabeordner(std::string_view art, const FremdbauEingabe& e, std::string_view quelle,
                                    std::string_view aus, std::string_view bau) {
    if (e.Ausgabe) return Verbinde(quelle, *e.Ausgabe);
    // cargo names the folder after the profile: "Debug" leads to "debug" below bau, any other
    // configuration to "release".
    if (art == "cargo") return Verbinde(bau, e.Konfiguration == "Debug" ? "debug" : "release");
    // Schritte passes npm no output folder, so the result is expected in "dist" beside the
    // project: Projekt "web" gives web/dist below the source.
    if (art == "npm") return Verbinde(Verbinde(quelle, e.Projekt.value_or(".")), "dist");
    return std::string(aus);
}

// Name "app", Ziel "linux-x64" and Form "tar.gz" give "app-linux-x64.tar.gz". Forms without a
// composed name, such as "ordner", "msi" or "nupkg", give nullopt.
std::optional<std::string> Fremdbau::Paketname(const FremdbauEingabe& e) {
    std::string endung;
    if (e.Form == "zip") endung = ".zip";
    else if (e.Form == "tar.gz") endung = ".tar.gz";
    else if (e.Form == "dmg") endung = ".dmg";
    else if (e.Form == "pkg") endung = ".pkg";
    else if (e.Form == "abbild") endung = ".tar";
    else return std::nullopt;
    return e.Name + "-" + e.Ziel + endung;
}

bool Fremdbau::Wort(std::optional<std::string_view> text, std::size_t hoechstens) {
    // Only ASCII passes, so bytes and characters agree.
    if (!text || text->empty() || text->size() > hoechstens) return false;
    // A leading hyphen could be read as an option on a command line; barring the leading dot also
    // rules out "." and "..".
    if (text->front() == '-' || text->front() == '.') return false;
    return std::all_of(text->begin(), text->end(), IstAsciiWortzeichen);
}

// Stricter than Bauvorschriften::Relativ: it also limits the length to 300 characters and refuses
// control characters and a leading hyphen, since Schritte passes Projekt to the tools as an
// argument of its own.
bool Fremdbau::Relativ(std::optional<std::string_view> pfad) {
    if (!pfad) return false;
    auto laenge = Text::Laenge(*pfad);
    if (laenge < 1 || laenge > 300 || HatSteuerzeichen(*pfad)) return false;
    if (pfad->find(':') != std::string_view::npos) return false;
    char erstes = pfad->front();
    // "/" and "\" at the start also cover the absolute paths of every system.
    if (erstes == '-' || erstes == '/' || erstes == '\\') return false;
    std::size_t anfang = 0;
    // Compares whole pieces between either separator, including the last one: "src/../x" and
    // "src\.." are refused, "src/..cache" passes.
    while (anfang <= pfad->size()) {
        auto ende = pfad->find_first_of("/\\", anfang);
        if (ende == std::string_view::npos) ende = pfad->size();
        if (pfad->substr(anfang, ende - anfang) == "..") return false;
        anfang = ende + 1;
    }
    return true;
}

}  // namespace orvane::modell
