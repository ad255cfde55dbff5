// The reader of the tool catalogue and the two steps that work on a read catalogue.

#include <algorithm>
#include <exception>
#include <map>

#include "modell/ModellJson.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/ressourcen/Geraetepflege.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"
#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::JsonWert;
using plattform::UngueltigeDaten;

namespace {

using Befehl = std::vector<std::string>;
using Befehlskarte = std::map<std::string, modell::Liste<std::string>>;

// Lower case only and at most 80 characters. "@" and ":" are allowed because plugin names of the
// form name@marktplatz go through the same check.
const plattform::Regex& Namensmuster() {
    static const plattform::Regex muster("^[a-z0-9][a-z0-9._@:-]{0,79}$");
    return muster;
}
// Has no slash in its set, so a program given with a path fails.
const plattform::Regex& Programmmuster() {
    static const plattform::Regex muster("^[A-Za-z0-9_.-]{1,100}$");
    return muster;
}
const plattform::Regex& GithubMuster() {
    static const plattform::Regex muster("^github:[A-Za-z0-9_.-]{1,100}/[A-Za-z0-9_.-]{1,100}$");
    return muster;
}
// One to ten segments with single slashes between them and none at either end. The pattern still
// lets "." and ".." through, which SichererRepoPfad refuses.
const plattform::Regex& RepoPfadMuster() {
    static const plattform::Regex muster("^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+){0,9}$");
    return muster;
}

bool BekanntesSystem(std::string_view name) {
    const auto& systeme = Bauvorschriften::Systeme;
    return std::find(systeme.begin(), systeme.end(), name) != systeme.end();
}

// A text member; any other kind counts as absent.
std::optional<std::string> TextVon(const JsonWert& objekt, std::string_view schluessel) {
    if (!objekt.is_object()) return std::nullopt;
    auto it = objekt.find(schluessel);
    if (it == objekt.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The pointer leads into the given JSON tree, so it is valid only as long as that tree lives
// unchanged. Null stands for a missing member and for one of another kind.
const JsonWert* ObjektVon(const JsonWert& objekt, std::string_view schluessel) {
    if (!objekt.is_object()) return nullptr;
    auto it = objekt.find(schluessel);
    if (it == objekt.end() || !it->is_object()) return nullptr;
    return &*it;
}

// A command as the file gives it: an array of texts whose null elements read as empty text. A
// value that is no array counts as empty; an element of another kind is not converted.
Befehl BefehlAus(const JsonWert& wert, std::string_view ort) {
    Befehl befehl;
    if (!wert.is_array()) return befehl;
    for (const auto& element : wert) {
        if (element.is_null()) befehl.emplace_back();
        else if (element.is_string()) befehl.push_back(element.get<std::string>());
        else json::FalscheArt(element, "eine Zeichenkette", ort);
    }
    return befehl;
}

// Looks at every element, not just the first: a blank argument, or a null that BefehlAus turned
// into empty text, makes the whole command unusable.
bool HatProgramm(const Befehl& befehl) {
    return !befehl.empty() &&
           std::none_of(befehl.begin(), befehl.end(), [](const std::string& t) { return plattform::Text::IstLeer(t); });
}

// Relative "/"-separated path whose segments are neither "." nor ".." (nor empty, by the pattern).
bool SichererRepoPfad(std::string_view pfad) {
    if (!RepoPfadMuster().Passt(pfad)) return false;
    auto teile = plattform::Text::Teile(pfad, '/');
    return std::none_of(teile.begin(), teile.end(), [](auto t) { return t == "." || t == ".." || t.empty(); });
}

// Gives nothing as soon as one of the two members is missing or malformed; WerkzeugAus turns that
// into its error message.
std::optional<WerkzeugBau> BauAus(const JsonWert& bau) {
    auto projekt = TextVon(bau, "projekt");
    auto programm = TextVon(bau, "programm");
    if (!projekt || plattform::Text::Laenge(*projekt) < 7 || !projekt->ends_with(".csproj") ||
        !SichererRepoPfad(*projekt))
        return std::nullopt;
    if (!programm || !Programmmuster().Passt(*programm)) return std::nullopt;
    return WerkzeugBau{.Projekt = *projekt, .Programm = *programm};
}

// Builds one tool entry and throws on the first bad value. Since TextVon treats a member of
// another kind as absent, a "soll" given as a number is ignored, while a text that is no version
// is an error.
WerkzeugEintrag WerkzeugAus(const JsonWert& e) {
    const auto name = TextVon(e, "name").value_or("");
    if (!Werkzeugpflege::GueltigerName(name)) throw UngueltigeDaten("Werkzeug: ungültiger Name '" + name + "'.");

    Befehlskarte abfrage;
    if (const auto* objekt = ObjektVon(e, "abfrage")) {
        for (const auto& [system, wert] : objekt->items()) {
            // Queries are filed under real systems only. The collective name "alle", which Befehle
            // understands, gets no special treatment here.
            if (!BekanntesSystem(system))
                throw UngueltigeDaten("Werkzeug " + name + ": unbekanntes System '" + system + "'.");
            auto befehl = BefehlAus(wert, "abfrage." + system);
            if (!HatProgramm(befehl))
                throw UngueltigeDaten("Werkzeug " + name + ": Abfrage für " + system + " ohne Programm.");
            abfrage.insert_or_assign(system, ListeVon(std::move(befehl)));
        }
    }

    auto soll = TextVon(e, "soll");
    if (soll && !Werkzeugpflege::GueltigeFassung(*soll))
        throw UngueltigeDaten("Werkzeug " + name + ": ungültiges Soll '" + *soll + "'.");

    std::optional<WerkzeugBau> bau;
    if (const auto* objekt = ObjektVon(e, "bau")) {
        bau = BauAus(*objekt);
        // The member was there but unusable, which is an error; a tool without "bau" passes with
        // an empty value.
        if (!bau)
            throw UngueltigeDaten("Werkzeug " + name +
                                  ": bau braucht projekt (…/x.csproj im Repo) und programm (Name ohne Pfad).");
    }

    auto weg = TextVon(e, "weg");
    // Must come after "bau" has been read, because the way "bau" is meaningless without its
    // details.
    if (weg == "bau" && !bau) throw UngueltigeDaten("Werkzeug " + name + ": Weg bau ohne Angabe bau.");

    auto mcp = TextVon(e, "mcp");
    if (mcp && !Werkzeugpflege::GueltigerName(*mcp))
        throw UngueltigeDaten("Werkzeug " + name + ": ungültiger MCP-Name '" + *mcp + "'.");

    return WerkzeugEintrag{.Name = name,
                           .Anzeige = TextVon(e, "anzeige").value_or(name),
                           .Weg = weg,
                           .Bedarf = TextVon(e, "bedarf"),
                           .Abfrage = TabelleVon(std::move(abfrage)),
                           .Soll = soll,
                           .Bau = bau,
                           .Mcp = mcp};
}

PruefEintrag PruefungAus(const JsonWert& e) {
    const auto name = TextVon(e, "name").value_or("");
    if (!Werkzeugpflege::GueltigerName(name)) throw UngueltigeDaten("Prüfung: ungültiger Name '" + name + "'.");
    const auto praefix = "Prüfung " + name;
    auto befehl = Werkzeugpflege::Befehle(e, "befehl", praefix);
    // Befehle returns an empty table when the member is missing, so this is the place where a
    // check without a command fails.
    if (befehl->empty()) throw UngueltigeDaten(praefix + ": kein Befehl.");
    bool imRepo = false;
    if (e.is_object()) {
        auto it = e.find("im_repo");
        // Only a literal true switches this on; the text "true" or the number 1 does not.
        imRepo = it != e.end() && it->is_boolean() && it->get<bool>();
    }
    // A check without a remedy carries a null table and not an empty one, so readers of Beheben
    // have to test for null, as RepoOrdner does.
    auto beheben = Werkzeugpflege::Befehle(e, "beheben", praefix);
    return PruefEintrag{.Name = name,
                        .Anzeige = TextVon(e, "anzeige").value_or(name),
                        .Befehl = std::move(befehl),
                        .ImRepo = imRepo,
                        .NurMit = TextVon(e, "nur_mit"),
                        .Hinweis = TextVon(e, "hinweis"),
                        .Beheben = beheben->empty() ? nullptr : std::move(beheben)};
}

// Cuts the lead-in from a parser message, because Lies puts the message behind its own wording
// that already says the JSON is invalid. Other messages pass unchanged.
std::string OhneVorsatz(std::string_view meldung) {
    constexpr std::string_view vorsatz = "Ungültiges JSON: ";
    if (meldung.starts_with(vorsatz)) meldung.remove_prefix(vorsatz.size());
    return std::string(meldung);
}

}  // namespace

bool Werkzeugpflege::GueltigerName(std::optional<std::string_view> name) {
    return name && Namensmuster().Passt(*name);
}

// Two forms pass: "github:" with owner and repository, or "repo:" with a relative folder, as in
// "repo:tools/plugins".
bool Werkzeugpflege::GueltigeQuelle(std::optional<std::string_view> quelle) {
    if (!quelle) return false;
    if (GithubMuster().Passt(*quelle)) return true;
    // Six characters are "repo:" and at least one more; substr(5) then cuts the prefix off.
    if (plattform::Text::Laenge(*quelle) < 6 || !quelle->starts_with("repo:")) return false;
    return SichererRepoPfad(quelle->substr(5));
}

const std::set<std::string>& Werkzeugpflege::Benutzerwege() {
    static const std::set<std::string> wege{"npm", "pip", "archiv", "arduino-kern"};
    return wege;
}

// Returns a reference, either into the given object or to one shared empty array, so callers can
// loop without a test. The object has to outlive that loop. A missing list and one of the wrong
// kind look the same as an empty one.
const JsonWert& Werkzeugpflege::Liste(const JsonWert& objekt, std::string_view schluessel) {
    static const JsonWert leer = JsonWert::array();
    if (!objekt.is_object()) return leer;
    auto it = objekt.find(schluessel);
    return it != objekt.end() && it->is_array() ? *it : leer;
}

// Reads one command per system; a missing member gives an empty table, while an unknown system or
// a blank command throws.
Tabelle<modell::Liste<std::string>> Werkzeugpflege::Befehle(const JsonWert& objekt, std::string_view schluessel,
                                                            std::string_view praefix) {
    Befehlskarte karte;
    const auto* befehle = ObjektVon(objekt, schluessel);
    if (befehle) {
        const std::string vor(praefix);
        for (const auto& [system, wert] : befehle->items()) {
            if (system != "alle" && !BekanntesSystem(system))
                throw UngueltigeDaten(vor + ": unbekanntes System '" + system + "'.");
            auto befehl = BefehlAus(wert, std::string(schluessel) + "." + system);
            if (!HatProgramm(befehl)) throw UngueltigeDaten(vor + ": Befehl für " + system + " ohne Programm.");
            auto liste = ListeVon(std::move(befehl));
            if (system == "alle") {
                // "alle" fills only the gaps and a system's own command below overwrites. Its own
                // command therefore wins whichever of the two the file lists first.
                for (auto s : Bauvorschriften::Systeme) karte.try_emplace(std::string(s), liste);
            } else {
                karte.insert_or_assign(system, liste);
            }
        }
    }
    return TabelleVon(std::move(karte));
}

// Without a "claude" object there is no target state at all, which differs from an object whose
// three lists are empty.
std::optional<ClaudeSoll> Werkzeugpflege::Claude(const JsonWert& wurzel) {
    const auto* claude = ObjektVon(wurzel, "claude");
    if (!claude) return std::nullopt;

    std::vector<MarktplatzSoll> marktplaetze;
    for (const auto& m : Liste(*claude, "marktplaetze")) {
        auto name = TextVon(m, "name").value_or("");
        if (!GueltigerName(name)) throw UngueltigeDaten("Marktplatz: ungültiger Name '" + name + "'.");
        auto quelle = TextVon(m, "quelle");
        if (!GueltigeQuelle(quelle))
            throw UngueltigeDaten("Marktplatz " + name + ": ungültige Quelle '" + quelle.value_or("") +
                                  "' (github:<besitzer>/<repo> oder repo:<Ordner>).");
        // Checked against the entries read so far, so of two with the same name it is the second
        // that fails.
        if (std::any_of(marktplaetze.begin(), marktplaetze.end(), [&](const auto& x) { return x.Name == name; }))
            throw UngueltigeDaten("Marktplatz '" + name + "' doppelt.");
        marktplaetze.push_back({.Name = name, .Quelle = *quelle});
    }

    std::vector<PluginSoll> plugins;
    for (const auto& p : Liste(*claude, "plugins")) {
        auto name = TextVon(p, "name").value_or("");
        // The name pattern allows "@" but does not count it. Splitting has to give exactly two
        // pieces, so "a" and "a@b@c" are refused.
        if (!GueltigerName(name) || plattform::Text::Teile(name, '@').size() != 2)
            throw UngueltigeDaten("Plugin: ungültiger Name '" + name + "' (name@marktplatz).");
        auto soll = TextVon(p, "soll");
        // A plugin cannot be held at a given version: the member is either absent or "neueste".
        if (soll && *soll != "neueste")
            throw UngueltigeDaten("Plugin " + name + ": soll ist nur „neueste“.");
        if (std::any_of(plugins.begin(), plugins.end(), [&](const auto& x) { return x.Name == name; }))
            throw UngueltigeDaten("Plugin '" + name + "' doppelt.");
        plugins.push_back({.Name = name, .Soll = soll});
    }

    std::vector<std::string> veraltet;
    for (const auto& v : Liste(*claude, "veraltet")) {
        // An element that is no text becomes an empty name, which the next check refuses.
        auto name = v.is_string() ? v.get<std::string>() : std::string();
        if (!GueltigerName(name)) throw UngueltigeDaten("Veraltet: ungültiger Name '" + name + "'.");
        veraltet.push_back(std::move(name));
    }

    return ClaudeSoll{.Marktplaetze = ListeVon(std::move(marktplaetze)),
                      .Plugins = ListeVon(std::move(plugins)),
                      .Veraltet = ListeVon(std::move(veraltet))};
}

// Reads the whole catalogue or throws; a partial catalogue is never returned. Tools are required,
// while checks and the Claude part may be missing.
Werkzeugkatalog Werkzeugpflege::Lies(std::string_view text) {
    JsonWert wurzel;
    try {
        wurzel = plattform::Json::Lies(text);
    } catch (const plattform::JsonFehler& f) {
        // Nesting keeps the parser's exception reachable inside the new one; it works only here,
        // while that exception is being handled.
        std::throw_with_nested(UngueltigeDaten("Werkzeugkatalog: kein gültiges JSON – " + OhneVorsatz(f.Meldung())));
    }
    // Kept as a pointer so that a missing list can be told from an empty one, which is accepted.
    // Liste would return an empty array for both.
    const JsonWert* werkzeuge = nullptr;
    if (wurzel.is_object()) {
        auto it = wurzel.find("werkzeuge");
        if (it != wurzel.end() && it->is_array()) werkzeuge = &*it;
    }
    if (!werkzeuge) throw UngueltigeDaten("Werkzeugkatalog: Feld 'werkzeuge' (Liste) fehlt.");

    std::vector<WerkzeugEintrag> eintraege;
    for (const auto& e : *werkzeuge) {
        auto eintrag = WerkzeugAus(e);
        if (std::any_of(eintraege.begin(), eintraege.end(), [&](const auto& x) { return x.Name == eintrag.Name; }))
            throw UngueltigeDaten("Werkzeug '" + eintrag.Name + "' doppelt.");
        eintraege.push_back(std::move(eintrag));
    }

    std::vector<PruefEintrag> pruefungen;
    for (const auto& e : Liste(wurzel, "pruefungen")) {
        auto pruefung = PruefungAus(e);
        if (std::any_of(pruefungen.begin(), pruefungen.end(), [&](const auto& x) { return x.Name == pruefung.Name; }))
            throw UngueltigeDaten("Prüfung '" + pruefung.Name + "' doppelt.");
        pruefungen.push_back(std::move(pruefung));
    }

    return Werkzeugkatalog{.Werkzeuge = ListeVon(std::move(eintraege)),
                           .Pruefungen = ListeVon(std::move(pruefungen)),
                           .Claude = Claude(wurzel)};
}

// Merges the devices into a copy of the tools and leaves the given catalogue as it was. A device
// whose name is already there is attached to that tool; any other becomes an entry of its own,
// marked NurGeraet.
Werkzeugkatalog Werkzeugpflege::MitGeraeten(const Werkzeugkatalog& katalog,
                                            const std::optional<Geraetekatalog>& geraete, std::string_view system) {
    if (!geraete || !geraete->Eintraege || geraete->Eintraege->empty()) return katalog;
    std::vector<WerkzeugEintrag> werkzeuge;
    if (katalog.Werkzeuge) werkzeuge = *katalog.Werkzeuge;
    const auto& wege = Geraetepflege::Wege();
    for (const auto& geraet : *geraete->Eintraege) {
        // A device with an unusable name or an unknown way is passed over silently, whereas Lies
        // throws for a bad entry.
        if (!GueltigerName(geraet.Name)) continue;
        if (geraet.Weg && !wege.contains(*geraet.Weg)) continue;
        // The search also covers entries added in this loop, so a second device of the same name
        // replaces the first one's data and adds no duplicate.
        auto vorhanden = std::find_if(werkzeuge.begin(), werkzeuge.end(),
                                      [&](const WerkzeugEintrag& w) { return w.Name == geraet.Name; });
        if (vorhanden != werkzeuge.end()) {
            auto neu = *vorhanden;
            neu.Geraet = geraet;
            // The tool's own way has precedence; the device's way only fills a gap.
            if (!neu.Weg) neu.Weg = geraet.Weg;
            *vorhanden = std::move(neu);
            continue;
        }
        Befehlskarte abfrage;
        // The device brings one query without a system, so it is filed under the system passed in.
        if (geraet.Abfrage && !geraet.Abfrage->empty()) abfrage.emplace(std::string(system), geraet.Abfrage);
        // The device catalogue always gives a display name; the name stands in for a missing one.
        const auto& anzeige = geraet.Anzeige.empty() ? geraet.Name : geraet.Anzeige;
        werkzeuge.push_back(WerkzeugEintrag{.Name = geraet.Name,
                                            .Anzeige = std::string(plattform::Text::Anfang(anzeige, 80)),
                                            .Weg = geraet.Weg,
                                            .Abfrage = TabelleVon(std::move(abfrage)),
                                            .Geraet = geraet,
                                            .NurGeraet = true});
    }
    // Starting from a copy carries the checks and the Claude part over unchanged.
    auto ergebnis = katalog;
    ergebnis.Werkzeuge = ListeVon(std::move(werkzeuge));
    return ergebnis;
}

// Collects the folders named in the arguments of checks that run in the repository:
// "tools/lint/run.py" yields "tools/lint". The set makes the result sorted and free of repeats.
// Commands for all systems count, not just those of the current one.
std::vector<std::string> Werkzeugpflege::RepoOrdner(const Werkzeugkatalog& katalog) {
    std::set<std::string> ordner;
    auto nimm = [&](const Tabelle<modell::Liste<std::string>>& befehle) {
        if (!befehle) return;
        for (const auto& [system, befehl] : *befehle) {
            if (!befehl) continue;
            // Starts at 1 because element 0 is the program itself.
            for (std::size_t i = 1; i < befehl->size(); ++i) {
                std::string arg = (*befehl)[i];
                std::replace(arg.begin(), arg.end(), '\\', '/');
                auto letzter = arg.rfind('/');
                // An argument without a slash names no folder, and a slash at position 0 alone
                // belongs to an absolute path.
                if (letzter == std::string::npos || letzter == 0) continue;
                // Options, absolute paths and anything with a colon, such as a URL or a drive
                // letter, are no folders of the repository.
                if (arg.starts_with('-') || arg.starts_with('/') || arg.find(':') != std::string::npos) continue;
                auto teile = plattform::Text::Teile(arg, '/');
                if (std::any_of(teile.begin(), teile.end(), [](auto t) { return t == "." || t == ".."; })) continue;
                ordner.insert(arg.substr(0, letzter));
            }
        }
    };
    if (katalog.Pruefungen) {
        for (const auto& pruefung : *katalog.Pruefungen) {
            if (!pruefung.ImRepo) continue;
            nimm(pruefung.Befehl);
            nimm(pruefung.Beheben);
        }
    }
    return {ordner.begin(), ordner.end()};
}

}  // namespace orvane::modell
