/*
 * Parses a repository's build rules from JSON and checks the git states, result names and target
 * paths that builds work with. Lies walks the "vorschriften" array and hands each element to Eine,
 * which reads the members through small typed readers and throws UngueltigeDaten at the first one
 * it refuses, so a caller gets all rules or none. The Gueltiger… checks answer with a bool
 * instead, and Zielpfad runs GueltigerErgebnisname before it joins any path. Apart from the
 * compiled patterns nothing is kept between calls.
 */
#include "modell/bau/Bauvorschriften.h"

#include <algorithm>
#include <exception>

#include "plattform/Fehler.h"
#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::JsonWert;
using plattform::Text;
using plattform::UngueltigeDaten;

namespace {

// Whole-text matches with the one-second limit; a match that runs out of time, or any other
// failure of the engine, counts as no match.
bool PasstGanz(const plattform::Regex& muster, std::string_view text) {
    try {
        return muster.PasstGanz(text);
    } catch (const plattform::Fehler&) {
        return false;
    }
}

const plattform::Regex& NamenMuster() {
    // One to 63 characters without a leading hyphen: "a" and "fassung-x" pass, "-a" and "A" do
    // not. The pattern is compiled once, on the first call.
    static const plattform::Regex muster("[a-z0-9][a-z0-9-]{0,62}");
    return muster;
}

bool GueltigerName(std::string_view name) {
    return PasstGanz(NamenMuster(), name);
}

// Points into objekt, so the result is usable only while that value lives unchanged; null means
// the member is missing.
const JsonWert* Mitglied(const JsonWert& objekt, std::string_view name) {
    auto it = objekt.find(name);
    return it == objekt.end() ? nullptr : &*it;
}

// A member that is a JSON string; any other kind counts as missing.
std::optional<std::string> Zeichenkette(const JsonWert& objekt, std::string_view name) {
    const auto* wert = Mitglied(objekt, name);
    if (!wert || !wert->is_string()) return std::nullopt;
    return wert->get<std::string>();
}

// The text "true", the number 1 and a missing member all read as false; none of them is refused.
bool WahrLiteral(const JsonWert& objekt, std::string_view name) {
    const auto* wert = Mitglied(objekt, name);
    return wert && wert->is_boolean() && wert->get<bool>();
}

// Only a number written as an integer counts; nlohmann keeps "30.0" and "3e1" as floating point.
std::int32_t Zeitlimit(const JsonWert& objekt) {
    const auto* wert = Mitglied(objekt, "zeitlimit_minuten");
    if (!wert) return 0;
    // The range is tested before the narrowing cast, because 4294967326 would otherwise wrap to a
    // valid 30. A written 0 passes through as 0, the same value that stands for missing or
    // unusable, and Eine refuses it.
    if (wert->is_number_unsigned()) {
        auto zahl = wert->get<std::uint64_t>();
        return zahl <= 600 ? static_cast<std::int32_t>(zahl) : 0;
    }
    if (wert->is_number_integer()) {
        auto zahl = wert->get<std::int64_t>();
        return zahl >= 1 && zahl <= 600 ? static_cast<std::int32_t>(zahl) : 0;
    }
    return 0;
}

// A piece of a result name that names a repository's git folder on any of the file systems the
// programs run on (letter case ignored, trailing dots dropped as Windows does).
bool IstGitOrdner(std::string_view stueck) {
    while (!stueck.empty() && stueck.back() == '.') stueck.remove_suffix(1);
    return Text::GleichOhneFall(stueck, ".git");
}

}  // namespace

// Fixed at compile time; every platform other than Windows and Apple's counts as "linux".
std::string_view Bauvorschriften::EigenesSystem() {
#if defined(_WIN32)
    return "windows";
#elif defined(__APPLE__)
    return "osx";
#else
    return "linux";
#endif
}

std::vector<Bauvorschrift> Bauvorschriften::Lies(std::string_view text) {
    JsonWert dokument;
    try {
        dokument = plattform::Json::Lies(text);
    } catch (const plattform::JsonFehler& f) {
        // Nesting keeps the parser's own exception reachable while callers need to catch only
        // UngueltigeDaten.
        std::throw_with_nested(UngueltigeDaten(std::string("Vorschriften: kein gültiges JSON – ") + f.what()));
    }
    // Any top-level value other than an object has no member list either.
    const JsonWert* liste = dokument.is_object() ? Mitglied(dokument, "vorschriften") : nullptr;
    if (!liste || !liste->is_array()) throw UngueltigeDaten("Vorschriften: Feld 'vorschriften' (Liste) fehlt.");

    std::vector<Bauvorschrift> vorschriften;
    for (const auto& element : *liste) {
        auto vorschrift = Eine(element);
        // Runs after Eine, so a repeated rule that is also malformed reports its own defect first.
        // Names are lower-case by then, which makes the exact comparison sufficient.
        bool doppelt = std::any_of(vorschriften.begin(), vorschriften.end(),
                                   [&](const Bauvorschrift& v) { return v.Name == vorschrift.Name; });
        if (doppelt) throw UngueltigeDaten("Vorschrift '" + vorschrift.Name + "' doppelt.");
        vorschriften.push_back(std::move(vorschrift));
    }
    return vorschriften;
}

