// The writing roadmap tools: new tasks and the next free identifier, task state, milestone
// titles, removal, and the exchange of the roadmap files with the service.

#include <filesystem>
#include <fstream>
#include <variant>

#include "kunde/DienstKunde.h"
#include "kunde/Dienstfehler.h"
#include "kunde/JsonWege.h"
#include "kunde/SteuerhofFehltException.h"
#include "mcp/Beendigung.h"
#include "mcp/werkzeuge/AufraeumWerkzeuge.h"
#include "mcp/werkzeuge/RoadmapWerkzeuge.h"
#include "modell/ModellJson.h"
#include "modell/arbeit/MeilensteinAenderung.h"
#include "modell/arbeit/RoadmapLeser.h"
#include "modell/mcp/Auftraege.h"
#include "modell/mcp/Kennungen.h"
#include "modell/mcp/Kennungsvergabe.h"
#include "modell/mcp/PlanMarkdown.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;
using plattform::Text;
namespace fs = std::filesystem;

namespace {

std::string D(std::string_view wert) { return kunde::DienstKunde::Daten(wert); }

// An absent argument becomes JSON null rather than a missing member. The journal reader takes
// every non-string as absent, so a replay gets back the same optional the call had.
JsonWert Wert(const std::optional<std::string>& text) { return text ? JsonWert(*text) : JsonWert(nullptr); }


// A failure status as HttpFehler, with the service's reason, for the wrapper to answer.
[[noreturn]] void Abgelehnt(const plattform::HttpAntwort& antwort) {
    // The status has to travel with the exception: InsJournal sorts by it, so a rejected post with
    // 503 ends up in the journal while one with 409 goes back to the agent.
    throw plattform::HttpFehler(kunde::Dienstfehler::TextAsync(antwort), antwort.Status);
}

// Writes a roadmap file as UTF-8 without byte-order mark, replaced whole: a crash or a full disk
// leaves the operator's file (and edits not yet committed) as it was; a link stays a link.
void Ueberschreibe(const fs::path& datei, std::string_view text) { plattform::Datei::ErsetzeWieVorgefunden(datei, text); }

// The answer member as its text: a string without quotes, anything else as JSON, absent as nothing.
std::string AlsText(const JsonWert& objekt, const char* name) {
    // Null is treated like a missing member. A count sent as 12 and one sent as "12" both come out
    // as 12, so the answers built from it read the same either way.
    const auto stelle = objekt.find(name);
    if (stelle == objekt.end() || stelle->is_null()) return {};
    return stelle->is_string() ? stelle->get<std::string>() : stelle->dump();
}

}  // namespace

// ---- Journal guard of the two writing tools ----

