/*
 * Defines the table of coordination tools that a chat can call and binds each entry to a method of
 * the class. A call arrives as a JSON object; the entry's handler picks out the arguments by name,
 * converts flags, and runs the method inside a wrapper that returns its text. Alle hands the table
 * to the base class, which makes the tools from it. The handlers hold no object of their own but
 * get it with each call, so the table carries no state. The small helpers at the end, for times,
 * task lists and posting JSON, are shared by the methods of the class.
 */
#include "mcp/werkzeuge/SteuerhofWerkzeuge.h"

#include <cstdio>

#include "kunde/JsonWege.h"
#include "modell/ModellJson.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;

namespace {

// Shared by the three tools that end in AbschlussAsync, so that the same argument reads the same
// in each of them.
constexpr const char* UebergabeArg = "Wahlweise: Stand der Arbeit für den nächsten Chat (wie beim Werkzeug uebergabe)";

// One tool of the table: its texts and how its handler calls the class.
struct Eintrag {
    const char* Name;
    // An owning string and not a literal pointer, because one description is put together at run
    // time from a limit of the class.
    std::string Beschreibung;
    std::vector<Argument> Argumente;
    // The object, the arguments and the stop token all come in at call time. An entry can
    // therefore be built and copied without tying it to a particular object.
    std::function<std::string(const SteuerhofWerkzeuge&, const JsonWert&, std::stop_token)> Lauf;
};

// Strict on purpose of its callers: only the JSON literal true counts. The string "true", the
// number 1, a missing member and arguments that are no object all give false.
bool IstWahr(const JsonWert& a, const char* name) {
    const auto stelle = a.is_object() ? a.find(name) : a.end();
    // The object test comes first so that the iterator is looked at only when it came from a real
    // lookup.
    return a.is_object() && stelle != a.end() && stelle->is_boolean() && stelle->get<bool>();
}

// `ohne_zweig` also takes "true", "ja" and "1" as strings.
bool OhneZweig(const JsonWert& a) {
    // The literal is tried first; text is the fallback for clients that send flags as strings.
    if (IstWahr(a, "ohne_zweig")) return true;
    const auto text = Werkzeugklasse::Text(a, "ohne_zweig");
    if (!text) return false;
    // Trimming and lower case come before the comparison, so " Ja " is accepted as "ja". Other
    // words, such as "yes", leave the flag off and the task takes the normal way through review.
    const auto klein = plattform::Text::Klein(plattform::Text::Getrimmt(*text));
    return klein == "true" || klein == "ja" || klein == "1";
}

// `aus` of the review switch: the JSON literal true or the string "true" exactly.
bool Aus(const JsonWert& a) { return IstWahr(a, "aus") || Werkzeugklasse::Text(a, "aus") == "true"; }

// Builds the whole table anew on each call and returns it by value. The name and argument names
// are what clients send, and each handler asks for its arguments by the same strings. Renaming an
// argument in the list alone would make the handler find nothing, without an error from the
// compiler.
std::vector<Eintrag> Tabelle() {
    using W = SteuerhofWerkzeuge;
    // Captures nothing and is copied into the handlers with `[T]`. A capture by reference would
    // dangle, since the handlers outlive this function.
    const auto T = [](const JsonWert& a, const char* n) { return Werkzeugklasse::Text(a, n); };
    return {
        {"lage",
         "Wer arbeitet im Projekt woran (Chat, Rechner, Zustand), was ist frei, neue Nachrichten. Vor jeder neuen "
         "Aufgabe aufrufen.",
         {},
         [](const W& w, const JsonWert&, std::stop_token s) { return W::Sicher([&] { return w.LageAsync(s); }); }},
        {"naechste_aufgabe",
         "Die nächste freie Aufgabe (optional eines Bereichs wie UI oder Velmora).",
         {{"bereich", "Bereich (Familie), z. B. UI", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             // The inner lambda may capture by reference because it is used only while the
             // handler's own parameters exist. The other handlers follow the same pattern.
             return W::Sicher([&] { return w.NaechsteAsync(T(a, "bereich"), s); });
         }},
        {"uebernehmen",
         "Eine Aufgabe für diesen Chat belegen (Kennung wie 6s.3 oder MY30.3e). Ist sie belegt, kommt zurück, von "
         "wem – dann zuerst fragen (noch_dran), nicht einfach übernehmen.",
         {{"aufgabe", "Kennung der Aufgabe", true}, {"trotzdem", "true: auch wenn belegt (nur nach Rückfrage)", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             // `trotzdem` must be the JSON literal true. A string does not override a claim by
             // another chat.
             return W::Sicher([&] { return w.UebernehmenAsync(T(a, "aufgabe"), IstWahr(a, "trotzdem"), s); });
         }},
        {"auftrag_bilder",
         "Die Bilder eines Auftrags von Ulbo (A.<nr>, etwa Bildschirmfotos) als Dateien holen, um sie mit Read "
         "anzusehen; uebernehmen holt sie schon von selbst.",
         {{"aufgabe", "Kennung des Auftrags (A.<nr>)", true}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             return W::Sicher([&] { return w.AuftragBilderAsync(T(a, "aufgabe"), s); });
         }},
        {"melden",
         "Kurzer Zwischenstand für die Tafel (ein Satz).",
         {{"text", "Zwischenstand", true}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             return W::Sicher([&] { return w.MeldenAsync(T(a, "text"), s); });
         }},
        {"uebergabe",
         "Den Stand der Arbeit an einer Aufgabe im Steuerhof ablegen, damit ein anderer (frischer) Chat ohne Verlust "
         "weitermacht: was fertig ist (Commits), Entscheidungen und Vorgaben von Ulbo, die nicht im Repo stehen, "
         "nächste Schritte, Zweig/Worktree, laufende Aufträge (Bau-Nr.), wichtige Dateien. Knapp, höchstens " +
             std::to_string(W::UebergabeHoechstens) +
             " Zeichen; ersetzt die vorige. Wer die Aufgabe übernimmt, bekommt sie mit uebernehmen. Schreiben: vor "
             "freigeben/blockiert mit offener Arbeit, vor /compact und bevor Ulbo einen neuen Chat beginnt. Nicht "
             "nötig für Fertiges, das in Git und Roadmap steht.",
         {{"aufgabe", "Kennung", true}, {"text", "Stand der Arbeit", true}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             // Both arguments have the same type, so a swap would compile; the task comes first
             // and the text second.
             return W::Sicher([&] { return w.UebergabeAsync(T(a, "aufgabe"), T(a, "text"), s); });
         }},
        {"fertig",
         "Aufgabe als fertig melden und freigeben. Auf einem eigenen Zweig (nicht main) vorher committen: die "
         "Aufgabe wartet dann auf das Review, der Reviewer merged nach main und räumt Zweig und Worktree auf – nicht "
         "selbst mergen. Erledigt ohne eigene Änderung (etwa ein Wunsch, den schon ein anderer Commit behoben hat), "
         "während der Chat auf einem Zweig mit anderer Arbeit steht: ohne_zweig=true, dann schliesst sie ohne "
         "Review. Hat der Zweig keinen eigenen Commit gegenüber origin/main, schliesst sie von selbst ohne Review.",
         {{"aufgabe", "Kennung", true},
          {"uebergabe", UebergabeArg, false},
          {"ohne_zweig",
           "true: ohne Review schliessen, den Zweig nicht anhängen (abgewiesen, wenn ein eigener Commit die Kennung "
           "nennt)",
           false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             return W::Sicher([&] {
                 // Three tools share AbschlussAsync and differ in the first word and in the places
                 // they fill: task, reason, carrying chat, handover, then the flag for closing
                 // without the branch. This one has neither a reason nor a carrying chat, and it
                 // alone can set the flag.
                 return w.AbschlussAsync("fertig", T(a, "aufgabe"), std::nullopt, std::nullopt, T(a, "uebergabe"),
                                         OhneZweig(a), s);
             });
         }},
        {"blockiert",
         "Aufgabe als blockiert melden (mit Grund) und freigeben.",
         {{"aufgabe", "Kennung", true}, {"grund", "Warum", true}, {"uebergabe", UebergabeArg, false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             return W::Sicher([&] {
                 // The reason goes into the third place and the carrying chat stays empty. The
                 // flag is fixed to false, as closing without a branch is offered only by
                 // `fertig`.
                 return w.AbschlussAsync("blockiert", T(a, "aufgabe"), T(a, "grund"), std::nullopt,
                                         T(a, "uebergabe"), false, s);
             });
         }},
        {"freigeben",
         "Eigene Belegung lösen, ohne Stand zu ändern. Trägt ein anderer Chat die Aufgabe mit, mitgetragen_von "
         "angeben: dann bietet naechste_aufgabe sie niemandem an; sonst nur dir selbst für 2 Std. nicht. Auch für "
         "Aufgaben, die du nie selbst übernommen hast oder für die dir der Kontext fehlt (dann weckt dich der "
         "Steuerhof nicht mehr dafür); alle auf einmal: ruhestand.",
         {{"aufgabe", "Kennung", true},
          {"mitgetragen_von", "Die 8 Zeichen des Chats, der sie mitträgt", false},
          {"uebergabe", UebergabeArg, false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             return W::Sicher([&] {
                 // Here the third place stays empty and the fourth names the chat that carries the
                 // task on. Mixing up the two would compile and report the chat as a reason.
                 return w.AbschlussAsync("freigeben", T(a, "aufgabe"), std::nullopt, T(a, "mitgetragen_von"),
                                         T(a, "uebergabe"), false, s);
             });
         }},
        {"ruhestand",
         "Dich aus der Zuteilung nehmen: gibt alle deine Belegungen frei (auch solche, die du nie selbst übernommen "
         "hast oder für die dir der Kontext fehlt); danach weckt dich der Steuerhof für keine Aufgabe mehr, bis du "
         "wieder eine übernimmst.",
         {{"grund", "Warum, kurz (z. B. Kontext zu alt)", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             return W::Sicher([&] { return w.RuhestandAsync(T(a, "grund"), s); });
         }},
        {"nachricht",
         "Nachricht an andere Chats oder Ulbo. an: alle, chat:<8 Zeichen>, rechner:<Name> oder bereich:<Name>.",
         {{"an", "Empfänger", true}, {"text", "Text (höchstens 8000 Zeichen)", true}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             // The same method serves NochDranAsync, which builds a "chat:" address itself; here
             // the address is passed on as the client wrote it.
             return W::Sicher([&] { return w.NachrichtAsync(T(a, "an"), T(a, "text"), s); });
         }},
        {"nachrichten",
         "Nachrichten an diesen Chat (an ihn, seinen Rechner, seinen Bereich oder alle).",
         {},
         [](const W& w, const JsonWert&, std::stop_token s) {
             return W::Sicher([&] { return w.NachrichtenAsync(s); });
         }},
        {"frage_stellen",
         "Eine Frage an Ulbo auf die Tafel stellen, statt im Chat zu warten. Die Antwort (oder eine Rückfrage) kommt "
         "als Nachricht; bis dahin an anderem weiterarbeiten. Eine Aufgabe mit offener Frage gilt nicht als frei.",
         {{"text", "Die Frage, kurz und für sich verständlich", true},
          {"aufgabe", "Kennung der Aufgabe, um die es geht", false},
          {"vorschlaege", "Antworten zum Anklicken, getrennt mit | (höchstens 6)", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             // The suggestions go on as one string, for example "Ja|Nein"; they are not split at
             // this point.
             return W::Sicher(
                 [&] { return w.FrageStellenAsync(T(a, "text"), T(a, "aufgabe"), T(a, "vorschlaege"), s); });
         }},
        {"fragen",
         "Die eigenen Fragen an Ulbo mit Stand und Antwort (aufgabe: alle Fragen zu dieser Aufgabe, auch von "
         "anderen Chats).",
         {{"aufgabe", "Kennung der Aufgabe", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             return W::Sicher([&] { return w.FragenAsync(T(a, "aufgabe"), s); });
         }},
        {"frage_antworten",
         "Auf eine Rückfrage von Ulbo antworten oder die eigene Frage ergänzen (zurueckziehen=true: Frage "
         "zurückziehen, text ist dann der Grund).",
         {{"nr", "Nummer der Frage", true},
          {"text", "Antwort oder Ergänzung", true},
          {"zurueckziehen", "true: Frage zurückziehen", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             // The number is handed over as text, so the method has to deal with input that is no
             // number. Withdrawing needs the literal true; otherwise the text is treated as a
             // reply.
             return W::Sicher(
                 [&] { return w.FrageAntwortenAsync(T(a, "nr"), T(a, "text"), IstWahr(a, "zurueckziehen"), s); });
         }},
        {"warten_auf",
         "Deine Aufgabe kann erst weiter, wenn andere Aufgaben fertig sind: diese verlinken (auf: Kennungen) oder "
         "als neue auflösende Aufgaben anlegen (neu: Titel, mit ; getrennt). Ist ein Gerät belegt (etwa die GPU "
         "durch einen Trainingslauf), statt einer Aufgabe den Prozess angeben (prozess: Name ohne .exe, wahlweise "
         "Name@Rechner): der Steuerhof sieht selbst nach, ob er noch läuft. Danach den Zug beenden: du stehst auf "
         "der Tafel als „wartet auf Aufgaben“ und wirst geweckt, sobald alles fertig ist. Ohne diesen Grund (oder "
         "eine Frage an Ulbo) wird ein ruhender Chat nach 30 Min. geweckt und später freigegeben. Falsch Verlinktes "
         "nimmt entfernen wieder heraus (Kennungen, mit , oder ; getrennt, oder alle).",
         {{"aufgabe", "Deine Aufgabe (Kennung)", true},
          {"auf",
           "Kennungen bestehender Aufgaben, die vorher fertig sein müssen, mit , oder ; getrennt, z. B. Data.3, UI.6z "
           "(Kennung mit Leerzeichen ganz angeben)",
           false},
          {"neu", "Titel neuer auflösender Aufgaben, mit ; getrennt", false},
          {"prozess", "Prozess, der erst enden muss (z. B. lerngpuL); ohne @Rechner auf diesem Rechner", false},
          {"entfernen", "Kennungen, auf die nicht mehr gewartet wird (mit , oder ; getrennt), oder alle", false},
          {"grund", "Kurz: warum", true}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             return W::Sicher([&] {
                 // The order differs from the argument list above: the reason comes fourth, then
                 // the stop token, and process and removal follow it. The texts share one type, so
                 // the compiler would not notice two of them being exchanged.
                 return w.WartenAufAsync(T(a, "aufgabe"), T(a, "auf"), T(a, "neu"), T(a, "grund"), s,
                                         T(a, "prozess"), T(a, "entfernen"));
             });
         }},
        {"aufgabe_bedingungen",
         "Zu einer Aufgabe festhalten, woran man erkennt, dass sie fertig ist (fertig_wenn, etwa ein Testfilter), "
         "und welche Aufgaben vorher fertig sein müssen (braucht, Kennungen mit Komma). Eine Aufgabe mit offenen "
         "Voraussetzungen ist nicht frei.",
         {{"aufgabe", "Kennung", true},
          {"fertig_wenn", "Fertig-Kriterium, kurz", false},
          {"braucht", "Kennungen, z. B. 6s.1, 6s.2", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             // Either condition may be missing and then arrives as an empty optional, which keeps
             // "not given" apart from an empty text.
             return W::Sicher(
                 [&] { return w.BedingungenAsync(T(a, "aufgabe"), T(a, "fertig_wenn"), T(a, "braucht"), s); });
         }},
        {"tests_merken",
         "Nach einem Testlauf das Ergebnis zum aktuellen Commit merken (nur bei sauberem Arbeitsbaum). ziel: das "
         "Testprojekt, z. B. Steuerhof/tests/Orvane.Steuerhof.Dienst.Tests (mit Filter: „… --filter X“).",
         {{"ziel", "Testprojekt (Pfad im Repo), wahlweise mit Filter", true},
          {"gruen", "true oder false", true},
          {"bestanden", "Zahl der bestandenen Tests", false},
          {"fehler", "Zahl der roten Tests", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             return W::Sicher([&] {
                 // The result and the counts are passed as text and not through IstWahr, so the
                 // method sees what the client gave and can tell a missing `gruen` from a false
                 // one.
                 return w.TestsMerkenAsync(T(a, "ziel"), T(a, "gruen"), T(a, "bestanden"), T(a, "fehler"), s);
             });
         }},
        {"tests_stand",
         "Wo welche Tests zuletzt grün waren und was sich seither geändert hat (oberste Ordner), damit grüne Läufe "
         "nicht wiederholt werden.",
         {{"ziel", "Nur dieses Testprojekt", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             return W::Sicher([&] { return w.TestsStandAsync(T(a, "ziel"), s); });
         }},
        {"main_sperren",
         "Vor dem Nachführen, Squash und Push nach main: main für diesen Chat sperren. Hält ein anderer Chat sie, "
         "kommt zurück wer – dann an anderem weiterarbeiten: du stehst in der Reihe, und bist du dran, ist main 5 "
         "Minuten für dich reserviert und die Nachricht „main ist frei“ kommt von selbst. Sperre verfällt nach 20 "
         "Minuten.",
         {},
         [](const W& w, const JsonWert&, std::stop_token s) {
             // Locking and releasing share one method, and this word selects the action. The entry
             // below passes "freigeben".
             return W::Sicher([&] { return w.MainAsync("sperren", s); });
         }},
        {"main_freigeben",
         "Nach dem Push nach main (oder wenn der Merge abgebrochen ist): main wieder freigeben.",
         {},
         [](const W& w, const JsonWert&, std::stop_token s) {
             return W::Sicher([&] { return w.MainAsync("freigeben", s); });
         }},
        {"reviews",
         "Die Zweig-Reviews des Projekts (T9): offene zuerst (die eigenen vorne), dann gemerged mit Commit. Mit "
         "aufgabe=<Kennung> dieses Review mit Zweig, Runde und allen Befunden (Datei, Zeile, Beschreibung) ungekürzt "
         "– etwa nach „Mängel“ in Nachricht, lage oder Tafel.",
         {{"aufgabe", "Kennung: nur dieses Review, alle Befunde ungekürzt", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             // Read once and kept, because it serves twice: as the argument of the call and to
             // choose the wrapper.
             const auto aufgabe = T(a, "aufgabe");
             const auto lauf = [&] { return w.ReviewsAsync(aufgabe, s); };
             // One named review is promised with all findings in full, so it goes through
             // SicherVoll. A missing or empty identifier means the list of reviews and takes the
             // usual wrapper.
             return aufgabe && !aufgabe->empty() ? W::SicherVoll(lauf) : W::Sicher(lauf);
         }},
        {"review_schalter",
         "Review-Zwang abschalten oder wieder einschalten (nur Ulbo oder auf seinen Wunsch; Recht steuern): für eine "
         "Aufgabe, einen Bereich (Produkt) oder ohne beides das ganze Projekt. Abgeschaltet merged der Autor selbst.",
         {{"aus", "true: abschalten, false: einschalten", true},
          {"aufgabe", "Kennung", false},
          {"bereich", "Bereich (Produkt), z. B. UI", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             // Anything but the literal true or exactly "true" arrives as false, so "ja" or "TRUE"
             // does not switch the review off. Task and area may both be missing, which means the
             // whole project.
             return W::Sicher([&] { return w.ReviewSchalterAsync(Aus(a), T(a, "aufgabe"), T(a, "bereich"), s); });
         }},
        {"review_ausloesen",
         "Ein Zweig-Review von Hand auslösen (Ulbo; Recht steuern), auch ohne Review-Zwang oder nach Ausfällen.",
         {{"aufgabe", "Kennung", true}, {"zweig", "Der Zweig, wenn der Steuerhof ihn nicht kennt", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             // The branch is optional and arrives empty when the client does not name one.
             return W::Sicher([&] { return w.ReviewAusloesenAsync(T(a, "aufgabe"), T(a, "zweig"), s); });
         }},
        {"noch_dran",
         "Einen still gewordenen Chat fragen, ob er noch an seiner Aufgabe arbeitet (vor einem Übernehmen).",
         {{"chat", "Die 8 Zeichen des Chats", true}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             // The identifier is passed on unshortened; NochDranAsync removes a "chat:" prefix and
             // cuts it to 8.
             return W::Sicher([&] { return w.NochDranAsync(T(a, "chat"), s); });
         }},
    };
}

}  // namespace

// The three sources go to the base class and only the session finder is kept here. It may be
// empty; UebernehmenAsync tests it before use.
SteuerhofWerkzeuge::SteuerhofWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort,
                                       Wurzelquelle wurzel, Sitzungsfinder sitzungSuche)
    : Werkzeugklasse(std::move(kunde), std::move(ort), std::move(wurzel)), sitzungSuche_(std::move(sitzungSuche)) {}

// The three names are arguments that handlers test for the JSON literal true. `gruen` and `aus`
// are not in the list, although their descriptions speak of true and false; their handlers accept
// text.
std::vector<Werkzeug> SteuerhofWerkzeuge::Alle() const { return AusTabelle(*this, Tabelle(), {"trotzdem", "zurueckziehen", "ohne_zweig"}); }

std::string SteuerhofWerkzeuge::ZeitText(const plattform::DatumZeit& zeit) {
    // Zeit reads a JSON value through a pointer, so the time takes the way over its ISO text and
    // is shown in the same form as times from a raw answer. The value needs a name because its
    // address must stay valid during the call.
    const JsonWert wert = zeit.Iso();
    return Zeit(&wert);
}

std::vector<modell::Aufgabe> SteuerhofWerkzeuge::AufgabenAsync(const std::string& projekt,
                                                               std::stop_token stop) const {
    // Loads the project's task list afresh with each call and keeps no copy. UebernehmenAsync and
    // KennungAsync use it to resolve references, so a caller that needs the list twice should hold
    // on to it.
    return ListeAsync<modell::Aufgabe>("api/aufgaben?projekt=" + kunde::DienstKunde::Daten(projekt), stop);
}

plattform::HttpAntwort SteuerhofWerkzeuge::Poste(std::string_view pfad, const JsonWert& objekt,
                                                 std::stop_token stop) const {
    // Hands back the answer without judging its status. Callers have to check it themselves, and
    // UebernehmenAsync depends on this to tell a 409 from other refusals.
    return kunde::JsonWege::PostJsonAsync(Kunde().Aufrufclient(), pfad, objekt, std::move(stop));
}

}  // namespace orvane::mcp
