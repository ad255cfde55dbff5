// Messages and questions, waiting for other work, task conditions and test records, the
// main-branch lock and branch reviews.

#include <algorithm>
#include <chrono>
#include <set>

#include "kunde/Dienstfehler.h"
#include "kunde/GitInfo.h"
#include "kunde/JsonWege.h"
#include "mcp/werkzeuge/SteuerhofWerkzeuge.h"
#include "modell/arbeit/AufgabenZusatz.h"
#include "modell/arbeit/Versionsregeln.h"
#include "modell/bau/Testlauf.h"
#include "modell/bau/Zweigreview.h"
#include "modell/bau/ZweigreviewAnstoss.h"
#include "modell/bau/ZweigreviewSchalter.h"
#include "modell/bau/Zweigreviews.h"
#include "modell/mcp/Auftraege.h"
#include "modell/ressourcen/Prozesswarten.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using kunde::DienstKunde;
using kunde::Dienstfehler;
using plattform::JsonWert;
using plattform::Text;

namespace {

// Used for the values that the methods below put into query strings, such as the project, task and
// session names.
std::string D(std::string_view wert) { return DienstKunde::Daten(wert); }

// A missing value becomes JSON null, so its key still stands in the request; an empty string stays
// an empty string and is not turned into null.
JsonWert OderNull(const std::optional<std::string>& wert) { return wert ? JsonWert(*wert) : JsonWert(nullptr); }

// The separator goes before each part except the first, so one part comes back bare and an empty
// list gives an empty string.
std::string Verbunden(const std::vector<std::string>& teile, std::string_view trenner = ", ") {
    std::string aus;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i) aus += trenner;
        aus += teile[i];
    }
    return aus;
}

// Line endings as blanks.
std::string EineZeile(std::string_view text) {
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "\r\n" pair counts as one line end: "a\r\nb" becomes "a b" with a single blank, just
        // as a lone '\r' or '\n' does.
        if (text[i] == '\r') {
            aus.push_back(' ');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            aus.push_back(' ');
        } else {
            aus.push_back(text[i]);
        }
    }
    return aus;
}