bool RoadmapWerkzeuge::InsJournal(const std::exception_ptr& fehler) {
    // Rethrows the stored exception only to sort it by type, so the pointer must hold one. True
    // means the change can be noted and handed in later: the service is missing, gave no status,
    // failed with 500 or above, or the call was cut off. A status such as 403 or 409 is a real
    // answer that a replay would only meet again, so it is false, like every other exception.
    try {
        std::rethrow_exception(fehler);
    } catch (const kunde::SteuerhofFehltException&) {
        return true;
    } catch (const plattform::HttpFehler& f) {
        return !f.Status() || *f.Status() >= 500;
    } catch (const plattform::AbbruchFehler&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Runs a change against the service and falls back to the journal. Order matters: older journal
// entries are handed in first, so that this change is applied on top of them and not before them.
// `imDienst` runs at most once and before this returns, which is why callers may capture their
// locals by reference. `eintrag` has to describe the same change in a form Journalzeile can read
// back.
std::string RoadmapWerkzeuge::Geschuetzt(const std::string& projekt, const JsonWert& eintrag,
                                         const std::function<std::string()>& imDienst, std::stop_token stop) const {
    try {
        // Asked for up front because NachreichenAsync answers a missing service with empty text;
        // here the exception reaches the catch below and the change is noted.
        Kunde();
        auto nachgereicht = NachreichenAsync(projekt, stop);
        // The call's own step, like each entry of the replay: not begun once the server is asked
        // to end (its answer would reach nobody), finished before the server ends once begun.
        const Beendigung::Abschnitt abschnitt;
        // InsJournal would accept this exception for the journal. It is the check for a requested
        // end, made first in the catch, that keeps such a call out of it.
        if (!abschnitt.Begonnen()) throw plattform::AbbruchFehler();
        // The replay's report ends with its own line feed, so it stands as a separate line above
        // the answer of this call; without a journal it is empty.
        return nachgereicht + imDienst();
    } catch (...) {
        // A call cut by the end of the server is neither sent nor noted.
        if (Beendigung::Angefordert() || !InsJournal(std::current_exception())) throw;
    }
    // Reached only through the catch. If noting fails as well, VermerkeAsync throws, so the agent
    // is not told that a lost change was noted. A change whose answer got lost may be noted
    // although the service took it; the replay compares with the service first and does not send
    // it twice.
    return VermerkeAsync(eintrag, stop);
}

// ---- New tasks, identifiers ----

std::string RoadmapWerkzeuge::NaechsteKennungAsync(const Text_t& bereichArg, const Text_t& etappeArg,
                                                   std::stop_token stop) const {
    // Only proposes an identifier and reserves nothing, so another chat can take it before
    // roadmap_neu is called; NeuImDienstAsync therefore checks again.
    const auto projekt = Projekt(stop);
    const auto& bereich = Bereich(bereichArg);
    const auto etappe = etappeArg.value_or("");
    std::vector<std::string> bekannt;
    for (const auto& a : AufgabenAsync("api/aufgaben?projekt=" + D(projekt), stop)) bekannt.push_back(a.Kennung);
    // Counted before the roadmap identifiers join the list, because the answer reports it as the
    // number of tasks in the service. With 40 tasks there and 12 identifiers in the files it stays
    // 40.
    const auto dienst = bekannt.size();
    const auto [main, arbeit] = RoadmapTexteAsync(bereich, true, stop);
    // Looks whether the service keeps this stage under identifiers with the area in front. If Kern
    // gives "L5" for area "UI", a known "UI.L5.3" sets `lang`, and the answer also names the long
    // form of the proposal. The loop has to run before the roadmap identifiers are added, since
    // the remark speaks of the service alone.
    const auto langform = bereich + "." + modell::Kennungsvergabe::Kern(etappe, bereich);
    bool lang = false;
    for (const auto& k : bekannt) lang = lang || k.starts_with(langform);
    for (const auto* text : {&main, &arbeit}) {
        // A roadmap text that could not be read is passed over, and the answer says which sources
        // were used. An identifier found in several sources simply appears in the list more than
        // once.
        if (!*text) continue;
        auto aus = modell::Kennungsvergabe::AusRoadmap(**text, projekt, bereich);
        bekannt.insert(bekannt.end(), aus.begin(), aus.end());
    }
    const auto neu = modell::Kennungsvergabe::Naechste(bekannt, bereich, etappe);
    if (!neu)
        return "Etappe „" + etappe + "“ taugt nicht als Kennungsanfang – Kennung selbst wählen, roadmap_neu prüft sie.";
    return "Nächste freie Kennung in " + bereich + " " + etappe + ": " + *neu +
           (lang ? " (im Steuerhof als " + bereich + "." + *neu + ")" : "") + " – geprüft: Steuerhof (" +
           std::to_string(dienst) + " Aufgaben), " +
           (main ? "roadmap.md auf origin/main" : "roadmap.md auf origin/main nicht lesbar") +
           (arbeit ? ", Arbeitskopie" : "") + ".";
}

std::string RoadmapWerkzeuge::NeuAsync(const Text_t& bereich, const Text_t& etappe, const Text_t& aufgabe,
                                       const Text_t& titel, bool trotzdem, std::stop_token stop) const {
    const auto projekt = Projekt(stop);
    // Called for its check alone: an unacceptable area throws here, before anything could be
    // written to the journal.
    Bereich(bereich);
    JsonWert eintrag = JsonWert::object();
    // Journalzeile treats every kind other than "neu" as a state change and demands a readable
    // state. A further kind needs its own branch there and in NachreichenAsync. `trotzdem` is not
    // recorded: a replay runs with false, so replacing an existing title offline comes back as a
    // contradiction instead of overwriting.
    eintrag["art"] = "neu";
    eintrag["bereich"] = Wert(bereich);
    eintrag["etappe"] = Wert(etappe);
    eintrag["aufgabe"] = Wert(aufgabe);
    eintrag["titel"] = Wert(titel);
    return Geschuetzt(
        projekt, eintrag,
        [&] { return NeuImDienstAsync(projekt, bereich, etappe, aufgabe, titel, trotzdem, stop).first; }, stop);
}

// Gives the answer text and whether the task was written. The direct call uses only the text; the
// replay reads the flag and reports a false one as a contradiction. A refusal is a normal return,
// while a failure status from the service is thrown, so only the latter can lead to the journal.
std::pair<std::string, bool> RoadmapWerkzeuge::NeuImDienstAsync(const std::string& projekt, const Text_t& bereichArg,
                                                                const Text_t& etappeArg, const Text_t& aufgabeArg,
                                                                const Text_t& titelArg, bool trotzdem,
                                                                std::stop_token stop) const {
    const auto& bereich = Bereich(bereichArg);
    const auto etappe = etappeArg.value_or("");
    const auto aufgabe = aufgabeArg.value_or("");
    const auto titel = titelArg.value_or("");
    const auto liste = AufgabenAsync("api/aufgaben?projekt=" + D(projekt), stop);
    // Points into `liste`, which must stay alive and unchanged until the end of the method.
    const modell::Aufgabe* bestehend = nullptr;
    // Two passes, so that an exact identifier wins over one that is merely equal by Gleich, even
    // when the latter comes earlier in the list.
    for (const auto& a : liste)
        if (!bestehend && a.Kennung == aufgabe) bestehend = &a;
    for (const auto& a : liste)
        if (!bestehend && modell::Kennungsvergabe::Gleich(a.Kennung, aufgabe, bereich)) bestehend = &a;

    std::string hinweis;
    if (bestehend) {
        const auto besitzer = BesitzerAsync(projekt, bestehend->Kennung, stop);
        const auto eigene = Ort().Sitzung ? Ort().Sitzung(stop) : std::nullopt;
        // With no session of its own the caller cannot prove ownership, so any holder counts as
        // foreign. A foreign holder blocks the change even with trotzdem=ja; a task that is free
        // or held by this chat needs trotzdem=ja to get a new title.
        const bool fremd = besitzer && (!eigene || besitzer->Sitzung != *eigene);
        if (!trotzdem || fremd) {
            // The suggestion takes in the roadmap identifiers too, otherwise it could name one
            // that is written in a file but not yet in the service.
            std::vector<std::string> bekannt;
            for (const auto& a : liste) bekannt.push_back(a.Kennung);
            const auto roadmap = RoadmapKennungenAsync(bereich, stop);
            bekannt.insert(bekannt.end(), roadmap.begin(), roadmap.end());
            const auto frei = modell::Kennungsvergabe::Naechste(bekannt, bereich, etappe);
            std::string aus = "Abgelehnt: " + bestehend->Kennung + " gibt es schon: „" +
                              Text::Gekuerzt(bestehend->Titel, 80) + "“ (" + bestehend->Bereich + ", " +
                              bestehend->Etappe + ", " + modell::RoadmapSchreiber::Wort(bestehend->Stand);
            if (besitzer) aus += ", belegt von Chat " + besitzer->Kurz() + " auf " + besitzer->Rechner;
            aus += ").";
            if (frei) aus += " Nächste freie Kennung in " + etappe + ": " + *frei + ".";
            aus += fremd ? " Eine fremde Belegung wird nie überschrieben." : " Titel bewusst ersetzen: trotzdem=ja.";
            return {aus, false};
        }
    } else if (const auto main = MainRoadmapAsync(bereich, stop)) {
        for (const auto& k : modell::Kennungsvergabe::AusRoadmap(*main, projekt, bereich)) {
            if (!modell::Kennungsvergabe::Gleich(k, aufgabe, bereich)) continue;
            // Only a remark on the success text: the task is still entered, because the entry on
            // origin/main may well be this very task.
            hinweis = " Hinweis: " + aufgabe + " steht schon in " + bereich +
                      "/docs/roadmap.md auf origin/main – ist es eine andere Aufgabe, mit naechste_kennung eine freie "
                      "holen.";
            break;
        }
    }

    // An existing task is copied and gets only the new title, so its state, order and the
    // service's own spelling of the identifier survive. A new one starts open and is placed after
    // all tasks of the project, not just of its area: with 12 tasks it gets position 13.
    const auto neu = bestehend ? [&] {
        auto kopie = *bestehend;
        kopie.Titel = titel;
        return kopie;
    }()
                               : modell::Aufgabe{.Projekt = projekt,
                                                 .Bereich = bereich,
                                                 .Etappe = etappe,
                                                 .Kennung = aufgabe,
                                                 .Titel = titel,
                                                 .Stand = modell::AufgabenStand::Offen,
                                                 .Reihenfolge = static_cast<std::int32_t>(liste.size() + 1),
                                                 .Verweis = std::nullopt};
    const auto antwort = PosteDatensatz("api/aufgaben", modell::ModellJson::Schreibe(neu), stop);
    if (!antwort.Erfolg()) Abgelehnt(antwort);
    if (bestehend) return {"Titel von " + bestehend->Kennung + " ersetzt." + hinweis, true};
    return {"Eingetragen: " + aufgabe + " (" + bereich + ", " + etappe + ")." + hinweis, true};
}

// Finds the first active chat that holds the task. Meint decides the match, so the chat's wording
// need not equal the identifier. A failed request or an unreadable answer gives none, the same
// result as a task nobody holds.
std::optional<Besitzer> RoadmapWerkzeuge::BesitzerAsync(const std::string& projekt, const std::string& kennung,
                                                        std::stop_token stop) const {
    const auto antwort = Kunde().Aufrufclient().Hole("api/chats?projekt=" + D(projekt), stop);
    if (!antwort.Erfolg()) return std::nullopt;
    std::vector<Besitzer> chats;
    try {
        chats = AufraeumWerkzeuge::Chats(antwort.Inhalt);
    } catch (const plattform::JsonFehler&) {
        return std::nullopt;
    } catch (const plattform::UngueltigeDaten&) {
        return std::nullopt;
    }
    for (const auto& chat : chats)
        if (chat.Aktiv() && chat.Aufgabe && modell::Kennungen::Meint(*chat.Aufgabe, kennung)) return chat;
    return std::nullopt;
}

// ---- State, titles, removal ----

std::string RoadmapWerkzeuge::SetzenAsync(const Text_t& aufgabeArg, const Text_t& standArg,
                                          std::stop_token stop) const {
    // Parsed before anything else, so an unknown state is refused at once and never reaches the
    // journal.
    const auto stand = modell::RoadmapLeser::Stand(standArg.value_or(""));
    if (!stand) throw plattform::UngueltigeOperation("stand: offen, in Arbeit, fertig oder blockiert.");
    const auto projekt = Projekt(stop);
    const auto aufgabe = aufgabeArg.value_or("");
    JsonWert eintrag = JsonWert::object();
    eintrag["art"] = "setzen";
    eintrag["aufgabe"] = Wert(aufgabeArg);
    // Stored by its member name and not in the agent's words, because that spelling is what the
    // journal reader compares against.
    eintrag["stand"] = modell::WertName(*stand);
    return Geschuetzt(projekt, eintrag, [&] { return SetzeImDienstAsync(projekt, aufgabe, *stand, stop); }, stop);
}

// Posts the whole record back with only the state changed, as the service is given complete tasks.
// The identifier must match exactly here, unlike in NeuImDienstAsync. An unknown task is answered
// as text, not thrown, so Geschuetzt does not note it.
std::string RoadmapWerkzeuge::SetzeImDienstAsync(const std::string& projekt, const std::string& aufgabe,
                                                 modell::AufgabenStand stand, std::stop_token stop) const {
    for (const auto& a : AufgabenAsync("api/aufgaben?projekt=" + D(projekt), stop)) {
        if (a.Kennung != aufgabe) continue;
        auto neu = a;
        neu.Stand = stand;
        const auto antwort = PosteDatensatz("api/aufgaben", modell::ModellJson::Schreibe(neu), stop);
        if (!antwort.Erfolg()) Abgelehnt(antwort);
        return aufgabe + ": " + modell::RoadmapSchreiber::Wort(stand) + ".";
    }
    return "Aufgabe " + aufgabe + " gibt es im Steuerhof nicht (roadmap_neu oder roadmap_einlesen).";
}

std::string RoadmapWerkzeuge::TitelAsync(const Text_t& bereich, const Text_t& etappeArg, const Text_t& titelArg,
                                         std::stop_token stop) const {
    const auto projekt = Projekt(stop);
    const auto etappe = etappeArg.value_or("");
    // Trimmed before the check, so a title of blanks alone counts as empty and leaves the old one
    // in place.
    auto titel = std::string(Text::Getrimmt(titelArg.value_or("")));
    if (titel.empty()) return "Titel leer, nichts geändert.";
    // Puts the stage in front unless it is there already: for stage "L5", "Knöpfe" becomes "L5
    // Knöpfe" and "L5 Knöpfe" stays. The blank is part of the test, so "L50 Knöpfe" is not
    // mistaken for a title that already carries "L5".
    if (titel != etappe && !titel.starts_with(etappe + " ")) titel = etappe + " " + titel;
    const modell::MeilensteinAenderung aenderung{
        .Projekt = projekt, .Bereich = bereich.value_or(""), .Etappe = etappe, .Kurz = titel};
    const auto antwort = PosteDatensatz("api/roadmap/meilenstein", modell::ModellJson::Schreibe(aenderung), stop);
    // Milestone titles do not go through Geschuetzt: a failure status is answered on the spot and
    // nothing is noted for later.
    if (!antwort.Erfolg()) return "Nicht gesetzt: " + antwort.Inhalt;
    return etappe + ": „" + titel + "“.";
}

std::string RoadmapWerkzeuge::EntfernenAsync(const Text_t& aufgabeArg, std::stop_token stop) const {
    const auto projekt = Projekt(stop);
    const auto aufgabe = aufgabeArg.value_or("");
    // Removal has no journal form either. The values travel in the query and the request has no
    // body.
    plattform::HttpAnfrage anfrage;
    anfrage.Methode = "POST";
    anfrage.Pfad = "api/aufgaben/entfernen?projekt=" + D(projekt) + "&kennung=" + D(aufgabe);
    const auto antwort = Kunde().Aufrufclient().Sende(anfrage, stop);
    if (antwort.Status == 404) return "Kein Recht „steuern“ am Projekt.";
    if (!antwort.Erfolg()) {
        const std::string_view text = antwort.Inhalt;
        if (text.starts_with('"') || text.ends_with('"')) return Antworttext(text);
        return antwort.Inhalt;
    }
    return "Entfernt: " + aufgabe + ".";
}

// ---- Roadmap files ----

std::variant<std::string, JsonWert> RoadmapWerkzeuge::SendeRoadmapAsync(std::string_view weg,
                                                                        const Text_t& bereichArg,
                                                                        const Text_t& ordner,
                                                                        std::stop_token stop) const {
    // Shared by both import tools, which differ only in the path. A string in the result is a
    // finished answer for the agent, a JSON value is the service's reply; callers must test for
    // the string first.
    const auto projekt = Projekt(stop);
    const auto& bereich = Bereich(bereichArg);
    const auto datei = fs::path(Wurzel(ordner, stop)) / bereich / "docs" / "roadmap.md";
    if (!fs::is_regular_file(datei)) return "Keine Datei " + bereich + "/docs/roadmap.md.";
    plattform::HttpAnfrage anfrage;
    anfrage.Methode = "POST";
    anfrage.Pfad = std::string(weg) + "?projekt=" + D(projekt) + "&bereich=" + D(bereich);
    anfrage.Inhalt = LiesDatei(datei.string());
    anfrage.Inhaltstyp = "text/markdown; charset=utf-8";
    const auto antwort = Kunde().Aufrufclient().Sende(anfrage, stop);
    if (antwort.Status == 404) return std::string("Kein Recht „steuern“ am Projekt.");
    if (!antwort.Erfolg()) Abgelehnt(antwort);
    // A reply that is no object becomes an empty one, so the callers can look up members without a
    // further check and treat them as absent.
    return kunde::JsonWege::LiesObjektAsync(antwort.Inhalt).value_or(JsonWert::object());
}

std::string RoadmapWerkzeuge::EinlesenAsync(const Text_t& bereichArg, const Text_t& ordner,
                                            std::stop_token stop) const {
    auto gesendet = SendeRoadmapAsync("api/roadmap/einlesen", bereichArg, ordner, stop);
    if (const auto* text = std::get_if<std::string>(&gesendet)) return *text;
    const auto& objekt = std::get<JsonWert>(gesendet);
    // `contains` comes first because a const object must not be indexed with a name it lacks. A
    // missing or non-integer count is taken as 0 and leaves the second half of the sentence out.
    const auto unerkannt = objekt.contains("unerkanntGesamt") && objekt["unerkanntGesamt"].is_number_integer()
                               ? objekt["unerkanntGesamt"].get<std::int64_t>()
                               : 0;
    auto aus = AlsText(objekt, "eingelesen") + " Aufgaben aus " + *bereichArg + "/docs/roadmap.md eingelesen";
    if (unerkannt == 0) return aus + ".";
    return aus + "; " + std::to_string(unerkannt) +
           " Zeilen nicht sicher erkannt (als offen übernommen oder übersprungen).";
}

std::string RoadmapWerkzeuge::UebersichtEinlesenAsync(const Text_t& bereichArg, const Text_t& ordner,
                                                      std::stop_token stop) const {
    auto gesendet = SendeRoadmapAsync("api/roadmap/uebersicht/einlesen", bereichArg, ordner, stop);
    if (const auto* text = std::get_if<std::string>(&gesendet)) return *text;
    const auto& objekt = std::get<JsonWert>(gesendet);
    auto aus = AlsText(objekt, "eingelesen") + " Kästen der Übersicht aus " + *bereichArg +
               "/docs/roadmap.md übernommen.";
    // Only text messages are passed on; entries of another type are dropped without a word.
    std::vector<std::string> hinweise;
    if (objekt.contains("meldungen") && objekt["meldungen"].is_array())
        for (const auto& m : objekt["meldungen"])
            if (m.is_string()) hinweise.push_back(m.get<std::string>());
    if (!hinweise.empty()) {
        aus += " Hinweise: ";
        for (std::size_t i = 0; i < hinweise.size(); ++i) aus += (i ? "; " : "") + hinweise[i];
    }
    // The import changes the service alone, hence the pointer to the tool that writes the files.
    return aus + " Mit roadmap_ausgeben in den Source zurückschreiben.";
}

std::string RoadmapWerkzeuge::AusgebenAsync(const Text_t& bereichArg, const Text_t& ordner,
                                            std::stop_token stop) const {
    const auto projekt = Projekt(stop);
    const auto& bereich = Bereich(bereichArg);
    const auto abfrage = "?projekt=" + D(projekt) + "&bereich=" + D(bereich);
    // Fetched before any file is touched, so a refused request leaves the working copy as it was.
    const auto roadmap = Kunde().Aufrufclient().Hole("api/roadmap" + abfrage, stop);
    if (!roadmap.Erfolg()) Abgelehnt(roadmap);
    const auto docs = fs::path(Wurzel(ordner, stop)) / bereich / "docs";
    // A missing docs folder is made by the writer, which first checks the links on the way.
    const auto steuerhof = docs / "roadmap-steuerhof.md";
    // This file belongs wholly to the service and is replaced every time, whereas roadmap.md
    // further down only has the overview set into its existing text.
    Ueberschreibe(steuerhof, roadmap.Inhalt);
    auto aus = "Geschrieben: " + steuerhof.string() + " (" +
               std::to_string(Text::Teile(roadmap.Inhalt, '\n').size()) + " Zeilen).";
    const auto uebersicht = Kunde().Aufrufclient().Hole("api/roadmap/uebersicht" + abfrage, stop);
    const auto datei = docs / "roadmap.md";
    // The overview is optional: any status but 200 or a missing roadmap.md skips this step without
    // an error, and the file written above still counts.
    if (uebersicht.Status == 200 && fs::is_regular_file(datei)) {
        const auto alt = LiesDatei(datei.string());
        const auto neu = modell::PlanMarkdown::Einsetzen(alt, uebersicht.Inhalt);
        // An unchanged roadmap.md is not rewritten, and the answer mentions the overview only when
        // the file really changed.
        if (neu != alt) {
            Ueberschreibe(datei, neu);
            aus += " Übersicht in " + bereich + "/docs/roadmap.md nachgeführt.";
        }
    }
    return aus + " Zum Committen bereit.";
}

plattform::HttpAntwort RoadmapWerkzeuge::PosteDatensatz(const std::string& pfad, const std::string& json,
                                                        std::stop_token stop) const {
    // The record arrives as serialised text and is parsed again because PostJsonAsync takes a JSON
    // value. The status is left to the callers: the two task tools throw on failure, the title
    // tool answers with the service's text.
    return kunde::JsonWege::PostJsonAsync(Kunde().Aufrufclient(), pfad, plattform::Json::Lies(json), stop);
}

}  // namespace orvane::mcp
