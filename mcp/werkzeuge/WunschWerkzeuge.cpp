/*
 * Lets a chat report wishes, set the urgency of tasks, and pause or resume other chats, by turning
 * each tool call into requests to the service. The table joins every tool's texts and arguments
 * with a handler, and these handlers run in SicherVoll, so long answers arrive whole. A wish
 * passes through a fixed chain: find a free number, create the entry, set its urgency, start a
 * chat for it. The entry SW.0 links two tools: EintragenAsync writes the receiver into it, and
 * WunschAsync reads from it the machine on which the new chat starts. Refusals by the service
 * mostly come back as answer text, so that the calling chat can react to them.
 */
#include "mcp/werkzeuge/WunschWerkzeuge.h"

#include <climits>
#include <filesystem>
#include <functional>

#include "kunde/DienstKunde.h"
#include "kunde/Dienstfehler.h"
#include "kunde/GitInfo.h"
#include "kunde/JsonWege.h"
#include "modell/ModellJson.h"
#include "modell/arbeit/DringlichkeitEingang.h"
#include "modell/arbeit/Dringlichkeitsbild.h"
#include "modell/arbeit/PauseAufheben.h"
#include "modell/arbeit/PauseEingang.h"
#include "modell/mcp/Auftraege.h"
#include "modell/mcp/Kennungsvergabe.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;
using plattform::Text;
namespace fs = std::filesystem;