Bauvorschrift Bauvorschriften::Eine(const JsonWert& objekt) {
    if (!objekt.is_object()) throw UngueltigeDaten("Vorschrift ist kein Objekt.");
    auto name = Zeichenkette(objekt, "name");
    if (!name) throw UngueltigeDaten("Vorschrift ohne Name.");
    // Dereferences name, so it may be called only once the name is known to exist.
    auto abgelehnt = [&](std::string_view grund) {
        return UngueltigeDaten("Vorschrift '" + *name + "'" + std::string(grund));
    };

    if (!GueltigerName(*name)) throw abgelehnt(": Name nur aus a-z, 0-9 und '-'.");

    auto system = Zeichenkette(objekt, "system");
    if (!system || std::find(Systeme.begin(), Systeme.end(), *system) == Systeme.end())
        throw abgelehnt(": system muss osx, linux oder windows sein.");

    // A value that is not a string counts as missing, so "ordner": 5 falls back to "."; "art"
    // below falls back to "bauen" in the same way.
    auto ordner = Zeichenkette(objekt, "ordner").value_or(".");
    if (!Relativ(ordner)) throw abgelehnt(": ordner muss relativ zum Repo sein.");

    // Liste gives an empty vector for a missing member too, so one test covers both cases. Only
    // the program is checked for content; later arguments may be empty strings.
    auto befehl = Liste(objekt, "befehl");
    if (befehl.empty() || Text::IstLeer(befehl.front())) throw abgelehnt(": befehl ist leer.");

    auto ergebnisse = Liste(objekt, "ergebnisse");
    if (ergebnisse.empty() ||
        !std::all_of(ergebnisse.begin(), ergebnisse.end(), [](const std::string& e) { return Relativ(e); }))
        throw abgelehnt(": ergebnisse fehlen oder sind nicht relativ.");

    auto zeitlimit = Zeitlimit(objekt);
    if (zeitlimit < 1) throw abgelehnt(": zeitlimit_minuten muss 1 bis 600 sein.");

    // Stays without a value when missing, which tells Zielpfad to keep the relative result name.
    auto ziel = Zeichenkette(objekt, "ziel");
    if (ziel && !Relativ(*ziel)) throw abgelehnt(": ziel muss relativ zum Repo sein.");

    auto art = Zeichenkette(objekt, "art").value_or("bauen");
    if (art != "bauen" && art != "pruefen") throw abgelehnt(": art muss bauen oder pruefen sein.");

    bool anzeige = WahrLiteral(objekt, "anzeige");

    // Eine sees one rule at a time, so it can test only the form of the names and that the rule
    // does not name itself.
    auto freigabeWie = Liste(objekt, "freigabe_wie");
    for (const auto& andere : freigabeWie)
        if (!GueltigerName(andere) || andere == *name) throw abgelehnt(": freigabe_wie nennt nur andere Vorschriften.");

    bool fassung = WahrLiteral(objekt, "fassung");
    if (fassung && (art != "bauen" || name->rfind("fassung-", 0) != 0))
        throw abgelehnt(": fassung nur bei art bauen und einem Namen fassung-<produkt>.");

    // Designated initialisers must follow the declaration order of Bauvorschrift; reordering its
    // fields means reordering these lines.
    return Bauvorschrift{
        .Name = *name,
        .System = *system,
        .Ordner = std::move(ordner),
        .Befehl = ListeVon(std::move(befehl)),
        .Ergebnisse = ListeVon(std::move(ergebnisse)),
        .ZeitlimitMinuten = zeitlimit,
        .Ziel = std::move(ziel),
        .Art = std::move(art),
        .Anzeige = anzeige,
        .FreigabeWie = freigabeWie.empty() ? nullptr : ListeVon(std::move(freigabeWie)),
        .Fassung = fassung,
    };
}

// A missing member or one that is no array gives an empty vector, and the caller decides whether
// that is an error. A single element that is no string throws instead of being skipped.
std::vector<std::string> Bauvorschriften::Liste(const JsonWert& objekt, std::string_view member) {
    std::vector<std::string> texte;
    const auto* wert = Mitglied(objekt, member);
    if (!wert || !wert->is_array()) return texte;
    for (const auto& element : *wert) {
        if (!element.is_string()) throw UngueltigeDaten(std::string(member) + ": nur Texte.");
        texte.push_back(element.get<std::string>());
    }
    return texte;
}

