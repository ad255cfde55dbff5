/*
 * Lets a chat register a product version with the service, confirm its steps, and read the state
 * of versions and of the automatic trigger. Each tool checks its arguments, finds the project (and
 * the session, where one is recorded), sends or reads JSON and turns the reply into text for the
 * chat. Registering also uses git in the working copy: it fetches first, then resolves the commit,
 * and tells the service how that commit relates to the ones it already knows. Most refusals come
 * back as text; a failed read of the version state raises instead.
 */
#include "mcp/werkzeuge/VersionsWerkzeuge.h"

#include <algorithm>

#include "kunde/DienstKunde.h"
#include "kunde/Dienstfehler.h"
#include "modell/ModellJson.h"
#include "modell/arbeit/AnstossEingang.h"
#include "modell/arbeit/AufgabenZusatz.h"
#include "modell/arbeit/VersionsAnmeldung.h"
#include "modell/arbeit/VersionsAntwort.h"
#include "modell/arbeit/VersionsSchritt.h"
#include "modell/arbeit/Versionsregeln.h"
#include "modell/mcp/Fassungsanstoss.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;
using plattform::Text;

namespace {

constexpr std::string_view ProduktFehlt = "produkt fehlt oder ungültig (Buchstaben, Ziffern, . _ -).";
constexpr std::string_view SitzungUnbekannt = "Sitzung unbekannt: läuft der Steuerhof-Helfer?";

std::string Getrimmt(const std::optional<std::string>& text) {
    return text ? std::string(Text::Getrimmt(*text)) : std::string();
}

std::optional<std::string> NichtLeer(const std::optional<std::string>& text) {
    auto wert = Getrimmt(text);
    if (wert.empty()) return std::nullopt;
    return wert;
}

// Starting at position 0, substr cannot throw, so a text shorter than n comes back whole.
std::string Anfang(std::string_view text, std::size_t n) { return std::string(text.substr(0, n)); }

// The body must already be serialised JSON; nothing is converted or checked here.
plattform::HttpAnfrage Post(std::string pfad, std::string inhalt) {
    plattform::HttpAnfrage anfrage;
    anfrage.Methode = "POST";
    anfrage.Pfad = std::move(pfad);
    anfrage.Inhalt = std::move(inhalt);
    anfrage.Inhaltstyp = "application/json";
    return anfrage;
}

// A success answer read as a record; JSON null (or nothing) gives none.
std::optional<modell::VersionsAntwort> Antwort(const plattform::HttpAntwort& antwort) {
    // The body is trimmed before the comparison, so "null" followed by a line break also counts as
    // no answer instead of reaching the record parser.
    const auto text = Text::Getrimmt(antwort.Inhalt);
    if (text.empty() || text == "null") return std::nullopt;
    return modell::ModellJson::Lies<modell::VersionsAntwort>(text);
}

// Reads a flag leniently: a missing name, arguments that are no object, or a value of another type
// give false instead of an error. With auchText the exact string "true" counts as well; "True" or
// the number 1 does not.
bool Wahr(const JsonWert& argumente, std::string_view name, bool auchText) {
    if (!argumente.is_object()) return false;
    const auto stelle = argumente.find(name);
    if (stelle == argumente.end()) return false;
    if (stelle->is_boolean()) return stelle->get<bool>();
    return auchText && stelle->is_string() && stelle->get<std::string>() == "true";
}

}  // namespace

VersionsWerkzeuge::VersionsWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort, Wurzelquelle wurzel,
                                     std::shared_ptr<const VersionsGit> git)
    : Werkzeugklasse(std::move(kunde), std::move(ort), std::move(wurzel)), git_(std::move(git)) {}

