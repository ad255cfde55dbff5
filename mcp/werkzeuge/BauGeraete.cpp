// The developer-tool tools of the build class: what every computer reported about its tools and
// its check, tool orders for the target's tool care, and the service's version catalogue.

#include <algorithm>
#include <cstdio>

#include "mcp/werkzeuge/BauWerkzeuge.h"
#include "modell/ModellJson.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;
using plattform::Text;

namespace {

// Stands in for the address of a removal request that names none (reserved top-level domain).
constexpr std::string_view Platzhalteradresse = "https://quelle.invalid/";

// Turns an absent argument into an empty string, so callers can join and compare without asking
// first whether a value was given.
std::string Getrimmt(const std::optional<std::string>& text) {
    return text ? std::string(Text::Getrimmt(*text)) : std::string();
}

// Keeps absent and blank apart: an absent argument stays absent, while "  " becomes a present but
// empty string. Code that tests only for presence therefore sees a blank as given; NichtLeer is
// the variant that drops it.
std::optional<std::string> GetrimmtOderNichts(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string(Text::Getrimmt(*text));
}

// Treats a blank like a missing value: " a " gives "a", while "  " and an absent argument both
// give none. Optional catalogue fields go through here so that an empty string is not sent as a
// pattern or address.
std::optional<std::string> NichtLeer(const std::optional<std::string>& text) {
    auto wert = GetrimmtOderNichts(text);
    if (wert && wert->empty()) return std::nullopt;
    return wert;
}

// The separator goes between parts only. An empty list gives an empty string, so callers that want
// a word for "nothing" test the list themselves before joining.
std::string Verbunden(const std::vector<std::string>& teile, std::string_view trenner) {
    std::string aus;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0) aus += trenner;
        aus += teile[i];
    }
    return aus;
}

// The switch runs on the number, so a state without a case of its own, such as 2 or a value the
// enum does not name, ends at the dash instead of failing.
std::string Zustandswort(modell::WerkzeugZustand zustand) {
    switch (static_cast<int>(zustand)) {
        case 0: return "ok";
        case 1: return "FEHLT";
        case 3: return "Fehler";
        case 4: return "VERALTET";
        default: return "–";
    }
}

// Builds one indented line per tool. A tool node in state ok with the version 22.12.0, installed
// by the Steuerhof and active, reads "  node ok: 22.12.0* (aktiv)". A missing Aktiv counts as not
// active.
std::string Werkzeugzeile(const modell::WerkzeugStand& werkzeug) {
    std::vector<std::string> fassungen;
    if (werkzeug.Fassungen) {
        for (const auto& f : *werkzeug.Fassungen)
            fassungen.push_back(f.Fassung + (f.Steuerhof ? "*" : "") + (f.Aktiv.value_or(false) ? " (aktiv)" : ""));
    }
    // An absent version list and an empty one look the same here, because both leave fassungen
    // empty and give "nicht installiert".
    auto zeile = "  " + werkzeug.Name + " " + Zustandswort(werkzeug.Zustand) + ": " +
                 (fassungen.empty() ? std::string("nicht installiert") : Verbunden(fassungen, ", "));
    if (werkzeug.Bedarf && !werkzeug.Bedarf->empty()) zeile += " (verlangt " + Verbunden(*werkzeug.Bedarf, ", ") + ")";
    if (werkzeug.Meldung && !werkzeug.Meldung->empty()) zeile += " – " + *werkzeug.Meldung;
    return zeile;
}

// yyyy-MM-dd HH:mm in UTC.
std::string UtcMinute(const plattform::DatumZeit& zeit) {
    // The conversion must come before the fields are read, as QuellenAsync prints the word UTC
    // behind this text whatever offset the time carried.
    const auto utc = zeit.Utc();
    char puffer[32];
    // With a four-digit year the text has 16 characters plus the terminator, and snprintf would
    // cut a longer one at the buffer's end rather than write past it.
    std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02d %02d:%02d", utc.Jahr(), utc.Monat(), utc.Tag(),
                  utc.Stunde(), utc.Minute());
    return puffer;
}

// Prefix and value appear together or not at all, which lets the catalogue lines be built in one
// expression. A value that is present but empty still brings its prefix.
std::string Mehr(std::string_view vor, const std::optional<std::string>& wert) {
    return wert ? std::string(vor) + *wert : std::string();
}

}  // namespace