// The highest number after "AU." among the identifiers (blanks and a sign allowed), 0 for others.
int HoechsteNummer(const std::vector<modell::Aufgabe>& aufgaben, std::string_view vorsatz) {
    // Starting from 0 means negative numbers never win, and a list without a usable identifier
    // makes the caller begin at 1.
    long long hoechste = 0;
    for (const auto& a : aufgaben) {
        if (!a.Kennung.starts_with(vorsatz)) continue;
        const auto rest = Text::Getrimmt(std::string_view(a.Kennung).substr(vorsatz.size()));
        // The sign is removed only for the digit check; the parse below still reads rest with its
        // sign. With "AU.3", "AU.12" and "AU.x" the last one is skipped here and the result is 12.
        auto zahl = rest;
        if (!zahl.empty() && (zahl.front() == '+' || zahl.front() == '-')) zahl.remove_prefix(1);
        if (zahl.empty() || !std::all_of(zahl.begin(), zahl.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        const auto wert = Text::LiesGanzzahl(rest);
        // Numbers outside the 32-bit range are passed over, which keeps the cast in the return
        // statement free of loss.
        if (wert && *wert >= INT32_MIN && *wert <= INT32_MAX) hoechste = std::max<long long>(hoechste, *wert);
    }
    return static_cast<int>(hoechste);
}

// Refuses empty text, signs and blanks, so callers can run it before parsing a number that must
// not be negative.
bool NurZiffern(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// ---- Messages and questions ----

std::string SteuerhofWerkzeuge::NachrichtAsync(const Text_t& an, const Text_t& text, std::stop_token stop) const {
    // The place of the call supplies both project and session. The sender is the first 8
    // characters of the session, or the machine name when there is no session.
    const auto [projekt, sitzung] = OrtAsync(stop);
    const auto von = sitzung ? std::string(Text::Anfang(*sitzung, 8)) : Ort().Rechner;
    JsonWert anfrage = JsonWert::object();
    anfrage["projekt"] = projekt;
    anfrage["von"] = von;
    // Recipient and text are not checked here. A missing one goes out as null, and a refusal by
    // the service comes back to the caller as the "Nicht gesendet" text.
    anfrage["an"] = OderNull(an);
    anfrage["text"] = OderNull(text);
    const auto antwort = Poste("api/nachrichten", anfrage, stop);
    if (!antwort.Erfolg()) return "Nicht gesendet (" + Dienstfehler::TextAsync(antwort) + ")";
    return "Gesendet an " + an.value_or("") + ".";
}

std::string SteuerhofWerkzeuge::NachrichtenAsync(std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    // Without a start number the key goes with an empty value, so that the service picks where
    // to start rather than being told "after message 0".
    const auto liste = ListeAsync<modell::Nachricht>(
        "api/nachrichten?projekt=" + D(projekt) + "&fuer=" + D(sitzung.value_or("")) + "&nach=", stop);
    if (liste.empty()) return "Keine Nachrichten.";
    // The address under which messages reach this very chat. Without a session there is none, and
    // then every message counts as meant for others and is shortened.
    const std::optional<std::string> eigene =
        sitzung ? std::optional<std::string>("chat:" + modell::Zweigreviews::SitzungKurz(*sitzung)) : std::nullopt;
    std::vector<std::string> zeilen;
    // Shows the last 15 entries in the order the service gave them: with 40 messages the loop
    // starts at index 25. The size test must come before the subtraction, which would wrap around
    // on the unsigned size of a shorter list.
    for (auto i = liste.size() > 15 ? liste.size() - 15 : 0; i < liste.size(); ++i) {
        const auto& n = liste[i];
        auto text = EineZeile(n.Text);
        // A message addressed to this chat is kept whole because the chat has to act on it; the
        // others are cut to 200.
        if (!(eigene && n.An == *eigene)) text = Text::Gekuerzt(text, 200);
        zeilen.push_back(ZeitText(n.Zeit) + " " + n.Von + " → " + n.An + ": " + text);
    }
    return Verbunden(zeilen, "\n");
}

// Posts a question to the service and returns at once without waiting for the answer. The returned
// text tells the chat where the answer will turn up, so it can go on with other work.
std::string SteuerhofWerkzeuge::FrageStellenAsync(const Text_t& text, const Text_t& aufgabe,
                                                  const Text_t& vorschlaege, std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    // Stays an empty array when no suggestions were given, so the service gets a list in either
    // case and never null.
    JsonWert liste = JsonWert::array();
    if (!Text::IstNullOderLeer(vorschlaege)) {
        for (auto& v : modell::Fragen::VorschlaegeAus(*vorschlaege)) liste.push_back(std::move(v));
    }
    JsonWert anfrage = JsonWert::object();
    anfrage["projekt"] = projekt;
    anfrage["sitzung"] = OderNull(sitzung);
    anfrage["aufgabe"] = OderNull(aufgabe);
    anfrage["text"] = OderNull(text);
    anfrage["vorschlaege"] = std::move(liste);
    const auto antwort = Poste("api/fragen", anfrage, stop);
    if (!antwort.Erfolg()) return "Nicht gestellt (" + Dienstfehler::TextAsync(antwort) + ")";
    const auto wert = plattform::Json::Lies(antwort.Inhalt);
    // The number is known only from the service's reply. A reply that parses as null has no record
    // to read, so the number is then left blank.
    const auto nr =
        wert.is_null() ? std::string() : std::to_string(modell::ModellJson::LiesWert<modell::Frage>(wert).Nr);
    return "Frage #" + nr +
           " steht auf der Tafel. Die Antwort kommt als Nachricht (oder mit fragen nachsehen); bis dahin an anderem "
           "weiterarbeiten.";
}

std::string SteuerhofWerkzeuge::FragenAsync(const Text_t& aufgabe, std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    auto pfad = "api/fragen?projekt=" + D(projekt);
    // A given task takes precedence over the session: the list then covers the questions of that
    // task rather than those of this chat.
    pfad += aufgabe ? "&aufgabe=" + D(*aufgabe) : "&sitzung=" + D(sitzung.value_or(""));
    const auto fragen = ListeAsync<modell::Frage>(pfad, stop);
    if (fragen.empty()) return "Keine Fragen.";
    return FragenText(fragen);
}

// Takes the list by value because it sorts its own copy. Highest numbers come first and at most 15
// lines are written, so with more questions the lowest numbers drop out.
std::string SteuerhofWerkzeuge::FragenText(std::vector<modell::Frage> fragen) {
    std::stable_sort(fragen.begin(), fragen.end(), [](const auto& a, const auto& b) { return a.Nr > b.Nr; });
    std::vector<std::string> zeilen;
    for (std::size_t i = 0; i < fragen.size() && i < 15; ++i) {
        const auto& f = fragen[i];
        auto zeile = "#" + std::to_string(f.Nr) + " " + modell::Fragen::Wort(f.Stand);
        if (f.Aufgabe && !f.Aufgabe->empty()) zeile += " (" + *f.Aufgabe + ")";
        zeile += ": " + Text::Gekuerzt(EineZeile(f.Text), 100);
        if (f.Beitraege && !f.Beitraege->empty()) {
            // Only the last contribution is shown, so the line ends with the latest word on the
            // question. back() needs the preceding test, as it is undefined on an empty list.
            const auto& b = f.Beitraege->back();
            zeile += " → " + (b.VonUlbo ? std::string("Ulbo") : "Chat " + b.Von) + ": " +
                     Text::Gekuerzt(EineZeile(b.Text), 200);
        }
        zeilen.push_back(std::move(zeile));
    }
    return Verbunden(zeilen, "\n");
}

// Answers a question or withdraws it, both through the same request; the flag zurueckziehen tells
// the service which of the two is meant and also picks the text returned here.
std::string SteuerhofWerkzeuge::FrageAntwortenAsync(const Text_t& nr, const Text_t& text, bool zurueckziehen,
                                                    std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    // Accepts the number as FragenText prints it, so "#12" and "12" mean the same question. A
    // missing nr becomes an empty view and is refused below.
    std::string_view roh = nr ? std::string_view(*nr) : std::string_view();
    while (!roh.empty() && roh.front() == '#') roh.remove_prefix(1);
    // Any number of 18 digits fits into 64 bits, so the length limit rules out an overflow in the
    // parse. Signs and blanks are refused by the digit check.
    const auto zahl = NurZiffern(roh) && roh.size() <= 18 ? Text::LiesGanzzahl(roh) : std::nullopt;
    if (!nr || !zahl) return "nr: die Nummer der Frage, z. B. 12.";
    JsonWert anfrage = JsonWert::object();
    anfrage["projekt"] = projekt;
    anfrage["sitzung"] = OderNull(sitzung);
    anfrage["text"] = OderNull(text);
    anfrage["zurueckziehen"] = zurueckziehen;
    // The path is built from the parsed number and not from the text passed in, so nothing but
    // digits can get into it; "#007" addresses question 7.
    const auto nummer = std::to_string(*zahl);
    const auto antwort = Poste("api/fragen/" + nummer + "/antwort", anfrage, stop);
    if (!antwort.Erfolg()) return "Nicht gesendet (" + Dienstfehler::TextAsync(antwort) + ")";
    return zurueckziehen ? "Frage #" + nummer + " zurückgezogen."
                         : "Frage #" + nummer + ": Antwort steht auf der Tafel, Ulbo ist wieder dran.";
}

// ---- Waiting ----

std::optional<std::vector<modell::Aufgabe>> SteuerhofWerkzeuge::RechtlicheListeAsync(const std::string& pfad,
                                                                                     std::stop_token stop) const {
    const auto antwort = Kunde().Aufrufclient().Hole(pfad, stop);
    // These two answers mean that the project is closed to this caller and give nullopt, which
    // WartenAufAsync turns into its "Kein Recht" text. An empty vector, in contrast, means access
    // with no tasks. Other failures throw, so that they are not mistaken for either.
    if (antwort.Status == 401 || antwort.Status == 404) return std::nullopt;
    if (!antwort.Erfolg()) throw plattform::HttpFehler(Dienstfehler::TextAsync(antwort), antwort.Status);
    const auto wert = plattform::Json::Lies(antwort.Inhalt);
    if (wert.is_null()) return std::vector<modell::Aufgabe>{};
    return modell::ModellJson::LiesWert<std::vector<modell::Aufgabe>>(wert);
}

// Makes a task wait for others. First the arguments are checked, then new tasks are created for
// neu and prozess, and last the waiting list of the task is written, merged from its old entries,
// the removals and the additions. The order matters: a wrong process name or an unknown identifier
// ends the call before anything has been created.
std::string SteuerhofWerkzeuge::WartenAufAsync(const Text_t& aufgabeArg, const Text_t& auf, const Text_t& neu,
                                               const Text_t& grundArg, std::stop_token stop, const Text_t& prozess,
                                               const Text_t& entfernen) const {
    // Something that has to be created as a task before it can be waited for. Without a Verweis of
    // its own it later gets the default one, made of the waiting task and the reason.
    struct Posten {
        std::string Titel;
        std::optional<std::string> Verweis;
    };
    const std::string aufgabe(Text::Getrimmt(aufgabeArg.value_or("")));
    const std::string grund = grundArg.value_or("");
    std::vector<Posten> posten;
    if (neu) {
        // Only the semicolon separates titles, so a title may contain commas. Blank parts are
        // dropped: "a;; b" gives the two titles "a" and "b".
        for (auto teil : Text::Teile(*neu, ';')) {
            const auto titel = Text::Getrimmt(teil);
            if (!titel.empty()) posten.push_back({std::string(titel), std::nullopt});
        }
    }
    if (!Text::IstNullOderLeer(prozess)) {
        // The last '@' separates name and machine: "cl@PC2" gives the name "cl" and the machine
        // "PC2". Without one, the process is taken to be on this machine. An '@' in first place
        // does not split, so the whole text then goes through the name check.
        const auto at = prozess->rfind('@');
        std::optional<std::string> roh = *prozess;
        std::string rechner = Ort().Rechner;
        if (at != std::string::npos && at >= 1) {
            roh = prozess->substr(0, at);
            rechner = std::string(Text::Getrimmt(std::string_view(*prozess).substr(at + 1)));
        }
        const auto name = modell::Prozesswarten::Name(roh);
        // An empty machine comes from input such as "cl@", where nothing follows the separator.
        if (!name || rechner.empty()) {
            return "Ungültiger Prozess „" + *prozess +
                   "“: Name ohne .exe (Buchstaben, Ziffern, . _ -), wahlweise Name@Rechner.";
        }
        // Whether a process runs can be looked up only on this machine. For another machine the
        // wait is accepted without a look.
        if (Text::GleichOhneFall(rechner, Ort().Rechner) && !modell::Prozesswarten::Laeuft(*name)) {
            return *name + " läuft auf " + rechner + " nicht – darauf musst du nicht warten.";
        }
        // The reference carries name and machine along with the reason, in the form built by
        // Prozesswarten, so this entry does not use the default reference further down.
        posten.push_back({*name + " auf " + rechner + " beendet",
                          modell::Prozesswarten::Verweis(*name, rechner, "löst " + aufgabe + ": " + grund)});
    }

    const auto [projekt, sitzung] = OrtAsync(stop);
    const auto keinRecht = "Kein Recht am Projekt " + projekt + ".";
    std::vector<std::string> dazu;
    if (!Text::IstNullOderLeer(auf)) {
        const auto aufgaben = RechtlicheListeAsync("api/aufgaben?projekt=" + D(projekt), stop);
        if (!aufgaben) return keinRecht;
        // One unknown identifier rejects the whole call, the known ones included. This has to stay
        // ahead of the creation loop, or a typing error in auf would leave new tasks behind that
        // nothing waits for.
        auto [bekannt, unbekannt] = modell::AufgabenZusatz::KennungenAus(*auf, *aufgaben);
        if (!unbekannt.empty()) {
            std::vector<std::string> genannt;
            for (const auto& u : unbekannt) genannt.push_back("„" + u + "“");
            return "Nichts gesetzt: " + Verbunden(genannt) +
                   " ist keine Kennung einer bestehenden Aufgabe. auf nimmt nur Kennungen (mit , oder ; getrennt, "
                   "eine Kennung mit Leerzeichen ganz); eine erst anzulegende Aufgabe gehört mit ihrem Titel in neu.";
        }
        dazu = std::move(bekannt);
    }
    std::vector<std::string> angelegt;
    if (!posten.empty()) {
        // Numbering needs the existing tasks of this area. If the highest is "AU.7", two new
        // entries become "AU.8" and "AU.9", since the counter is raised before each use.
        const auto aufloesung = RechtlicheListeAsync("api/aufgaben?projekt=" + D(projekt) + "&bereich=Aufloesung", stop);
        if (!aufloesung) return keinRecht;
        auto zaehler = HoechsteNummer(*aufloesung, "AU.");
        for (const auto& p : posten) {
            const auto kennung = "AU." + std::to_string(++zaehler);
            modell::Aufgabe neue;
            neue.Projekt = projekt;
            neue.Bereich = "Aufloesung";
            neue.Etappe = "Aufloesung";
            neue.Kennung = kennung;
            // Title and reference are shortened before sending, to 300 and 900, because both can
            // contain free text of any length from the caller.
            neue.Titel = Text::Gekuerzt(p.Titel, 300);
            neue.Verweis = Text::Gekuerzt(p.Verweis.value_or("löst " + aufgabe + ": " + grund), 900);
            neue.Stand = modell::AufgabenStand::Offen;
            const auto antwort = PosteDatensatz("api/aufgaben", neue, stop);
            // The waiting list is written only after all new tasks exist, so a refusal here
            // returns before the record of the waiting task has been touched.
            if (!antwort.Erfolg()) return kennung + " nicht angelegt (" + Dienstfehler::TextAsync(antwort) + ")";
            angelegt.push_back(kennung);
            // New identifiers join those from auf, so that from here on both kinds are handled
            // alike; angelegt is kept apart only for the closing text.
            dazu.push_back(kennung);
        }
    }
    // A removal on its own is a valid call. This check also guarantees that entfernen holds text
    // whenever dazu is empty, which the dereference in the "Nichts entfernt" text relies on.
    if (dazu.empty() && Text::IstNullOderLeer(entfernen)) {
        return "Nichts zu warten: auf (Kennungen), neu (Titel) oder prozess (Name) angeben – oder entfernen "
               "(Kennungen oder alle).";
    }
    // The present record is read first because the one posted below is built from it: Fertig is
    // carried over, and Braucht starts from the old entries.
    modell::AufgabenZusatz zusatz;
    {
        const auto antwort = Kunde().Aufrufclient().Hole(
            "api/aufgaben/zusatz?projekt=" + D(projekt) + "&aufgabe=" + D(aufgabe), stop);
        if (antwort.Status == 200) {
            const auto wert = plattform::Json::Lies(antwort.Inhalt);
            if (!wert.is_null()) zusatz = modell::ModellJson::LiesWert<modell::AufgabenZusatz>(wert);
        }
    }
    const auto bisher = zusatz.Braucht ? *zusatz.Braucht : std::vector<std::string>{};
    // Splits the old list into what stays and what was really removed. Removal applies to the old
    // entries only, so an identifier named in both entfernen and auf is in the list afterwards.
    const auto [bleibt, entfernt] = modell::AufgabenZusatz::OhneEntfernte(
        bisher, Text::IstNullOderLeer(entfernen) ? std::nullopt : std::optional<std::string_view>(*entfernen));
    // When nothing was added and nothing matched, the list would not change, so no request is sent
    // and the caller is told what the task still waits for.
    if (dazu.empty() && entfernt.empty()) {
        return "Nichts entfernt: „" + std::string(Text::Getrimmt(*entfernen)) + "“ steht nicht unter dem, worauf " +
               aufgabe + " wartet" + (bleibt.empty() ? std::string(" (nichts).") : " (" + Verbunden(bleibt) + ").");
    }
    std::vector<std::string> neuBraucht;
    std::set<std::string> gesehen;
    // Old entries keep their order and new ones follow, each identifier once: "A, B" plus "B,
    // AU.8" gives "A, B, AU.8". The cast gives both pointers the same const type, without which
    // the braced list has no common element type.
    for (const std::vector<std::string>* liste : {&bleibt, static_cast<const std::vector<std::string>*>(&dazu)}) {
        for (const auto& k : *liste) {
            if (gesehen.insert(k).second) neuBraucht.push_back(k);
        }
    }
    modell::AufgabenZusatz neuZusatz;
    neuZusatz.Projekt = projekt;
    neuZusatz.Kennung = aufgabe;
    neuZusatz.Fertig = zusatz.Fertig;
    neuZusatz.Braucht = modell::ListeVon(neuBraucht);
    const auto antwort = PosteDatensatz("api/aufgaben/zusatz", neuZusatz, stop);
    if (!antwort.Erfolg()) return "Nicht gesetzt (" + Dienstfehler::TextAsync(antwort) + ")";
    const auto notiz = entfernt.empty() ? std::string() : "Entfernt: " + Verbunden(entfernt) + ". ";
    // A call that only removed entries ends here, without the request to end the turn, since it
    // started no new wait.
    if (dazu.empty()) {
        const auto zeile = neuBraucht.empty() ? aufgabe + " wartet auf nichts mehr."
                                              : aufgabe + " wartet noch auf " + Verbunden(neuBraucht) + ".";
        if (sitzung) MeldenAsync(notiz + zeile, stop);
        return notiz + zeile;
    }
    // The progress report belongs to a chat, so it is left out when there is no session.
    if (sitzung) MeldenAsync(aufgabe + " wartet auf " + Verbunden(neuBraucht) + ": " + grund, stop);
    return aufgabe + " wartet auf " + Verbunden(neuBraucht) +
           (angelegt.empty() ? std::string() : " (neu angelegt: " + Verbunden(angelegt) + ")") + ".\n" + notiz +
           "Beende jetzt deinen Zug: der Steuerhof weckt dich, sobald alles fertig ist. Die auflösenden Aufgaben "
           "nimmt ein freier Chat (oder du mit uebernehmen, wenn das schneller geht – danach fertig, dann zurück zu " +
           aufgabe + ").";
}

// ---- Conditions and test records ----

std::int32_t SteuerhofWerkzeuge::Zahl(const Text_t& text) {
    // Text that is missing, empty, signed or longer than 10 characters counts as 0. Ten digits are
    // enough for the largest 32-bit value, 2147483647, but also allow "3000000000", which the
    // second check turns into 0.
    if (!text || !NurZiffern(*text) || text->size() > 10) return 0;
    const auto wert = Text::LiesGanzzahl(*text);
    return wert && *wert <= INT32_MAX ? static_cast<std::int32_t>(*wert) : 0;
}

// Sets the conditions of a task from the arguments alone. Unlike WartenAufAsync it does not read
// the stored record first, so a blank fertigWenn goes out as an unset Fertig and is not filled
// from the old value.
std::string SteuerhofWerkzeuge::BedingungenAsync(const Text_t& aufgabe, const Text_t& fertigWenn,
                                                 const Text_t& braucht, std::stop_token stop) const {
    const auto projekt = OrtAsync(stop).first;
    modell::AufgabenZusatz zusatz;
    zusatz.Projekt = projekt;
    zusatz.Kennung = std::string(Text::Getrimmt(aufgabe.value_or("")));
    if (!Text::IstNullOderLeer(fertigWenn)) zusatz.Fertig = std::string(Text::Getrimmt(*fertigWenn));
    zusatz.Braucht = modell::AufgabenZusatz::BrauchtAus(braucht);
    const auto antwort = PosteDatensatz("api/aufgaben/zusatz", zusatz, stop);
    if (!antwort.Erfolg()) return "Nicht gesetzt (" + Dienstfehler::TextAsync(antwort) + ")";
    // The answer describes the record that was sent, not the service's reply, and is put on one
    // line: "x\ny" becomes "x; y". An empty description means that no condition was left in it.
    auto text = modell::AufgabenZusatz::Text(zusatz);
    std::string flach;
    for (const char c : text) {
        if (c == '\n') flach += "; ";
        else flach.push_back(c);
    }
    return aufgabe.value_or("") + ": " + (flach.empty() ? std::string("Bedingungen gelöscht.") : flach);
}

// Stores a test result under the commit that is checked out in the chat's folder. The caller
// passes only target and outcome; commit, machine and time are determined here.
std::string SteuerhofWerkzeuge::TestsMerkenAsync(const Text_t& ziel, const Text_t& gruen, const Text_t& bestanden,
                                                 const Text_t& fehler, std::stop_token stop) const {
    const auto projekt = OrtAsync(stop).first;
    const auto& ordner = Ort().Ordner;
    const auto commit = kunde::GitInfo::GitAsync(ordner, {"rev-parse", "HEAD"}, stop);
    // A full SHA-1 hash has 40 hex digits; anything else, such as the missing result of a folder
    // without a commit, is refused.
    if (!commit || commit->size() != 40) return "Kein Commit im Ordner des Chats.";
    // A record speaks for a commit, so changed tracked files would credit the commit with a result
    // that belongs to other content. Untracked files are left out of this check.
    const auto status = kunde::GitInfo::GitAsync(ordner, {"status", "--porcelain", "--untracked-files=no"}, stop);
    if (status && !status->empty()) {
        return "Nicht gemerkt: der Arbeitsbaum hat Änderungen – erst committen, dann testen und merken.";
    }
    const auto wort = Text::Klein(Text::Getrimmt(gruen.value_or("")));
    // Anything but these four words counts as red, a missing value included, so an unclear input
    // is never recorded as a pass. Case and surrounding blanks do not matter.
    const bool istGruen = wort == "true" || wort == "ja" || wort == "grün" || wort == "gruen";
    modell::Testlauf lauf;
    lauf.Projekt = projekt;
    lauf.Commit = *commit;
    lauf.Ziel = std::string(Text::Getrimmt(ziel.value_or("")));
    lauf.Gruen = istGruen;
    lauf.Bestanden = Zahl(bestanden);
    lauf.Fehler = Zahl(fehler);
    lauf.Rechner = Ort().Rechner;
    lauf.Zeit = plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now());
    const auto antwort = PosteDatensatz("api/testlaeufe", lauf, stop);
    if (!antwort.Erfolg()) return "Nicht gemerkt (" + Dienstfehler::TextAsync(antwort) + ")";
    return "Gemerkt: " + lauf.Ziel + " " + (istGruen ? "grün" : "rot") + " auf " + commit->substr(0, 9) + ".";
}

// Gives one line for each test target: the latest run, and the last green one with the folders
// changed since then.
std::string SteuerhofWerkzeuge::TestsStandAsync(const Text_t& ziel, std::stop_token stop) const {
    const auto projekt = OrtAsync(stop).first;
    auto pfad = "api/testlaeufe?projekt=" + D(projekt);
    if (ziel) pfad += "&ziel=" + D(*ziel);
    const auto laeufe = ListeAsync<modell::Testlauf>(pfad, stop);
    if (laeufe.empty()) return "Keine Testläufe gemerkt.";
    std::vector<std::string> ziele;
    for (const auto& l : laeufe) {
        // Collects the targets in order of first appearance without duplicates; the limit of 14
        // below therefore keeps those that come first in the service's list.
        if (std::find(ziele.begin(), ziele.end(), l.Ziel) == ziele.end()) ziele.push_back(l.Ziel);
    }
    if (ziele.size() > 14) ziele.resize(14);
    std::vector<std::string> zeilen;
    for (const auto& z : ziele) {
        // The first match in the list is taken as the latest, which relies on the service sending
        // the newest runs first. letzter is always set after the loop, because each target was
        // taken from this same list; gruener stays null if no run was green.
        const modell::Testlauf* letzter = nullptr;
        const modell::Testlauf* gruener = nullptr;
        for (const auto& l : laeufe) {
            if (l.Ziel != z) continue;
            if (!letzter) letzter = &l;
            if (!gruener && l.Gruen) gruener = &l;
        }
        auto zeile = z + ": zuletzt " +
                     (letzter->Gruen ? std::string("grün") : "ROT (" + std::to_string(letzter->Fehler) + ")") +
                     " auf " + letzter->Commit.substr(0, 9);
        // If the latest run is itself green, both parts of the line name the same commit, and the
        // folder list shows what has changed since that run.
        if (gruener) {
            zeile += "; grün auf " + gruener->Commit.substr(0, 9) + " (" + gruener->Rechner + "), seither geändert: " +
                     GeaendertSeitAsync(gruener->Commit, stop).value_or("unbekannt (Commit hier nicht vorhanden)");
        }
        zeilen.push_back(std::move(zeile));
    }
    return Verbunden(zeilen, "\n");
}

// Names the top-level folders that differ between the commit and the present working tree. nullopt
// means the comparison could not be made here, which the caller reports as unknown.
std::optional<std::string> SteuerhofWerkzeuge::GeaendertSeitAsync(const std::string& commit,
                                                                  std::stop_token stop) const {
    // A value from the service reaches git only as a commit hash and after the options end, so
    // that it can never be read as an option ("--output=…" would write a file).
    if (!modell::Versionsregeln::IstCommit(commit)) return std::nullopt;
    const auto& ordner = Ort().Ordner;
    // The commit may come from another machine and not have been fetched here. With -e git only
    // tests for the object, and the suffix demands that it resolves to a commit.
    if (!kunde::GitInfo::GitAsync(ordner, {"cat-file", "-e", "--end-of-options", commit + "^{commit}"}, stop)) {
        return std::nullopt;
    }
    // With a single commit, git diff compares against the working tree, so uncommitted changes to
    // tracked files count too. -z separates the paths by NUL and leaves unusual names unquoted,
    // which the split below needs.
    const auto liste = kunde::GitInfo::GitAsync(ordner, {"diff", "--name-only", "-z", "--end-of-options", commit}, stop);
    if (!liste || liste->empty()) return "nichts";
    std::set<std::string> ordnerNamen;
    for (auto teil : Text::Teile(*liste, '\0')) {
        if (teil.empty()) continue;
        const auto strich = teil.find('/');
        // "mcp/werkzeuge/a.cpp" counts as "mcp", and a file without a slash as "Wurzel". The set
        // removes repeats and keeps the names sorted.
        ordnerNamen.insert(strich == std::string_view::npos ? std::string("Wurzel") : std::string(teil.substr(0, strich)));
    }
    if (ordnerNamen.empty()) return "nichts";
    std::vector<std::string> sortiert(ordnerNamen.begin(), ordnerNamen.end());
    // At most six names are written and the rest is counted: eight folders give six names and "
    // (+2)". The minimum keeps the end iterator inside a shorter list.
    std::vector<std::string> erste(sortiert.begin(), sortiert.begin() + std::min<std::size_t>(6, sortiert.size()));
    auto aus = Verbunden(erste);
    if (sortiert.size() > 6) aus += " (+" + std::to_string(sortiert.size() - 6) + ")";
    return aus;
}

// ---- Main lock and reviews ----

std::string SteuerhofWerkzeuge::MainAsync(std::string_view aktion, std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    // The lock is held by a session, so without one there is nobody to lock for or to release.
    if (!sitzung) return std::string(OhneSitzung);
    JsonWert anfrage = JsonWert::object();
    anfrage["projekt"] = projekt;
    anfrage["sitzung"] = *sitzung;
    const auto antwort = Poste("api/merge/" + std::string(aktion), anfrage, stop);
    // Only "freigeben" is treated as a release; any other action is read as an attempt to lock and
    // gets the answers further down.
    if (aktion == "freigeben") {
        if (antwort.Erfolg()) return "main freigegeben.";
        // A failing service is no lock never held: that would report a failed release as done.
        if (antwort.Status >= 500) throw plattform::HttpFehler(Dienstfehler::TextAsync(antwort), antwort.Status);
        return "Dieser Chat hielt main nicht (verfallen oder nie gesperrt).";
    }
    if (antwort.Erfolg()) return "main gesperrt für diesen Chat (20 Minuten). Jetzt nachführen, prüfen, pushen, dann main_freigeben.";
    // The two refusals differ in their body: for 423 it is passed on unchanged as the text, while
    // for 409 it is JSON about the holder and the queue, which Warten puts into words.
    if (antwort.Status == 423) return antwort.Inhalt;
    if (antwort.Status == 409) return Warten(antwort.Inhalt);
    return "Nicht gesperrt (" + Dienstfehler::TextAsync(antwort) + ").";
}

// Turns the body of a refused lock into an instruction to wait. Missing fields leave gaps in the
// text instead of raising an error, because a body that is not an object is replaced by an empty
// one.
std::string SteuerhofWerkzeuge::Warten(std::string_view inhalt) {
    const auto objekt = kunde::JsonWege::LiesObjektAsync(inhalt).value_or(JsonWert::object());
    // An absent field and a null one are treated alike. Strings come out without quotes and other
    // values as their JSON text, so a place in the queue can be sent as the number 3 or as "3".
    const auto glied = [&](const char* name) -> std::optional<std::string> {
        const auto s = objekt.find(name);
        if (s == objekt.end() || s->is_null()) return std::nullopt;
        return s->is_string() ? s->get<std::string>() : s->dump();
    };
    const auto reserviert = objekt.find("reserviert");
    std::string halter;
    // Only a real boolean true selects this wording. It covers the case where nobody holds the
    // lock yet but another chat is ahead in the queue.
    if (reserviert != objekt.end() && reserviert->is_boolean() && reserviert->get<bool>()) {
        halter = "main ist für Chat " + glied("kurz").value_or("") + " reserviert (er ist vor dir in der Reihe).";
    } else {
        const auto seit = objekt.find("seit");
        const auto zweig = glied("zweig");
        halter = "main gehört Chat " + glied("kurz").value_or("") + " (" + glied("rechner").value_or("") +
                 (zweig ? ", " + *zweig : std::string()) + ") seit " +
                 Zeit(seit == objekt.end() ? nullptr : &*seit) + ".";
    }
    const auto platz = glied("platz");
    return "WARTEN: " + halter + (platz ? " Platz " + *platz + " in der Reihe." : std::string()) +
           " Vorgemerkt: wenn du dran bist, ist main 5 Minuten für dich reserviert und die Nachricht „main ist "
           "frei“ kommt von selbst – bis dahin an anderem weiterarbeiten, nicht pushen.";
}

std::string SteuerhofWerkzeuge::ReviewsAsync(const Text_t& aufgabe, std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    const auto liste = ListeAsync<modell::Zweigreview>("api/zweigreviews?projekt=" + D(projekt), stop);
    // The service returns the reviews of the whole project; task and session are handed to
    // Auflistung. An empty aufgabe is passed on as nullopt, exactly like a missing one.
    return modell::Zweigreviews::Auflistung(
        liste, aufgabe && !aufgabe->empty() ? std::optional<std::string_view>(*aufgabe) : std::nullopt,
        sitzung ? std::optional<std::string_view>(*sitzung) : std::nullopt);
}

namespace {

// Reads the service's own wording from a successful reply. A body that is no object, or whose
// "text" is missing or not a string, gives nullopt, and the two callers then use a fixed word of
// their own.
std::optional<std::string> AntwortText(const plattform::HttpAntwort& antwort) {
    const auto objekt = kunde::JsonWege::LiesObjektAsync(antwort.Inhalt.empty() ? "null" : antwort.Inhalt);
    if (!objekt) return std::nullopt;
    const auto text = objekt->find("text");
    if (text == objekt->end() || !text->is_string()) return std::nullopt;
    return text->get<std::string>();
}

}  // namespace

// Switches branch reviews through a record of project, area and task. bereich and aufgabe are
// passed on as they came, unset ones included, so the scope of the switch is left to the service.
std::string SteuerhofWerkzeuge::ReviewSchalterAsync(bool aus, const Text_t& aufgabe, const Text_t& bereich,
                                                    std::stop_token stop) const {
    modell::ZweigreviewSchalter schalter;
    schalter.Projekt = OrtAsync(stop).first;
    schalter.Bereich = bereich;
    schalter.Kennung = aufgabe;
    schalter.Aus = aus;
    const auto antwort = PosteDatensatz("api/zweigreviews/schalter", schalter, stop);
    if (!antwort.Erfolg()) return "Nicht gesetzt (" + Dienstfehler::TextAsync(antwort) + "; braucht das Recht steuern)";
    return AntwortText(antwort).value_or("Gesetzt.");
}

std::string SteuerhofWerkzeuge::ReviewAusloesenAsync(const Text_t& aufgabe, const Text_t& zweig,
                                                     std::stop_token stop) const {
    modell::ZweigreviewAnstoss anstoss;
    anstoss.Projekt = OrtAsync(stop).first;
    // A missing task becomes an empty identifier, whereas a missing branch stays unset, so the
    // service can tell that none was named.
    anstoss.Kennung = aufgabe.value_or("");
    anstoss.Zweig = zweig;
    const auto antwort = PosteDatensatz("api/zweigreviews/ausloesen", anstoss, stop);
    if (!antwort.Erfolg()) return "Nicht ausgelöst (" + Dienstfehler::TextAsync(antwort) + ")";
    return AntwortText(antwort).value_or("Ausgelöst.");
}

}  // namespace orvane::mcp