namespace {

// Applied to each value that goes into a query string below; the fixed parts of the paths are
// plain literals.
std::string D(std::string_view wert) { return kunde::DienstKunde::Daten(wert); }

// One tool of the table: its texts and how its handler calls the class.
struct Eintrag {
    const char* Name;
    const char* Beschreibung;
    std::vector<Argument> Argumente;
    // Takes the class as a parameter instead of capturing it, so the table depends on no instance.
    // AusTabelle binds the instance later.
    std::function<std::string(const WunschWerkzeuge&, const JsonWert&, std::stop_token)> Lauf;
};

// Each argument name stands twice, in the schema list and in the handler's lookup. The two must
// agree, because a name that differs reads as an absent argument and raises no error. Numbers and
// truth values are declared as strings too, since Alle names no booleans; the methods parse them.
std::vector<Eintrag> Tabelle() {
    using W = WunschWerkzeuge;
    // Handlers copy this helper because they outlive the function. It captures nothing itself, so
    // the copy refers to nothing that is gone.
    const auto T = [](const JsonWert& a, const char* n) { return Werkzeugklasse::Text(a, n); };
    return {
        {"steuerhof_wunsch",
         "Fehlt dir ein Werkzeug, eine Angabe oder ein Ablauf (Steuerhof, MCP-Server, Skill, Hilfsskript), der dich "
         "effizienter machen würde, oder kostet dich etwas wiederholt unnötig Zeit/Tokens: hier melden, statt es zu "
         "umgehen. Der Steuerhof-Chat prüft und setzt es um; du arbeitest weiter.",
         {{"titel", "Kurz: was fehlt", true},
          {"beschreibung", "Wobei es fehlte, was du stattdessen tun musstest, was dir helfen würde", true},
          {"dringlichkeit",
           "dringend (bremst die Arbeit, kommt vor allem anderen und schnell in eine Fassung) | normal (Vorgabe) | "
           "später (wird nicht gleich gestartet)",
           false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             // The inner lambda may capture by reference, because SicherVoll runs it before
             // returning, while the arguments are still alive.
             return W::SicherVoll(
                 [&] { return w.WunschAsync(T(a, "titel"), T(a, "beschreibung"), s, T(a, "dringlichkeit")); });
         }},
        {"dringlichkeit",
         "Dringlichkeit einer Aufgabe, eines Wunsches oder Tickets setzen: dringend (ein Mangel bremst die Arbeit – "
         "kommt bei naechste_aufgabe, im Ticket-Pool und bei den KI-Workern vor allem anderen dran; nach fertig "
         "meldet der Steuerhof sie für die nächste Fassung), normal oder später. Ulbo sieht dringende oben auf der "
         "Tafel und kann sie zurückstufen. Ohne aufgabe: was gerade dringend ist und auf eine Fassung wartet.",
         {{"aufgabe", "Kennung (leer: nur anzeigen)", false},
          {"stufe", "dringend | normal | später", false},
          {"erinnern_minuten",
           "Nur Steuerhof-Chat: nach so vielen Minuten ohne Fassung erinnern (0 = nie, Vorgabe 60)", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             return W::SicherVoll([&] {
                 return w.DringlichkeitAsync(T(a, "aufgabe"), T(a, "stufe"), T(a, "erinnern_minuten"), s);
             });
         }},
        {"pausieren",
         "Anderen Chats den Befehl zum Pausieren geben, damit Dringendes ungestört durchgeht (main gesperrt halten, "
         "CPU/RAM für einen Fassungsbau, keine Merges in einen Bereich): ziel alle, chat:<8 Zeichen>, rechner:<Name> "
         "oder bereich:<Bereich> (du selbst bist nie betroffen). Die Pausierten committen auf ihrem Zweig, mergen und "
         "pushen nicht nach main, bauen und testen nichts Schweres und warten ohne Tokens; auf den Rechnern starten "
         "keine neuen Bau-, Prüf- und KI-Aufträge (auftraege=false: doch). Pausieren bricht nie ab. Endet nach "
         "minuten (Vorgabe 60, höchstens 180) von selbst; früher mit fortsetzen.",
         {{"ziel", "alle | chat:<8 Zeichen> | rechner:<Name> | bereich:<Bereich>", true},
          {"grund", "Warum, kurz", true},
          {"minuten", "Dauer (Vorgabe 60, höchstens 180)", false},
          {"auftraege", "false: Bau-, Prüf- und KI-Aufträge weiter starten", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             return W::SicherVoll([&] {
                 return w.PausierenAsync(T(a, "ziel"), T(a, "grund"), T(a, "minuten"), T(a, "auftraege"), s);
             });
         }},
        {"fortsetzen",
         "Eine eigene Pause aufheben (nr; ohne nr alle eigenen) – die Pausierten erfahren es und machen weiter. Ohne "
         "Pause: zeigt, was pausiert ist.",
         {{"nr", "Nummer der Pause (#…); leer: alle eigenen", false}},
         [T](const W& w, const JsonWert& a, std::stop_token s) {
             return W::SicherVoll([&] { return w.FortsetzenAsync(T(a, "nr"), s); });
         }},
        {"wunsch_chat",
         "Nur der Steuerhof-Chat (auf Ulbos Wunsch): diesen Chat als Empfänger aller steuerhof_wunsch eintragen.",
         {},
         [](const W& w, const JsonWert&, std::stop_token s) {
             return W::SicherVoll([&] { return w.EintragenAsync(s); });
         }},
    };
}


}  // namespace

WunschWerkzeuge::WunschWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort, Wurzelquelle wurzel)
    : Werkzeugklasse(std::move(kunde), std::move(ort), std::move(wurzel)) {}

// The tools keep a reference to this object, so it must outlive them and stay at its address.
std::vector<Werkzeug> WunschWerkzeuge::Alle() const { return AusTabelle(*this, Tabelle()); }

// Eight characters is the form in which pausieren expects a chat as its target.
std::string WunschWerkzeuge::Kurz(std::string_view text) { return std::string(Text::Anfang(text, 8)); }

// Names the sender: session "0123456789ab" gives "chat:01234567". Without a session, or with an
// empty one, the machine's name stands in, so a wish can be reported from outside a chat session
// too.
std::string WunschWerkzeuge::Von(const std::optional<std::string>& sitzung) const {
    if (sitzung && !sitzung->empty()) return "chat:" + Kurz(*sitzung);
    return Ort().Rechner;
}

// ---- Wishes ----

std::string WunschWerkzeuge::WunschAsync(const Text_t& titelArg, const Text_t& beschreibungArg, std::stop_token stop,
                                         const Text_t& dringlichkeit) const {
    // The urgency is read before the first request, so a mistyped one is refused without leaving
    // an entry behind. None or an empty text means normal.
    auto stufe = modell::Dringlichkeitsstufe::Normal;
    if (dringlichkeit && !dringlichkeit->empty()) {
        const auto gelesen = modell::Dringlichkeiten::Aus(*dringlichkeit);
        if (!gelesen) return "dringlichkeit: dringend, normal oder später.";
        stufe = *gelesen;
    }
    const auto [projekt, sitzung] = OrtAsync(stop);
    const auto& client = Kunde().Aufrufclient();
    const auto liste = client.Hole("api/aufgaben?projekt=" + D(projekt) + "&bereich=Wunsch", stop);
    // Both statuses are answered as a missing right at the project. Other failures are thrown and
    // become text in the wrapper.
    if (liste.Status == 401 || liste.Status == 404) return "Kein Recht am Projekt " + projekt + ".";
    if (!liste.Erfolg()) throw plattform::HttpFehler(kunde::Dienstfehler::TextAsync(liste), liste.Status);
    const auto wert = plattform::Json::Lies(liste.Inhalt);
    // A JSON null in the answer counts as an empty list, because it could not be read as a vector
    // of tasks.
    const auto wuensche = wert.is_null() ? std::vector<modell::Aufgabe>{}
                                         : modell::ModellJson::LiesWert<std::vector<modell::Aufgabe>>(wert);

    // The number must be known before the entry is written, since the entry, the urgency and the
    // start command all refer to the wish by this Kennung.
    const auto kennung = "SW." + std::to_string(NaechsteNummerAsync(projekt, wuensche, stop));
    const auto von = Von(sitzung);
    const auto beschreibung = beschreibungArg.value_or("");
    const auto titel = Text::Gekuerzt(titelArg.value_or(""), 300);
    // The sender is appended after the shortening, so a long description cannot push it out. The
    // entry holds a description shortened with the limit 900, while the new chat's order below
    // uses 3000.
    const modell::Aufgabe wunsch{.Projekt = projekt,
                                 .Bereich = "Wunsch",
                                 .Etappe = "Wunsch",
                                 .Kennung = kennung,
                                 .Titel = titel,
                                 .Stand = modell::AufgabenStand::Offen,
                                 .Reihenfolge = 0,
                                 .Verweis = Text::Gekuerzt(beschreibung, 900) + " (von " + von + ")"};
    // The model is written to text and read back because PostJsonAsync takes a JSON value. The
    // same detour appears at the other requests that send a model.
    const auto angelegt = kunde::JsonWege::PostJsonAsync(
        client, "api/aufgaben", plattform::Json::Lies(modell::ModellJson::Schreibe(wunsch)), stop);
    // Without an entry there is nothing to rank or start, so the chain ends here.
    if (!angelegt.Erfolg()) return "Nicht eingetragen (" + kunde::Dienstfehler::TextAsync(angelegt) + ")";

    auto auftrag = Auftrag(kennung, titel, Text::Gekuerzt(beschreibung, 3000), von);
    std::string bemerkung;
    if (stufe != modell::Dringlichkeitsstufe::Normal) {
        // Runs only after the entry exists, since the request names it. SetzenAsync returns a
        // refusal as text, so a failed urgency shows up in the remark and does not undo the wish.
        bemerkung = " " + SetzenAsync(client, projekt, kennung, modell::Dringlichkeiten::Name(stufe), von, stop);
        if (stufe == modell::Dringlichkeitsstufe::Spaeter)
            return "Eingetragen: " + kennung + " (später) – kein neuer Chat, er wartet in der Liste." + bemerkung;
        // Put in front of the order, so that the new chat reads the urgency before the task.
        auftrag = "DRINGEND – bremst die Arbeit, zügig umsetzen und die neue Fassung bald bauen. " + auftrag;
    }

    // The reporting chat's own machine is the default. It stays when there is no SW.0 or when its
    // Verweis does not yield both a chat and a machine.
    auto rechner = Ort().Rechner;
    for (const auto& w : wuensche) {
        // The other entries are passed over, since their Verweis can hold "chat:" as well, there
        // naming the sender. The first SW.0 decides.
        if (w.Kennung != "SW.0") continue;
        // Only the machine is used. The registered chat itself gets no message here; each wish
        // that is not put off asks for a chat of its own.
        if (const auto empfaenger = EmpfaengerAus(w.Verweis)) rechner = empfaenger->Rechner;
        break;
    }
    const JsonWert befehl = {
        {"projekt", projekt}, {"rechner", rechner}, {"art", "Starten"}, {"aufgabe", kennung}, {"text", auftrag}};
    const auto gestartet = kunde::JsonWege::PostJsonAsync(client, "api/befehle", befehl, stop);
    // The entry is already stored at this point, so a refused start is reported with its status
    // and the wish stays in the list.
    if (gestartet.Erfolg())
        return "Eingetragen: " + kennung + ". Ein neuer Chat auf " + rechner + " setzt ihn um – arbeite weiter." +
               bemerkung;
    return "Eingetragen: " + kennung + ". Starten darf dieser Schlüssel nicht (" + std::to_string(gestartet.Status) +
           ") – der Wunsch wartet in der Liste." + bemerkung;
}

// Gathers texts in which wish numbers may occur and leaves the choice to NaechsteWunschnummer. The
// sources are the service's lists, the roadmap and commit subjects on origin/main, and the roadmap
// in the working folder. A source that fails is left out, so the number rests on whatever could be
// read.
std::int64_t WunschWerkzeuge::NaechsteNummerAsync(const std::string& projekt,
                                                  const std::vector<modell::Aufgabe>& wuensche,
                                                  std::stop_token stop) const {
    // The elements are optional so that a git result can go in without a check, even when the
    // command gave nothing.
    std::vector<std::optional<std::string>> texte;
    // These were already fetched by the caller and go in first, so they count even if the request
    // for the whole project fails.
    for (const auto& w : wuensche) texte.emplace_back(w.Kennung);
    try {
        // Asks without the area filter, so a wish number used by a task of another area is seen
        // too.
        const auto alle = HoleJsonAsync("api/aufgaben?projekt=" + D(projekt), stop);
        if (!alle.is_null())
            for (const auto& a : modell::ModellJson::LiesWert<std::vector<modell::Aufgabe>>(alle))
                texte.emplace_back(a.Kennung);
    } catch (const plattform::Fehler&) {
        // Without the service's list the other sources still count.
    }
    const auto wurzel = WurzelAsync(stop);
    std::error_code fehler;
    // The overload with an error code does not throw for a missing or unreadable folder; the git
    // sources are then simply skipped.
    if (!wurzel.empty() && fs::is_directory(wurzel, fehler)) {
        using std::chrono::seconds;
        // Must come before the two reads of origin/main, which otherwise see the state of the last
        // fetch. Its result is not examined: without a connection that older state is still used.
        kunde::GitInfo::GitTextAsync(wurzel, seconds(15), {"fetch", "-q", "origin", "main"}, stop);
        // Reads the file out of the remote branch's commit, so neither the checked-out branch nor
        // local changes matter.
        texte.push_back(kunde::GitInfo::GitTextAsync(wurzel, seconds(5),
                                                     {"show", "origin/main:Steuerhof/docs/roadmap.md"}, stop));
        // Git receives the pattern SW\.[0-9], with the dot taken literally: "SW.12" matches,
        // "SW12" does not. The limit of 2000 counts matching commits, not all commits looked
        // through.
        texte.push_back(kunde::GitInfo::GitTextAsync(
            wurzel, seconds(10), {"log", "origin/main", "-E", "--grep=SW\\.[0-9]", "-n", "2000", "--format=%s"},
            stop));
        // The copy in the working folder is read as well, as it may hold numbers that are not yet
        // on origin/main.
        const auto datei = fs::path(wurzel) / "Steuerhof" / "docs" / "roadmap.md";
        try {
            if (fs::is_regular_file(datei, fehler)) texte.emplace_back(plattform::Datei::LiesText(datei));
        } catch (const plattform::Fehler&) {
        }
    }
    return modell::Kennungsvergabe::NaechsteWunschnummer(texte);
}

// Builds the whole order for a chat that knows nothing of the wish. The Kennung is repeated at
// each command the chat is to call (uebernehmen, fertig, blockiert), so that it can use them as
// written.
std::string WunschWerkzeuge::Auftrag(std::string_view kennung, std::string_view titel, std::string_view beschreibung,
                                     std::string_view von) {
    const std::string k(kennung);
    return "Steuerhof-Wunsch " + k + " von " + std::string(von) + ": " + std::string(titel) + ". " +
           std::string(beschreibung) +
           "\nPrüfe den Wunsch: Ist er gut (macht die KI effizienter, passt zu den Regeln des Repos, kein Doppel), "
           "setze ihn ohne Rückfrage um – lage, uebernehmen " +
           k +
           ", eigener Worktree, Tests grün, nach main, neue Fassung bauen und so schnell wie möglich ausrollen "
           "(Steuerhof/CLAUDE.md), dann fertig " +
           k +
           ": der Steuerhof meldet dem Melder selbst „umgesetzt ab Fassung …“ (sofort, wenn die Fassung erstellt "
           "ist, sonst bei version_erstellt). Ist er nicht gut: blockiert " +
           k +
           " mit Grund – der Melder bekommt den Grund vom Steuerhof. Danach ist dieser Chat abgeschlossen: Worktree "
           "und Zweig wegräumen und nichts Weiteres aufnehmen – jeder Wunsch bekommt einen eigenen Chat.";
}

// Reads back what EintragenAsync writes: "chat:abc rechner:pc1" gives the chat "abc" and the
// machine "pc1". The order of the words does not matter, unknown words are ignored, and of a
// repeated one the last counts. A change to the format must be made in both places.
std::optional<WunschWerkzeuge::Empfaenger> WunschWerkzeuge::EmpfaengerAus(const Text_t& verweis) {
    if (!verweis) return std::nullopt;
    Empfaenger e;
    for (const auto teil : Text::Teile(*verweis, ' ')) {
        if (teil.empty()) continue;
        if (teil.size() >= 5 && teil.starts_with("chat:")) {
            e.Chat = std::string(teil.substr(5));
        } else if (teil.size() >= 8 && teil.starts_with("rechner:")) {
            e.Rechner = std::string(teil.substr(8));
        }
    }
    // A prefix with nothing behind it, such as "chat:", counts as missing. Half a receiver is no
    // receiver.
    if (e.Chat.empty() || e.Rechner.empty()) return std::nullopt;
    return e;
}

std::string WunschWerkzeuge::EintragenAsync(std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    // A registration names a chat, so there is nothing to register without a session.
    if (!sitzung) return std::string(OhneSitzung);
    // Uses the area of the wishes, because WunschAsync looks for SW.0 in the list filtered by it.
    // The state is Fertig, whereas wishes are created as Offen. The Verweis carries the full
    // session, and only the answer below shortens it.
    const modell::Aufgabe eintrag{.Projekt = projekt,
                                  .Bereich = "Wunsch",
                                  .Etappe = "Wunsch",
                                  .Kennung = "SW.0",
                                  .Titel = "Steuerhof-Chat: nimmt die Wünsche der KI entgegen",
                                  .Stand = modell::AufgabenStand::Fertig,
                                  .Reihenfolge = 0,
                                  .Verweis = "chat:" + *sitzung + " rechner:" + Ort().Rechner};
    const auto antwort = kunde::JsonWege::PostJsonAsync(
        Kunde().Aufrufclient(), "api/aufgaben", plattform::Json::Lies(modell::ModellJson::Schreibe(eintrag)), stop);
    if (!antwort.Erfolg()) return "Nicht eingetragen (" + kunde::Dienstfehler::TextAsync(antwort) + ").";
    return "Eingetragen: Wünsche in " + projekt + " gehen an Chat " + Kurz(*sitzung) + " auf " + Ort().Rechner + ".";
}

// Does not throw for a refusal but returns it as a sentence, which WunschAsync adds to its answer
// and DringlichkeitAsync uses as a line. The level is passed on trimmed but unchecked; judging it
// is left to the service.
std::string WunschWerkzeuge::SetzenAsync(const plattform::Http& client, const std::string& projekt,
                                         std::string_view kennung, std::string_view stufe, std::string_view von,
                                         std::stop_token stop) {
    const modell::DringlichkeitEingang eingang{.Projekt = projekt,
                                               .Kennung = std::string(Text::Getrimmt(kennung)),
                                               .Stufe = std::string(Text::Getrimmt(stufe)),
                                               .Von = std::string(von)};
    const auto antwort = kunde::JsonWege::PostJsonAsync(
        client, "api/dringlichkeit", plattform::Json::Lies(modell::ModellJson::Schreibe(eingang)), stop);
    const auto text = Antworttext(antwort.Inhalt);
    if (antwort.Erfolg()) return text;
    // Tested before the general refusal, so that a service without this path gets an explanation
    // instead of its bare answer text.
    if (antwort.Status == 404) return "Dringlichkeit: der Steuerhof-Dienst ist älter (ab der nächsten Fassung).";
    return "Dringlichkeit nicht gesetzt: " + text;
}

// ---- Urgencies and pauses ----

std::string WunschWerkzeuge::DringlichkeitAsync(const Text_t& aufgabe, const Text_t& stufe,
                                                const Text_t& erinnernMinuten, std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    const auto& client = Kunde().Aufrufclient();
    // Collects the answer of up to three steps: set the reminder, set a level, show the current
    // picture. The first two run only when their argument is given, so a call without arguments
    // just shows the picture.
    std::vector<std::string> zeilen;
    if (erinnernMinuten && !erinnernMinuten->empty()) {
        // 0 is allowed and switches the reminder off; "-1" or a word is refused before anything is
        // sent.
        const auto minuten = GanzzahlIn(*erinnernMinuten, 0, INT32_MAX);
        if (!minuten) return "erinnern_minuten: eine Zahl ab 0.";
        const JsonWert erinnern = {{"projekt", projekt}, {"minuten", *minuten}};
        const auto antwort = kunde::JsonWege::PostJsonAsync(client, "api/dringlichkeit/erinnern", erinnern, stop);
        // A refusal becomes a line of the answer and does not stop the steps that follow.
        if (!antwort.Erfolg())
            zeilen.push_back("Erinnerung nicht gesetzt (" + kunde::Dienstfehler::TextAsync(antwort) + ").");
        else if (*minuten == 0)
            zeilen.push_back("Erinnerung aus.");
        else
            zeilen.push_back("Erinnert wird nach " + std::to_string(*minuten) + " Min. ohne Fassung.");
    }
    if (aufgabe && !aufgabe->empty()) {
        if (!stufe || stufe->empty()) return "stufe fehlt: dringend, normal oder später.";
        zeilen.push_back(SetzenAsync(client, projekt, *aufgabe, *stufe, Von(sitzung), stop));
    }
    // Fetched after the changes, so that the picture already takes them into account. If the
    // request is refused, the lines gathered so far are still answered.
    const auto bild = client.Hole("api/dringlichkeit?projekt=" + D(projekt), stop);
    if (bild.Erfolg()) {
        const auto wert = plattform::Json::Lies(bild.Inhalt);
        if (!wert.is_null()) {
            const auto gelesen = modell::ModellJson::LiesWert<modell::Dringlichkeitsbild>(wert);
            const bool hatZeilen = gelesen.Zeilen && !gelesen.Zeilen->empty();
            // The sentence that nothing is urgent appears only when there is no other line. If a
            // task was just set to normal and the picture is empty, the confirmation stands alone.
            if (hatZeilen || !zeilen.empty()) {
                if (gelesen.Zeilen) zeilen.insert(zeilen.end(), gelesen.Zeilen->begin(), gelesen.Zeilen->end());
            } else {
                zeilen.push_back("Nichts ist dringend.");
            }
        }
    }
    std::string aus;
    // The break goes before each line but the first, so the answer does not end with an empty
    // line.
    for (std::size_t i = 0; i < zeilen.size(); ++i) aus += (i ? "\n" : "") + zeilen[i];
    return aus;
}

std::string WunschWerkzeuge::PausierenAsync(const Text_t& ziel, const Text_t& grund, const Text_t& minutenArg,
                                            const Text_t& auftraegeArg, std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    // The pause is sent with the session as its owner, and fortsetzen needs the same session to
    // lift it, so a pause without one is refused.
    if (!sitzung) return std::string(OhneSitzung);
    std::int64_t minuten = 60;
    if (minutenArg && !minutenArg->empty()) {
        // Checks only that the text is a number that fits 32 bits, which keeps the cast below free
        // of loss. The maximum of 180 named in the tool text is not applied here.
        const auto gelesen = GanzzahlIn(*minutenArg, INT32_MIN, INT32_MAX);
        if (!gelesen) return "minuten: eine Zahl.";
        minuten = *gelesen;
    }
    // Only "false", in any case and with blanks around it, lets jobs go on starting. An absent
    // argument or another word keeps true, with which the pause holds jobs back as well.
    const bool auftraege = !(auftraegeArg && Text::Klein(Text::Getrimmt(*auftraegeArg)) == "false");
    const modell::PauseEingang eingang{.Projekt = projekt,
                                       .Ziel = ziel.value_or(""),
                                       .Grund = grund.value_or(""),
                                       .Minuten = static_cast<std::int32_t>(minuten),
                                       .Sitzung = *sitzung,
                                       .Auftraege = auftraege};
    const auto antwort = kunde::JsonWege::PostJsonAsync(
        Kunde().Aufrufclient(), "api/pausen", plattform::Json::Lies(modell::ModellJson::Schreibe(eingang)), stop);
    // Comes before the general failure, because a 404 is answered with the fixed text about an
    // older service.
    if (antwort.Status == 404) return std::string(PausenAelter);
    if (!antwort.Erfolg()) return "Nicht pausiert: " + Antworttext(antwort.Inhalt);
    const auto pause = plattform::Json::Lies(antwort.Inhalt);
    if (!pause.is_object()) return "Keine Antwort.";
    // contains is asked first, since [] on a constant JSON object must not be used with a missing
    // key. A missing or wrongly typed number shows as 0, a missing target as an empty text.
    const auto nr = pause.contains("nr") && pause["nr"].is_number_integer() ? pause["nr"].get<std::int64_t>() : 0;
    const auto wohin = pause.contains("ziel") && pause["ziel"].is_string() ? pause["ziel"].get<std::string>() : "";
    return "Pause #" + std::to_string(nr) + " für " + wohin + " läuft " + std::to_string(minuten) +
           " Min. – die Betroffenen sind benachrichtigt. Aufheben: fortsetzen nr=" + std::to_string(nr) + ".";
}

std::string WunschWerkzeuge::FortsetzenAsync(const Text_t& nrArg, std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    if (!sitzung) return std::string(OhneSitzung);
    // 0 is what is sent when no number was given; the tool text promises that all of the chat's
    // own pauses are then lifted.
    std::int64_t nr = 0;
    if (nrArg && !nrArg->empty()) {
        // Accepts the number as PausierenAsync prints it: "#12" and "12" both give 12.
        std::string_view rest = *nrArg;
        while (!rest.empty() && rest.front() == '#') rest.remove_prefix(1);
        const auto gelesen = GanzzahlIn(rest, INT64_MIN, INT64_MAX);
        if (!gelesen) return "nr: eine Zahl.";
        nr = *gelesen;
    }
    const modell::PauseAufheben aufheben{.Projekt = projekt, .Nr = nr, .Sitzung = *sitzung};
    const auto& client = Kunde().Aufrufclient();
    const auto antwort = kunde::JsonWege::PostJsonAsync(
        client, "api/pausen/aufheben", plattform::Json::Lies(modell::ModellJson::Schreibe(aufheben)), stop);
    const auto text = Antworttext(antwort.Inhalt);
    if (antwort.Erfolg()) return text;
    // Must precede the list request below, which goes to the same group of paths and is of no use
    // if the service does not know them.
    if (antwort.Status == 404) return std::string(PausenAelter);
    // After a refusal the current pauses are added to the service's reason, so the chat can see
    // which numbers exist. The list is appended as the service sent it.
    const auto liste = client.Hole("api/pausen?projekt=" + D(projekt) + "&sitzung=" + D(*sitzung), stop);
    if (!liste.Erfolg()) throw plattform::HttpFehler(kunde::Dienstfehler::TextAsync(liste), liste.Status);
    return text + " " + liste.Inhalt;
}

}  // namespace orvane::mcp