// Returns the device tools as a block that Alle places between the build and AI tools and the two
// closing ones. The handlers keep the this pointer, so the object has to outlive every tool taken
// from the list.
std::vector<Werkzeug> BauWerkzeuge::GeraeteWerkzeuge() const {
    // Factory for the four tool orders, which differ only in order type, name and texts. All of
    // them require the same three arguments and run through WerkzeugAuftragAsync with their own
    // art.
    const auto auftrag = [this](std::string art, std::string name, std::string beschreibung, std::string werkzeugText,
                                std::string fassungText) {
        return Werkzeug{.Name = std::move(name),
                        .Beschreibung = std::move(beschreibung),
                        .Schema = Schema({{"rechner", "Ausführender Rechner", true},
                                          {"werkzeug", std::move(werkzeugText), true},
                                          {"fassung", std::move(fassungText), true}}),
                        .Lauf = [this, art](const JsonWert& a, std::stop_token stop) {
                            // The arguments are read into locals first; the inner lambda refers to
                            // them and to stop, so it has to run before this handler returns.
                            const auto rechner = Text(a, "rechner");
                            const auto werkzeug = Text(a, "werkzeug");
                            const auto fassung = Text(a, "fassung");
                            return Sicher([&] { return WerkzeugAuftragAsync(art, rechner, werkzeug, fassung, stop); },
                                          Zeilengrenze);
                        }};
    };
    // The art with hyphens, such as werkzeug-installieren, is what a computer lists among its
    // offers and what the order carries. The name with underscores is the one the agent calls. The
    // two must be kept in step by hand.
    return {
        Werkzeug{.Name = "werkzeuge_stand",
                 .Beschreibung =
                     "Entwicklungswerkzeuge je Rechner (.NET SDK, Node, Python, VS Code, Claude Code): installierte "
                     "Fassungen (* = vom Steuerhof, entfernbar; aktiv = im PATH), was die Projekte verlangen, "
                     "Zustand; dazu der Rechner-Check (Git-Zugang, Docker, Anmeldung der KI, Signieren).",
                 .Schema = Schema({{"rechner", "Nur dieser Rechner", false},
                                   {"werkzeug", "Nur Werkzeuge, deren Name dies enthält (z. B. arduino)", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto rechner = Text(a, "rechner");
                     const auto werkzeug = Text(a, "werkzeug");
                     return Sicher([&] { return WerkzeugStandAsync(rechner, werkzeug, stop); }, Zeilengrenze);
                 }},
        auftrag("werkzeug-installieren", "werkzeug_installieren",
                "Eine Fassung eines Werkzeugs auf einem Rechner installieren lassen, neben den vorhandenen "
                "(Benutzerordner, Herstellerarchiv mit Prüfsumme) – ohne Tokens. Fortschritt mit bau_stand.",
                "z. B. dotnet-sdk oder node", "z. B. 22, 10.0.100, 10.0 oder neueste"),
        auftrag("werkzeug-entfernen", "werkzeug_entfernen",
                "Eine vom Steuerhof installierte Fassung eines Werkzeugs auf einem Rechner entfernen (fremd "
                "installierte nie). Fortschritt mit bau_stand.",
                "z. B. dotnet-sdk oder node", "genaue Fassung, z. B. 22.12.0"),
        auftrag("werkzeug-aktivieren", "werkzeug_aktivieren",
                "Eine vom Steuerhof installierte Fassung eines Werkzeugs auf einem Rechner aktiv machen (in den "
                "PATH: Windows Benutzer-PATH, macOS/Linux ~/.local/bin); eine vorher aktive desselben Werkzeugs "
                "fällt heraus. Fortschritt mit bau_stand.",
                "z. B. node oder arduino-cli", "genaue Fassung, z. B. 22.12.0"),
        auftrag("werkzeug-deaktivieren", "werkzeug_deaktivieren",
                "Ein vom Steuerhof aktiviertes Werkzeug auf einem Rechner aus dem PATH nehmen (bleibt installiert). "
                "Fortschritt mit bau_stand.",
                "z. B. node oder arduino-cli", "die aktive Fassung"),
        Werkzeug{.Name = "werkzeugquellen",
                 .Beschreibung =
                     "Der Versionskatalog des Reiters „Geräte“: je Werkzeug Weg, Paket, Quellen je Plattform "
                     "(Erkennung, Adresse, Muster, Download, Prüfsumme) und die zuletzt gefundene Fassung mit "
                     "Download, Prüfsumme und Fehler. Zum Prüfen, ob die Links noch stimmen.",
                 .Schema = Schema({{"werkzeug", "Nur dieses Werkzeug (z. B. arduino-cli)", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto werkzeug = Text(a, "werkzeug");
                     return Sicher([&] { return QuellenAsync(werkzeug, stop); }, Zeilengrenze);
                 }},
        Werkzeug{
            .Name = "werkzeugquelle_setzen",
            .Beschreibung =
                "Eine Quelle des Versionskatalogs ergänzen oder berichtigen (die neueste Fassung prüft der Dienst je "
                "Server höchstens einmal am Tag). Erkennung: npm (Adresse https://registry.npmjs.org/<paket>/latest), "
                "pypi (https://pypi.org/pypi/<paket>/json), github "
                "(https://api.github.com/repos/<o>/<r>/releases/latest, muster = Dateiname mit {fassung}, Prüfsumme "
                "aus digest oder pruefsumme = Name der Prüfsummendatei), json (muster = Pfad wie a.0.b oder "
                "liste.[feld=wert].x; download/pruefsumme als Vorlage mit {fassung}/{download} oder json:<pfad>), "
                "text (muster = Regex, Gruppe 1). Ein ganz neues Werkzeug: angebot = JSON eines Werkzeugangebots "
                "(name, anzeige, gruppe KI|Laufzeiten|Mikrocontroller|Editoren|Eigene, weg npm|pip|archiv|…, "
                "quellen, paket, programm {windows|osx|linux|alle: pfad}, abfrage [programm, argumente]).",
            .Schema = Schema({{"werkzeug", "Name des Werkzeugs", true},
                              {"plattform", "alle, win-x64, osx-arm64, linux-x64 …", false},
                              {"erkennung", "npm, pypi, github, json, text", false},
                              {"adresse", "https-Adresse der Abfrage", false},
                              {"muster", "Pfad, Regex oder Dateiname (siehe oben)", false},
                              {"download", "Vorlage oder json:<pfad>", false},
                              {"pruefsumme", "Adresse/Vorlage der Prüfsummendatei, json:<pfad> oder bei github ihr "
                                             "Dateiname",
                               false},
                              {"entfernen", "ja: die Quelle dieser Plattform entfernen", false},
                              {"angebot", "Ein ganzes Angebot als JSON (statt der Felder oben)", false}}),
            .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                // The whole argument object is handed on here, because which fields count depends
                // on whether angebot is set, and QuelleSetzenAsync decides that itself.
                return Sicher([&] { return QuelleSetzenAsync(a, stop); }, Zeilengrenze);
            }},
    };
}

// Filters twice in different ways: the computer name must match exactly, while the tool name needs
// to contain the filter in any case, so "ARDUINO" finds arduino-cli.
std::string BauWerkzeuge::WerkzeugStandAsync(const std::optional<std::string>& rechner,
                                              const std::optional<std::string>& werkzeug, std::stop_token stop) const {
    std::vector<modell::Werkzeugmeldung> meldungen;
    for (auto& m : Kunde().WerkzeugeAsync(stop)) {
        if (!rechner || m.Rechner == *rechner) meldungen.push_back(std::move(m));
    }
    // Empty means that nothing was reported at all or nothing by the named computer. A tool filter
    // without a match does not end here, since it is applied further down.
    if (meldungen.empty())
        return rechner ? *rechner + " hat keine Werkzeuge gemeldet." : "Kein Rechner hat Werkzeuge gemeldet.";
    // A blank filter becomes empty and then counts as no filter, both for the tool lines and for
    // the block of checks.
    const auto filter = Getrimmt(werkzeug);
    std::vector<std::string> zeilen;
    for (const auto& m : meldungen) {
        // The header is written before the tools are filtered, so a computer whose tools all miss
        // the filter still appears with its name and mode.
        zeilen.push_back(m.Rechner + " (" + m.Modus.value_or("") + (m.Automatisch ? ", von selbst" : "") + "):");
        if (m.Werkzeuge) {
            for (const auto& w : *m.Werkzeuge)
                if (filter.empty() || Text::EnthaeltOhneFall(w.Name, filter)) zeilen.push_back(Werkzeugzeile(w));
        }
        // Checks belong to the computer and not to one tool, so a call that filters by tool leaves
        // them out, as does a computer that reported none.
        if (!filter.empty() || !m.Pruefungen || m.Pruefungen->empty()) continue;
        std::size_t gut = 0;
        for (const auto& p : *m.Pruefungen) gut += p.Gut ? 1 : 0;
        const auto alle = m.Pruefungen->size();
        // With 5 of 7 checks passed this reads "Prüfungen: 5/7 gut:" and two FEHLT lines follow.
        // With 7 of 7 the colon is dropped, because no line comes after it.
        zeilen.push_back("  Prüfungen: " + std::to_string(gut) + "/" + std::to_string(alle) + " gut" +
                         (gut == alle ? "" : ":"));
        for (const auto& p : *m.Pruefungen) {
            if (!p.Gut)
                zeilen.push_back("  FEHLT " + p.Anzeige + " (" + p.Name + (p.Behebbar ? ", behebbar" : "") +
                                 "): " + p.Text);
        }
    }
    return Verbunden(zeilen, "\n");
}

// Goes from the cheap refusals to the costly ones: first the input's form, then whether the
// computer takes this type of order, and only then the order itself. A refusal comes back as text
// for the agent.
std::string BauWerkzeuge::WerkzeugAuftragAsync(const std::string& art, const std::optional<std::string>& rechner,
                                               const std::optional<std::string>& werkzeug,
                                               const std::optional<std::string>& fassung, std::stop_token stop) const {
    // Tool and version travel as one text, "node" and "22" as "node 22". The same text is checked,
    // sent and quoted in the answer, so what was checked is what the order carries.
    const auto eingabe = Getrimmt(werkzeug) + " " + Getrimmt(fassung);
    if (!modell::Werkzeugpflege::EingabeLesen(eingabe).Ok)
        return "Ungültiges Werkzeug oder ungültige Fassung (z. B. node 22, dotnet-sdk 10.0.100 oder neueste).";
    const auto projekt = OrtAsync(stop).first;
    // An absent computer becomes an empty name for the comparison and the messages alone; the
    // order call below still receives the argument as it came.
    const auto ziel = rechner.value_or("");
    bool nimmt = false;
    // The first offer under this computer's name decides, and the search stops there even if that
    // offer does not list the order type. An absent list counts as not offered.
    for (const auto& angebot : Kunde().AngeboteAsync(stop)) {
        if (angebot.Rechner != ziel) continue;
        nimmt = angebot.Vorschriften &&
                std::find(angebot.Vorschriften->begin(), angebot.Vorschriften->end(), art) !=
                    angebot.Vorschriften->end();
        break;
    }
    if (!nimmt)
        return ziel + " nimmt keine Werkzeugaufträge an (in seiner steuerhof.json fehlt \"werkzeuge\").";
    // No folder is passed along here, unlike in FaehigkeitAsync, which adds the chat's root at
    // this place.
    const auto antwort = Kunde().AuftragMitEingabeAsync(projekt, rechner, art, eingabe, Ort().Rechner, std::nullopt,
                                                        stop);
    // An answer without a number means that no order exists; the reason, if the service gave one,
    // is in Fehler.
    if (!antwort.Nr) return "Nicht angelegt: " + antwort.Fehler.value_or("");
    const auto nr = std::to_string(*antwort.Nr);
    return "Auftrag " + nr + " an " + ziel + " angelegt (" + art + " " + eingabe + "). Stand mit bau_stand " + nr +
           ".";
}

std::string BauWerkzeuge::QuellenAsync(const std::optional<std::string>& werkzeug, std::stop_token stop) const {
    const auto projekt = OrtAsync(stop).first;
    // A blank name has to become none, so that the service is asked for the whole catalogue and
    // not for a tool with an empty name.
    const auto name = NichtLeer(werkzeug);
    const auto katalog = Kunde().WerkzeugquellenAsync(projekt, name, stop);
    // None and an empty list are different answers: none means the catalogue cannot be read at
    // all, while an empty list means that nothing matches.
    if (!katalog) return "Der Dienst kennt den Versionskatalog nicht (Steuerhof ab 2.3.0.119) oder gibt kein Recht.";
    if (katalog->empty()) return werkzeug && name ? *werkzeug + " steht nicht im Katalog." : "Der Katalog ist leer.";
    std::vector<std::string> zeilen;
    for (const auto& eintrag : *katalog) {
        const auto& a = eintrag.Angebot;
        // An entry without a Weg can be recognised but not installed, which the text "(nur
        // erkennen)" says in its place.
        zeilen.push_back(a.Name + " – " + a.Anzeige + " [" + a.Gruppe + "] weg " + a.Weg.value_or("(nur erkennen)") +
                         Mehr(" paket ", a.Paket) + " · " + a.Herkunft);
        if (a.Quellen) {
            for (const auto& q : *a.Quellen)
                zeilen.push_back("  " + q.Plattform + ": " + q.Erkennung + " " + q.Adresse + Mehr(" muster ", q.Muster) +
                                 Mehr(" download ", q.Download) + Mehr(" pruefsumme ", q.Pruefsumme));
        }
        // An entry without finds is complete after its sources. The continue skips only the rest
        // of this entry, so nothing for every entry may be added below it.
        if (!eintrag.Funde) continue;
        for (const auto& f : *eintrag.Funde) {
            // A find can lack a version, for instance when it carries an error; the dash keeps the
            // line's shape and the error text is added at the end.
            auto zeile = "  gefunden " + f.Plattform + ": " + f.Fassung.value_or("–") + " (" + UtcMinute(f.Zeit) +
                         " UTC)" + Mehr(" ", f.Download);
            // Shortened for display only: a SHA-256 in hex has 64 characters and shows its first
            // 16 and an ellipsis, while a value of up to 16 characters is shown whole.
            if (f.Pruefsumme)
                zeile += " sha " + (f.Pruefsumme->size() > 16 ? f.Pruefsumme->substr(0, 16) + "…" : *f.Pruefsumme);
            zeile += Mehr(" FEHLER ", f.Fehler);
            zeilen.push_back(std::move(zeile));
        }
    }
    return Verbunden(zeilen, "\n");
}

// Sends either a complete offer or a single source, never both. A non-empty angebot wins, and the
// single fields are then not read at all.
std::string BauWerkzeuge::QuelleSetzenAsync(const JsonWert& argumente, std::stop_token stop) const {
    const auto projekt = OrtAsync(stop).first;
    modell::Angebotsaenderung aenderung;
    aenderung.Name = Getrimmt(Text(argumente, "werkzeug"));
    const auto angebot = Text(argumente, "angebot");
    if (angebot && !angebot->empty()) {
        try {
            const auto gelesen = plattform::Json::Lies(*angebot);
            // The JSON text "null" parses without an error but holds no offer, so it is turned
            // away before the conversion.
            if (gelesen.is_null()) return "angebot fehlt.";
            auto wert = modell::ModellJson::LiesWert<modell::Werkzeugangebot>(gelesen);
            // An offer without quellen gets an empty list, so the change that goes out always has
            // the field filled.
            if (!wert.Quellen) wert.Quellen = modell::ListeVon(std::vector<modell::Werkzeugquelle>{});
            aenderung.Angebot = std::move(wert);
        } catch (const plattform::JsonFehler& fehler) {
            // Only unreadable JSON is answered here, with the parser's message. Another kind of
            // exception leaves the method and reaches Sicher in the handler.
            return std::string("angebot ist kein gültiges JSON: ") + fehler.what();
        }
    } else {
        const auto plattformName = GetrimmtOderNichts(Text(argumente, "plattform"));
        const auto erkennung = GetrimmtOderNichts(Text(argumente, "erkennung"));
        const auto adresse = GetrimmtOderNichts(Text(argumente, "adresse"));
        // Case and surrounding blanks do not matter, so " JA " removes. Anything other than ja,
        // true or 1, including "nein" and a missing argument, means that the source is to be set.
        const auto entfernenText = Text::Klein(Getrimmt(Text(argumente, "entfernen")));
        const bool entfernen = entfernenText == "ja" || entfernenText == "true" || entfernenText == "1";
        // Setting needs both fields, while a removal is identified by the tool and the platform
        // and may leave them out.
        if (!entfernen && (!erkennung || !adresse)) return "erkennung und adresse fehlen (oder entfernen=ja).";
        aenderung.Quelle = modell::Werkzeugquelle{.Plattform = plattformName.value_or("alle"),
                                                  .Erkennung = erkennung.value_or("npm"),
                                                  .Adresse = adresse.value_or(std::string(Platzhalteradresse)),
                                                  .Muster = NichtLeer(Text(argumente, "muster")),
                                                  .Download = NichtLeer(Text(argumente, "download")),
                                                  .Pruefsumme = NichtLeer(Text(argumente, "pruefsumme"))};
        aenderung.QuelleEntfernen = entfernen;
    }
    // The call returns the error text, so a present value is the failure and none is the success.
    if (const auto fehler = Kunde().WerkzeugquelleSetzenAsync(projekt, aenderung, stop))
        return "Nicht gesetzt: " + *fehler;
    return aenderung.Name +
           ": gesetzt. Der Dienst prüft den Server bei seinem nächsten Lauf (höchstens einmal am Tag je Server); "
           "Stand mit werkzeugquellen.";
}

}  // namespace orvane::mcp