// Every handler captures this, so the object has to outlive the tools it hands out. The handlers
// only unpack the JSON arguments and pass them on; the checks on their content are in the methods
// they call.
std::vector<Werkzeug> VersionsWerkzeuge::Alle() const {
    return {
        Werkzeug{
            .Name = "version_anmelden",
            .Beschreibung =
                "Vor jeder neuen Fassung eines Produkts (statt die Nummer selbst hochzuzählen): Fassung beim "
                "Steuerhof anmelden. Der Stand (commit, sonst HEAD) muss origin/main enthalten; er darf auf deinem "
                "eigenen Zweig liegen und noch ungepusht sein (main erst für Merge, Push und Tag). Antwort: BAUEN mit "
                "der Nummer, die du setzt; MITFAHREN/WARTEN (deine Änderung kommt mit der Fassung eines anderen Chats "
                "– nicht selbst bauen; mit aufgabe wartet deine Aufgabe gleich darauf, dann Zug beenden); SCHON DRIN; "
                "ABGELEHNT mit Grund. Ist der Steuerhof nicht erreichbar, wie bisher selbst hochzählen.",
            .Schema = Schema(
                {{"produkt", "Produkt oder Familie, z. B. Steuerhof, Seitwerk, Tesmaro", true},
                 {"fassung", "Die Nummer, die du setzen würdest (z. B. 2.3.0.117)", false},
                 {"stand", "Die Nummer, die heute auf main steht (gilt als vergeben; zeigt, welche Stelle du erhöhst)",
                  false},
                 {"commit", "Stand der Fassung (Hash, Zweig); ohne: HEAD", false},
                 {"aufgabe", "Deine Aufgabe (Kennung): muss sie warten, wartet sie gleich auf die Fassung", false},
                 {"pausieren",
                  "true: bei BAUEN die Merges anderer Chats in dieses Produkt pausieren, bis version_erstellt kommt "
                  "(dringende Fassung)",
                  false}},
                {"pausieren"}),
            .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                return SicherVoll([&] {
                    return AnmeldenAsync(Text(a, "produkt"), Text(a, "fassung"), Text(a, "stand"), Text(a, "commit"),
                                         Text(a, "aufgabe"), Wahr(a, "pausieren", true), stop);
                });
            }},
        Werkzeug{.Name = "version_ausliefern",
                 .Beschreibung =
                     "Vor dem ersten Schritt einer angemeldeten Fassung, der nicht zurück geht (Tag, Push, "
                     "Docker-Abbild, fassung_veroeffentlichen): bestätigen. Ist die Fassung inzwischen verfallen (Chat "
                     "beendet, Frist ohne Bauauftrag), kommt NICHT ausliefern. Danach bleibt sie dir 24 Stunden; "
                     "dauert die Auslieferung länger, erneut aufrufen (verlängert).",
                 .Schema = Schema({{"produkt", "Produkt", true}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     return SicherVoll([&] {
                         // This step carries neither a commit nor a number: the service gets only
                         // project, product and session to find the version by.
                         return SchrittAsync("ausliefern", Text(a, "produkt"), std::nullopt, false, std::nullopt,
                                             stop);
                     });
                 }},
        Werkzeug{.Name = "version_erstellt",
                 .Beschreibung =
                     "Die angemeldete Fassung ist erstellt (getaggt und ausgeliefert) – oder mit abgebrochen=true "
                     "abgebrochen (nichts getaggt). Die mitfahrenden Chats bekommen Bescheid, die wartenden werden zur "
                     "nächsten Fassung zusammengefasst. Mit nummer (und commit) eine schon getaggte Fassung "
                     "nachtragen, die dir nicht mehr gehört (etwa während der Auslieferung verfallen).",
                 .Schema = Schema({{"produkt", "Produkt", true},
                                   {"commit", "Stand der erstellten Fassung (Hash, Tag); ohne: HEAD", false},
                                   {"abgebrochen", "true: abgebrochen", false},
                                   {"nummer",
                                    "Nur zum Nachtragen: die schon getaggte Fassung (z. B. 2.4.32.0); commit dann "
                                    "angeben",
                                    false}},
                                  {"abgebrochen"}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     return SicherVoll([&] {
                         // Here only a JSON boolean sets the flag, whereas pausieren in
                         // version_anmelden also accepts the string "true".
                         return SchrittAsync("erstellt", Text(a, "produkt"), Text(a, "commit"),
                                             Wahr(a, "abgebrochen", false), Text(a, "nummer"), stop);
                     });
                 }},
        Werkzeug{.Name = "version_stand",
                 .Beschreibung = "Versionsverwaltung: letzte Fassung, laufende Fassung (wer baut, aus welchem Stand), "
                                 "Mitfahrer und Wartende – je Produkt oder alle.",
                 .Schema = Schema({{"produkt", "Nur dieses Produkt", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     return SicherVoll([&] { return StandAsync(Text(a, "produkt"), stop); });
                 }},
        Werkzeug{.Name = "fassung_anstoss",
                 .Beschreibung =
                     "Fassung nach dem Merge (SW.61): nach jedem Merge des Reviewers prüft der Steuerhof, ob das "
                     "Produkt eine neue Fassung braucht, und stösst sie an (Bauvorschrift fassung-<produkt>, sonst "
                     "Aufgabe FA.<Produkt>-<n> mit neuem Chat). Ohne art: was vorgemerkt und angestossen ist. Mit "
                     "produkt und art (automatisch | dringend | aus; Recht steuern): die Einstellung des Produkts – "
                     "Vorgabe ist „nur dringend“.",
                 .Schema = Schema({{"produkt", "Produkt, z. B. Seitwerk, Steuerhof", false},
                                   {"art", "automatisch | dringend | aus", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     return SicherVoll([&] { return AnstossAsync(Text(a, "produkt"), Text(a, "art"), stop); });
                 }},
    };
}

// Gives the prefix the chat reads the decision from. The cases are the numeric values of
// VersionsArt, so reordering that enum would put the wrong word before an answer. A value outside
// 0 to 4 gets no prefix, and the service's text then stands alone.
std::string VersionsWerkzeuge::Kopf(modell::VersionsArt art) {
    switch (static_cast<int>(art)) {
        case 0: return "BAUEN: ";
        case 1: return "MITFAHREN: ";
        case 2: return "WARTEN: ";
        case 3: return "SCHON DRIN: ";
        case 4: return "ABGELEHNT: ";
        default: return "";
    }
}

// Shortens a commit to 12 characters for display; "?" marks a record that names none. The result
// is not meant for comparisons.
std::string VersionsWerkzeuge::K(const std::optional<std::string>& commit) {
    if (!commit) return "?";
    return Anfang(*commit, 12);
}

// Fetches the state of one product and returns it next to a refusal text. Three outcomes are
// returned: a state, a refusal, or neither, which means that nothing is registered yet. Callers
// therefore test the second value first and only then the first one.
std::pair<std::optional<modell::Versionsstand>, std::optional<std::string>> VersionsWerkzeuge::VersionsstandAsync(
    const std::string& projekt, const std::string& produkt, std::stop_token stop) const {
    const auto antwort = Kunde().Aufrufclient().Hole("api/versionen?projekt=" + kunde::DienstKunde::Daten(projekt) +
                                                         "&produkt=" + kunde::DienstKunde::Daten(produkt),
                                                     stop);
    // Both statuses are reported as a missing right to the project, so the chat gets a sentence
    // instead of an error.
    if (antwort.Status == 401 || antwort.Status == 404) return {std::nullopt, "Kein Recht am Projekt " + projekt + "."};
    if (!antwort.Erfolg()) throw plattform::HttpFehler(kunde::Dienstfehler::TextAsync(antwort), antwort.Status);
    // A success without a record, such as 204, has no body to parse and means that no state
    // exists.
    if (antwort.Status != 200) return {std::nullopt, std::nullopt};
    return {modell::ModellJson::Lies<modell::Versionsstand>(antwort.Inhalt), std::nullopt};
}

// Registers a version in a fixed order: check the arguments, find project and session, fetch,
// resolve the commit, compare it with origin/main, read the known state, send. The cheap checks
// come first, so a bad product or number ends the call before git or the service is asked.
std::string VersionsWerkzeuge::AnmeldenAsync(const std::optional<std::string>& produktArg,
                                             const std::optional<std::string>& fassungArg,
                                             const std::optional<std::string>& standArg,
                                             const std::optional<std::string>& commitArg,
                                             const std::optional<std::string>& aufgabeArg, bool pausieren,
                                             std::stop_token stop) const {
    const auto produkt = modell::Versionsregeln::Produkt(produktArg);
    if (!produkt) return std::string(ProduktFehlt);
    const auto fassung = NichtLeer(fassungArg);
    if (fassung && !modell::Versionsregeln::Teile(fassung))
        return "fassung „" + *fassung + "“ ist keine Nummer wie 2.3.0.117.";
    const auto [projekt, sitzung] = OrtAsync(stop);
    // The session is sent along as the one registering, so without it there is nobody to give the
    // version to.
    if (!sitzung) return std::string(SitzungUnbekannt);
    const auto ordner = WurzelAsync(stop);
    // Must come before any reference is resolved: the comparison below uses the local copy of
    // origin/main, which is only as new as the last fetch. A failed fetch does not stop the call;
    // the last known state is used then.
    git_->HolenAsync(ordner, stop);

    const auto commitText = NichtLeer(commitArg);
    const auto stand = git_->CommitAsync(ordner, commitText.value_or("HEAD"), stop);
    if (!stand) return "Commit „" + commitArg.value_or("HEAD") + "“ ist hier unbekannt.";
    // The stand must contain everything on main. With main at A-B-C and a branch that left at B, C
    // is no ancestor of the branch and the registration is refused; after a rebase onto C it
    // passes. A stand equal to origin/main passes too. If origin/main cannot be resolved here,
    // this comparison is left out.
    if (const auto main = git_->CommitAsync(ordner, "origin/main", stop)) {
        if (!git_->EnthaeltAsync(ordner, *main, *stand, stop).second)
            return "ABGELEHNT: Dein Stand " + Anfang(*stand, 12) + " enthält origin/main (" + Anfang(*main, 12) +
                   ") nicht – er ist älter oder geht auseinander. Erst nachführen (und pushen), dann anmelden.";
    }
    // Does not decide anything about the registration; it only selects the extra hint added to a
    // BAUEN answer below.
    const bool aufOrigin = git_->AufOriginAsync(ordner, *stand, stop);

    const auto [zustand, keinRecht] = VersionsstandAsync(projekt, *produkt, stop);
    if (keinRecht) return *keinRecht;
    // Collects the commits the service already knows for this product: the last version, the one
    // being built, and those riding along or waiting. Without a state the list stays empty and the
    // registration goes out without relations.
    std::vector<std::string> kandidaten;
    if (zustand) {
        std::vector<std::optional<std::string>> roh{zustand->LetzterCommit};
        if (zustand->Bau) roh.emplace_back(zustand->Bau->Commit);
        // The loop runs over pointers to the two optional lists, so neither is copied and an
        // absent one is skipped.
        for (const auto* liste : {&zustand->Mitfahrer, &zustand->Wartend}) {
            if (*liste)
                for (const auto& teil : **liste) roh.emplace_back(teil.Commit);
        }
        for (const auto& r : roh) {
            if (!r) continue;
            // Lower case first, because the stand is lower case as well; otherwise the same hash
            // in capitals would slip past both the comparison with the stand and the duplicate
            // check.
            auto c = Text::Klein(Text::Getrimmt(*r));
            // The own stand is left out since a commit contains itself and would end up in both
            // lists.
            if (!modell::Versionsregeln::IstCommit(c) || c == *stand) continue;
            if (std::find(kandidaten.begin(), kandidaten.end(), c) == kandidaten.end()) kandidaten.push_back(c);
        }
    }
    // The relations are worked out here, where the history is at hand, and sent with the
    // registration. With A-B-C and the stand at B, candidate A goes into enthaelt and candidate C
    // into enthaltenIn. A commit on a diverged branch, or one unknown in this working copy, lands
    // in neither list.
    std::vector<std::string> enthaelt, enthaltenIn;
    for (const auto& k : kandidaten) {
        if (git_->EnthaeltAsync(ordner, k, *stand, stop).second) enthaelt.push_back(k);
        if (git_->EnthaeltAsync(ordner, *stand, k, stop).second) enthaltenIn.push_back(k);
    }

    const auto aufgabe = NichtLeer(aufgabeArg);
    const modell::VersionsAnmeldung anmeldung{.Projekt = projekt,
                                              .Produkt = *produkt,
                                              .Sitzung = *sitzung,
                                              .Commit = *stand,
                                              .Fassung = fassung,
                                              .Stand = NichtLeer(standArg),
                                              .Enthaelt = modell::ListeVon(std::move(enthaelt)),
                                              .EnthaltenIn = modell::ListeVon(std::move(enthaltenIn)),
                                              .Aufgabe = aufgabe,
                                              .Pausieren = pausieren};
    const auto http =
        Kunde().Aufrufclient().Sende(Post("api/versionen/anmelden", modell::ModellJson::Schreibe(anmeldung)), stop);
    // A refusal by the service becomes an answer the chat can read and act on, not an exception.
    if (!http.Erfolg()) return "Nicht angemeldet (" + kunde::Dienstfehler::TextAsync(http) + ")";
    const auto antwort = Antwort(http);
    if (!antwort) return "Keine Antwort.";
    auto text = Kopf(antwort->Art) + antwort->Text;
    // Building from an unpushed branch is allowed, so the chat is told here in which order to
    // build, merge, push and tag.
    if (antwort->Art == modell::VersionsArt::Bauen && !aufOrigin) {
        text += "\nDein Stand " + Anfang(*stand, 12) +
                " liegt noch nicht auf origin (eigener Zweig): Fassung dort setzen, testen und bauen (bauen_auf nimmt "
                "ihn als Git-Bündel mit); erst am Ende main_sperren, Merge, Push, Tag, Ausliefern, main_freigeben. "
                "Ändert der Merge den Commit (Rebase), version_erstellt mit commit=<Tag>.";
    }
    // The waiting is set only if the decision is to ride along or wait, the service named a task
    // to wait for, and the caller named its own. If one is missing, the chat gets just the
    // service's text.
    if ((antwort->Art == modell::VersionsArt::Mitfahren || antwort->Art == modell::VersionsArt::Warten) &&
        antwort->Warteaufgabe && aufgabe)
        text += "\n" + WartenAsync(projekt, *aufgabe, *antwort->Warteaufgabe, stop);
    return text;
}

// Makes a task wait for the version by adding to its stored conditions: it reads the current
// record, appends the wait task to the list of needs and sends the record back. The result is a
// line for the chat, in the failure case too.
std::string VersionsWerkzeuge::WartenAsync(const std::string& projekt, const std::string& aufgabe,
                                           const std::string& warteaufgabe, std::stop_token stop) const {
    const auto gelesen = Kunde().Aufrufclient().Hole("api/aufgaben/zusatz?projekt=" +
                                                         kunde::DienstKunde::Daten(projekt) +
                                                         "&aufgabe=" + kunde::DienstKunde::Daten(aufgabe),
                                                     stop);
    std::optional<modell::AufgabenZusatz> zusatz;
    if (gelesen.Status == 200) {
        try {
            zusatz = modell::ModellJson::Lies<std::optional<modell::AufgabenZusatz>>(gelesen.Inhalt);
        } catch (const plattform::JsonFehler&) {
            zusatz.reset();
        }
    }
    std::vector<std::string> braucht;
    if (zusatz && zusatz->Braucht) braucht = *zusatz->Braucht;
    // Keeps the list free of duplicates when a chat registers again: needs [X] become [X, W] on
    // the first call and stay [X, W] on the second.
    if (std::find(braucht.begin(), braucht.end(), warteaufgabe) == braucht.end()) braucht.push_back(warteaufgabe);
    // The finish condition is copied from the record just read, because this request carries the
    // whole record and not just the new need.
    const modell::AufgabenZusatz neu{.Projekt = projekt,
                                     .Kennung = aufgabe,
                                     .Fertig = zusatz ? zusatz->Fertig : std::nullopt,
                                     .Braucht = modell::ListeVon(std::move(braucht))};
    const auto http =
        Kunde().Aufrufclient().Sende(Post("api/aufgaben/zusatz", modell::ModellJson::Schreibe(neu)), stop);
    // The registration itself has already gone through at this point, so the answer names the
    // exact call that makes up for the missing wait.
    if (!http.Erfolg())
        return "Warten nicht gesetzt (" + kunde::Dienstfehler::TextAsync(http) + ") – warten_auf aufgabe=" + aufgabe +
               " auf=" + warteaufgabe + " selbst aufrufen.";
    return aufgabe + " wartet auf " + warteaufgabe +
           ". Beende jetzt deinen Zug: der Steuerhof weckt dich, sobald die Fassung erstellt ist.";
}

// Reports one step of a registered version. The value of art does double duty: it is the last part
// of the request path, and only "erstellt" makes the method look up a commit.
std::string VersionsWerkzeuge::SchrittAsync(const std::string& art, const std::optional<std::string>& produktArg,
                                            const std::optional<std::string>& commitArg, bool abgebrochen,
                                            const std::optional<std::string>& nummerArg, std::stop_token stop) const {
    const auto produkt = modell::Versionsregeln::Produkt(produktArg);
    if (!produkt) return std::string(ProduktFehlt);
    const auto nummer = NichtLeer(nummerArg);
    if (nummer && !modell::Versionsregeln::Teile(nummer))
        return "nummer „" + *nummer + "“ ist keine Nummer wie 2.4.32.0.";
    const auto commitText = NichtLeer(commitArg);
    // Recording an earlier version needs an explicit commit, as the fallback below would otherwise
    // attach that number to whatever HEAD happens to be.
    if (nummer && !commitText) return "Zum Nachtragen commit angeben (Tag oder Hash der Fassung).";
    const auto [projekt, sitzung] = OrtAsync(stop);
    if (!sitzung) return std::string(SitzungUnbekannt);
    std::optional<std::string> commit;
    // An aborted version, or the step before delivery, has no finished commit to report, so git is
    // not asked and the field stays empty.
    if (art == "erstellt" && !abgebrochen) {
        commit = git_->CommitAsync(WurzelAsync(stop), commitText.value_or("HEAD"), stop);
        // Only a commit the caller named can fail the call. If HEAD was the fallback and cannot be
        // resolved, the step is still reported, without a commit.
        if (!commit && commitText) return "Commit „" + *commitText + "“ ist hier unbekannt.";
    }
    const modell::VersionsSchritt schritt{.Projekt = projekt,
                                          .Produkt = *produkt,
                                          .Sitzung = *sitzung,
                                          .Commit = commit,
                                          .Abgebrochen = abgebrochen,
                                          .Nummer = nummer};
    const auto http =
        Kunde().Aufrufclient().Sende(Post("api/versionen/" + art, modell::ModellJson::Schreibe(schritt)), stop);
    if (!http.Erfolg()) return "Nicht gemeldet (" + kunde::Dienstfehler::TextAsync(http) + ")";
    const auto antwort = Antwort(http);
    if (!antwort) return "Keine Antwort.";
    return Kopf(antwort->Art) + antwort->Text;
}

// Describes one product or the whole project. Only the project is taken from the location, so this
// also works while the session is unknown.
std::string VersionsWerkzeuge::StandAsync(const std::optional<std::string>& produktArg, std::stop_token stop) const {
    const auto projekt = OrtAsync(stop).first;
    if (produktArg) {
        const auto produkt = modell::Versionsregeln::Produkt(produktArg);
        if (!produkt) return "produkt ungültig (Buchstaben, Ziffern, . _ -).";
        const auto [zustand, keinRecht] = VersionsstandAsync(projekt, *produkt, stop);
        if (keinRecht) return *keinRecht;
        if (!zustand) return *produkt + ": noch keine Fassung beim Steuerhof angemeldet.";
        // A single state goes through the same formatter as the full list, which keeps both
        // answers in one layout.
        return Beschreibe({*zustand});
    }
    const auto antwort =
        Kunde().Aufrufclient().Hole("api/versionen?projekt=" + kunde::DienstKunde::Daten(projekt), stop);
    if (antwort.Status == 401 || antwort.Status == 404) return "Kein Recht am Projekt " + projekt + ".";
    // Other failures raise, as in VersionsstandAsync, so that a broken service is not mistaken for
    // a project without versions.
    if (!antwort.Erfolg()) throw plattform::HttpFehler(kunde::Dienstfehler::TextAsync(antwort), antwort.Status);
    const auto text = Text::Getrimmt(antwort.Inhalt);
    std::vector<modell::Versionsstand> staende;
    if (!text.empty() && text != "null") staende = modell::ModellJson::Lies<std::vector<modell::Versionsstand>>(text);
    if (staende.empty()) return "Noch keine Fassung beim Steuerhof angemeldet.";
    return Beschreibe(std::move(staende));
}

// Builds the text with one line per product and indented lines for the build, the riders and the
// waiting chats. It takes the list by value because it sorts it.
std::string VersionsWerkzeuge::Beschreibe(std::vector<modell::Versionsstand> staende) {
    // Sorting ignores case, so "alpha" comes before "Beta"; the stable sort leaves names that
    // differ only in case in the order received.
    std::stable_sort(staende.begin(), staende.end(), [](const auto& a, const auto& b) {
        return Text::Klein(a.Produkt) < Text::Klein(b.Produkt);
    });
    std::string aus;
    for (const auto& s : staende) {
        aus += s.Produkt + ": zuletzt " + s.Letzte.value_or("–");
        if (s.LetzterChat) aus += " (Chat " + Anfang(*s.LetzterChat, 8) + ", " + K(s.LetzterCommit) + ")";
        if (s.Vergeben && s.Vergeben != s.Letzte) aus += ", vergeben bis " + *s.Vergeben;
        aus += "\n";
        if (s.Bau) {
            aus += "  baut: " + s.Bau->Nummer + " von Chat " + Anfang(s.Bau->Chat, 8) + " aus " + K(s.Bau->Commit) +
                   " (" + (s.Bau->Phase == modell::VersionsPhase::Ausliefern ? "liefert aus" : "angemeldet") +
                   ", Warte-Aufgabe AU." + s.Produkt + "-" + s.Bau->Nummer + ")\n";
        }
        if (s.Mitfahrer)
            for (const auto& t : *s.Mitfahrer) aus += "  fährt mit: Chat " + Anfang(t.Chat, 8) + " (" + K(t.Commit) + ")\n";
        if (s.Wartend)
            for (const auto& t : *s.Wartend)
                aus += "  wartet auf die nächste: Chat " + Anfang(t.Chat, 8) + " (" + K(t.Commit) + ")\n";
    }
    // Each line adds its own line break; the last one is cut off here.
    return std::string(Text::EndeGetrimmt(aus));
}

// Works in two steps: with art it first stores the setting of the product, then in either case it
// reads and returns the list, so a successful change is answered with the list read after it.
// Without art the product is ignored and nothing is written.
std::string VersionsWerkzeuge::AnstossAsync(const std::optional<std::string>& produktArg,
                                            const std::optional<std::string>& art, std::stop_token stop) const {
    const auto projekt = OrtAsync(stop).first;
    if (art && !art->empty()) {
        const auto produkt = modell::Versionsregeln::Produkt(produktArg);
        if (!produkt) return std::string(ProduktFehlt);
        // Checked before sending, so a mistyped setting is answered with the permitted words and
        // changes nothing.
        if (!modell::Fassungsanstoss::Art(*art)) return "art: automatisch, dringend oder aus.";
        const modell::AnstossEingang eingang{.Projekt = projekt, .Produkt = *produkt, .Art = *art};
        const auto http =
            Kunde().Aufrufclient().Sende(Post("api/fassungsanstoss", modell::ModellJson::Schreibe(eingang)), stop);
        // Answered separately from other failures, since here the status can mean an older service
        // or a missing right, and the chat is told both.
        if (http.Status == 404)
            return "Fassungs-Anstoss: der Steuerhof-Dienst ist älter oder du hast kein Recht steuern.";
        if (!http.Erfolg()) return "Nicht eingestellt (" + kunde::Dienstfehler::TextAsync(http) + ").";
    }
    const auto antwort =
        Kunde().Aufrufclient().Hole("api/fassungsanstoss?projekt=" + kunde::DienstKunde::Daten(projekt), stop);
    if (antwort.Status == 404) return "Fassungs-Anstoss: der Steuerhof-Dienst ist älter (ab der nächsten Fassung).";
    if (!antwort.Erfolg()) return "Nicht gelesen (" + kunde::Dienstfehler::TextAsync(antwort) + ").";
    const auto text = Text::Getrimmt(antwort.Inhalt);
    std::vector<std::string> zeilen;
    if (!text.empty() && text != "null") zeilen = modell::ModellJson::Lies<std::vector<std::string>>(text);
    // An empty list is a normal result, so the answer states the default that applies to the
    // products; its wording comes from the model, which keeps it in step with the name used there.
    if (zeilen.empty())
        return "Nichts vorgemerkt oder angestossen; alle Produkte „" +
               modell::Fassungsanstoss::Name(modell::Anstossart::NurDringend) + "“.";
    std::string aus;
    // The line break goes before each entry but the first, so "a" and "b" give two lines with none
    // left over at the end.
    for (std::size_t i = 0; i < zeilen.size(); ++i) aus += (i > 0 ? "\n" : "") + zeilen[i];
    return aus;
}

}  // namespace orvane::mcp