// Judges the text alone and never looks at the disk. Both separators count on every system, so a
// rules file gets the same verdict everywhere.
bool Bauvorschriften::Relativ(std::string_view pfad) {
    if (pfad.empty()) return false;
#if defined(_WIN32)
    bool laufwerk = pfad.size() >= 2 && pfad[1] == ':' &&
                    ((pfad[0] >= 'A' && pfad[0] <= 'Z') || (pfad[0] >= 'a' && pfad[0] <= 'z'));
    if (laufwerk) return false;
#endif
    if (pfad.find(':') != std::string_view::npos) return false;
    if (pfad.front() == '/' || pfad.front() == '\\') return false;
    std::size_t anfang = 0;
    // The loop runs one past the last character so that the end closes the final piece: "a/.." is
    // compared as "a" at i = 1 and as ".." at i = 4. Whole pieces are compared, so "a/..b" passes.
    for (std::size_t i = 0; i <= pfad.size(); ++i) {
        if (i < pfad.size() && pfad[i] != '/' && pfad[i] != '\\') continue;
        if (pfad.substr(anfang, i - anfang) == "..") return false;
        anfang = i + 1;
    }
    return true;
}

bool Bauvorschriften::GueltigerStand(const std::optional<std::string>& text) {
    // The first lookahead bars a leading hyphen, which git would read as an option, the second
    // bars "..", which git reads as a range: "feature/x-1" passes, "-f" and "a..b" do not.
    static const plattform::Regex muster("(?!-)(?!.*\\.\\.)[A-Za-z0-9._/-]{1,200}");
    return text && PasstGanz(muster, *text);
}

bool Bauvorschriften::GueltigerDateiname(const std::optional<std::string>& text) {
    static const plattform::Regex muster("[A-Za-z0-9._-]{1,200}");
    // Both dot names consist of permitted characters, so the pattern alone would accept them.
    if (!text || text->empty() || *text == "." || *text == "..") return false;
    return PasstGanz(muster, *text);
}

bool Bauvorschriften::GueltigerErgebnisname(const std::optional<std::string>& text) {
    if (!text || text->empty() || Text::Laenge(*text) > 400) return false;
    auto stuecke = Text::Teile(*text, '/');
    if (stuecke.size() > 32) return false;
    // Backslash and colon are outside the file-name characters and ".." is refused per piece, so a
    // valid name can only lead downwards.
    return std::all_of(stuecke.begin(), stuecke.end(), [](std::string_view stueck) {
        return GueltigerDateiname(std::string(stueck)) && !IstGitOrdner(stueck);
    });
}

std::filesystem::path Bauvorschriften::Zielpfad(const std::filesystem::path& repo,
                                                const std::optional<std::string>& ziel, const std::string& name) {
    if (!GueltigerErgebnisname(name)) throw UngueltigeDaten("Ungültiger Ergebnisname '" + name + "'.");
    if (repo.empty()) throw plattform::ArgumentFehler("Zielpfad braucht den Ordner des Repos.");
    // Works on the text only, so the folders need not exist; a relative repo is resolved against
    // the current directory.
    auto wurzel = std::filesystem::absolute(repo).lexically_normal();
    // "/srv/repo/" normalises to a path with an empty last element, which parent_path removes. A
    // bare root such as "/" has no relative part and stays as it is.
    if (!wurzel.has_filename() && wurzel.has_relative_path()) wurzel = wurzel.parent_path();

    std::filesystem::path pfad;
    if (ziel) {
        auto letzter = name.rfind('/');
        // With ziel "aus", the name "build/app.zip" lands at aus/app.zip; without ziel it keeps
        // its "build" folder.
        pfad = wurzel / *ziel / (letzter == std::string::npos ? name : name.substr(letzter + 1));
    } else {
        pfad = wurzel / name;
    }
    // Has to precede the prefix test: unresolved, "/srv/repo/../x" would still begin with
    // "/srv/repo/".
    pfad = std::filesystem::absolute(pfad).lexically_normal();

    auto praefix = wurzel.native();
    // The closing separator keeps a neighbour such as "/srv/repo2/a" from counting as inside
    // "/srv/repo".
    if (praefix.empty() || praefix.back() != std::filesystem::path::preferred_separator)
        praefix += std::filesystem::path::preferred_separator;
    if (pfad.native().rfind(praefix, 0) != 0) throw UngueltigeDaten(name + " läge ausserhalb des Repos.");
    // The result name cannot name the git folder; a target folder from the rules file could.
    for (const auto& stueck : pfad.lexically_relative(wurzel))
        if (IstGitOrdner(stueck.native())) throw UngueltigeDaten(name + " läge im .git-Ordner des Repos.");
    return pfad;
}

}  // namespace orvane::modell
