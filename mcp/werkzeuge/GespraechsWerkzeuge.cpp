/*
 * Puts a chat on the service's board, carries messages back to it and files bugs as tasks. The
 * conversation tools share one path: GruppeAsync finds the group, Sende wraps a single signal into
 * a batch, and MeldenAsync also fetches what arrived since the stored read mark. The identifier
 * from the first gespraech_melden ties later calls to the same conversation. FehlerAsync goes its
 * own way: it picks the next free number, creates the task and then asks for a session to work on
 * it. The cached group and the file of read marks are the state kept between calls.
 */
#include "mcp/werkzeuge/GespraechsWerkzeuge.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#include "kunde/Dienstfehler.h"
#include "kunde/JsonWege.h"
#include "kunde/StapelAus.h"
#include "mcp/Guid.h"
#include "modell/ModellJson.h"
#include "modell/arbeit/Aufgabe.h"
#include "modell/ressourcen/Gespraeche.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using kunde::DienstKunde;
using plattform::JsonWert;
using plattform::Text;

namespace {

// Returned as an ordinary answer when Sende fails, so the chat learns to carry on without the
// board.
constexpr std::string_view Unerreichbar =
    "Steuerhof nicht erreichbar – arbeite wie bisher (Roadmap-Datei, keine Abstimmung).";

std::int64_t JetztTicks() {
    return plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now()).UtcTicks();
}

// Turns line breaks into blanks, so a message takes one line in the answer. A Windows break counts
// once: "a\r\nb" gives "a b", while "a\n\nb" keeps two blanks.
std::string EineZeile(std::string_view text) {
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        aus.push_back(text[i] == '\r' || text[i] == '\n' ? ' ' : text[i]);
    }
    return aus;
}

// The number after "BF." (blanks and a sign allowed); 0 for any other identifier.
std::int64_t Nummer(std::string_view kennung) {
    if (!kennung.starts_with("BF.")) return 0;
    const auto rest = Text::Getrimmt(kennung.substr(3));
    auto ziffern = rest;
    if (!ziffern.empty() && (ziffern.front() == '+' || ziffern.front() == '-')) ziffern.remove_prefix(1);
    // The length is checked before the conversion; ten digits are enough for any 32-bit number.
    // The sign is left out of this count, but `rest` still carries it for the conversion.
    if (ziffern.empty() || ziffern.size() > 10 ||
        !std::all_of(ziffern.begin(), ziffern.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    const auto wert = Text::LiesGanzzahl(rest);
    // Ten digits can still be too large: "BF.2147483647" counts, "BF.2147483648" gives 0. A result
    // of 0 or below never raises the highest number in FehlerAsync.
    return wert && *wert >= INT32_MIN && *wert <= INT32_MAX ? *wert : 0;
}

}  // namespace

// A group given here is used as it is, and GruppeAsync then does not ask the service.
GespraechsWerkzeuge::GespraechsWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, std::string rechner,
                                         std::filesystem::path lesemarken, std::optional<std::string> gruppe)
    : Werkzeugklasse(std::move(kunde)),
      rechner_(std::move(rechner)),
      lesemarken_(std::move(lesemarken)),
      gruppe_(std::move(gruppe)) {}

// The handlers keep the `this` pointer, so this object must outlive the returned tools.
std::vector<Werkzeug> GespraechsWerkzeuge::Alle() const {
    return {
        {.Name = "gespraech_melden",
         .Beschreibung = "Nur auf Ulbos Wunsch: Gespräch auf der Steuerhof-Tafel zeigen; liefert die Kennung, "
                         "Antworten von Ulbo und die Meldung, ob ein gemeldeter Fehler behoben ist.",
         .Schema = Schema({{"titel", "Kurzer Titel des Gesprächs, wie in der Seitenleiste", true},
                           {"kennung", "Kennung aus dem ersten Aufruf (beim ersten Mal weglassen)", false}}),
         .Lauf = [this](const JsonWert& a, std::stop_token s) {
             return SicherVoll([&] { return MeldenAsync(Text(a, "titel"), Text(a, "kennung"), s); });
         }},
        {.Name = "gespraech_frage",
         .Beschreibung = "Eine Rückfrage an Ulbo auf die Tafel stellen (Zustand „wartet auf Ulbo“).",
         .Schema = Schema({{"kennung", "Kennung des Gesprächs", true}, {"frage", "Die Frage, kurz", true}}),
         .Lauf = [this](const JsonWert& a, std::stop_token s) {
             // The fixed word selects the kind of signal; ZeichenAsync serves both this tool and
             // gespraech_ende.
             return SicherVoll([&] { return ZeichenAsync(Text(a, "kennung"), "frage", Text(a, "frage"), s); });
         }},
        {.Name = "gespraech_ende",
         .Beschreibung = "Das Gespräch ist erledigt.",
         .Schema = Schema({{"kennung", "Kennung des Gesprächs", true}}),
         .Lauf = [this](const JsonWert& a, std::stop_token s) {
             return SicherVoll([&] { return ZeichenAsync(Text(a, "kennung"), "ende", std::nullopt, s); });
         }},
        {.Name = "fehler_melden",
         .Beschreibung = "Nur auf Ulbos Wunsch: einen Code-Fehler (etwa in einem Orvane-Werkzeug) als "
                         "BugFix-Aufgabe eintragen; eine Claude-Code-Sitzung auf diesem Rechner behebt ihn, das "
                         "Gespräch bekommt Bescheid.",
         .Schema = Schema({{"projekt", "Repo besitzer/name, z. B. zelbor/Orvane", true},
                           {"titel", "Kurz: was geht nicht", true},
                           {"beschreibung", "Was wurde versucht, was kam heraus (Fehlermeldung), was wäre richtig",
                            true},
                           {"kennung", "Kennung des Gesprächs (für die Rückmeldung)", false}}),
         .Lauf = [this](const JsonWert& a, std::stop_token s) {
             return SicherVoll([&] {
                 return FehlerAsync(Text(a, "projekt"), Text(a, "titel"), Text(a, "beschreibung"),
                                    Text(a, "kennung"), s);
             });
         }},
    };
}

std::string GespraechsWerkzeuge::Kuerze(std::string_view text, std::size_t laenge) {
    return Text::Gekuerzt(text, laenge);
}

// Answers from the cache when it can, else asks the service which projects this key sees and takes
// the first that is a group. Failures are not cached, so the next call tries again.
std::optional<std::string> GespraechsWerkzeuge::GruppeAsync(std::stop_token stop) const {
    {
        // The lock covers only the look at the cache and is released before the request, so a slow
        // service does not hold up other threads. Two threads may therefore both ask, which costs
        // only a second request.
        const std::lock_guard sperre(gruppeSperre_);
        if (gruppe_) return gruppe_;
    }
    const auto antwort = Kunde().Aufrufclient().Hole("api/ich", stop);
    if (!antwort.Erfolg()) return std::nullopt;
    const auto ich = kunde::JsonWege::LiesObjektAsync(antwort.Inhalt);
    if (!ich) return std::nullopt;
    const auto projekte = ich->find("projekte");
    // An answer of another shape counts as having no group instead of raising an error.
    if (projekte == ich->end() || !projekte->is_array()) return std::nullopt;
    for (const auto& eintrag : *projekte) {
        // An entry that does not fit is skipped, so the ones after it are still looked at.
        if (!eintrag.is_object()) continue;
        const auto name = eintrag.find("projekt");
        if (name == eintrag.end() || !name->is_string()) continue;
        const auto text = name->get<std::string>();
        if (modell::Gespraeche::IstGruppe(text)) {
            const std::lock_guard sperre(gruppeSperre_);
            gruppe_ = text;
            return gruppe_;
        }
    }
    return std::nullopt;
}

// A missing or unreadable file means that nothing has been read yet, and the marks start from an
// empty object.
JsonWert GespraechsWerkzeuge::Gelesen() const {
    try {
        auto wert = plattform::Json::Lies(plattform::Datei::LiesText(lesemarken_));
        // Valid JSON of another kind, such as a list, is dropped as well, because MeldenAsync
        // stores its mark under a key.
        if (wert.is_object()) return wert;
    } catch (const plattform::EinAusgabeFehler&) {
    } catch (const plattform::JsonFehler&) {
    }
    return JsonWert::object();
}

void GespraechsWerkzeuge::Speichere(const JsonWert& gelesen) const {
    try {
        plattform::Datei::Ersetze(lesemarken_, gelesen.dump());
    } catch (const plattform::EinAusgabeFehler& fehler) {
        // Failing to store the marks does not spoil the answer; the cost is that the same messages
        // show up again next time.
        std::cerr << fehler.what() << std::endl;
    }
}

bool GespraechsWerkzeuge::Sende(const std::string& gruppe, const std::string& ordner, const std::string& kennung,
                                std::string_view art, std::shared_ptr<const JsonWert> daten,
                                std::stop_token stop) const {
    kunde::ZeichenAus zeichen;
    zeichen.Sitzung = kennung;
    // The current time serves as the sequence number, so no counter has to be kept between calls.
    zeichen.Folge = JetztTicks();
    zeichen.Art = std::string(art);
    zeichen.Daten = std::move(daten);
    kunde::StapelAus stapel;
    stapel.Rechner = rechner_;
    stapel.Projekt = gruppe;
    stapel.Ordner = ordner;
    stapel.Art = "gespraech";
    stapel.Zeichen = modell::ListeVon(std::vector<kunde::ZeichenAus>{std::move(zeichen)});
    // Only 0 counts as sent; the callers answer any other result with the text for an unreachable
    // service.
    return Kunde().SendeAsync(stapel, stop) == 0;
}

std::string GespraechsWerkzeuge::MeldenAsync(const Text_t& titel, const Text_t& kennungArg,
                                             std::stop_token stop) const {
    const auto gruppe = GruppeAsync(stop);
    if (!gruppe) return std::string(OhneGruppe);
    // The first call has no identifier and gets a new one. The chat has to hand it back, or its
    // next call would open another conversation.
    const auto kennung = kennungArg && !kennungArg->empty() ? *kennungArg : Guid::Neu();
    // The title travels as the folder of the batch, cut to 200. The "start" signal goes out on
    // every call, not just the first.
    if (!Sende(*gruppe, Kuerze(titel.value_or(""), 200), kennung, "start", nullptr, stop)) {
        return std::string(Unerreichbar);
    }
    auto gelesen = Gelesen();
    std::int64_t nach = 0;
    // Without a usable mark for this conversation the count starts at 0, and its messages are
    // fetched from the beginning.
    if (const auto stelle = gelesen.find(kennung); stelle != gelesen.end() && stelle->is_number_integer()) {
        nach = stelle->get<std::int64_t>();
    }
    const auto nachrichten = Kunde().NachrichtenOderFehlerAsync(*gruppe, kennung, nach, stop);
    auto aus = "Kennung: " + kennung + " (bei jedem weiteren Zug gespraech_melden mit dieser Kennung).";
    // With nothing new the mark stays as it is, and the file is not written.
    if (nachrichten.empty()) return aus;
    // Starts from the old mark, so it cannot move backwards, and takes the maximum, so the order
    // of the messages does not matter: after mark 7, the numbers 9 and 8 give 9.
    std::int64_t hoechste = nach;
    for (const auto& n : nachrichten) hoechste = std::max(hoechste, n.Nr);
    gelesen[kennung] = hoechste;
    Speichere(gelesen);
    aus += "\nNeu von der Tafel:";
    // Starts so that the last `Gezeigt` messages are shown. The comparison comes first because the
    // subtraction is unsigned and would wrap with fewer messages.
    for (auto i = nachrichten.size() > Gezeigt ? nachrichten.size() - Gezeigt : 0; i < nachrichten.size(); ++i) {
        const auto& n = nachrichten[i];
        const JsonWert zeit = n.Zeit.Iso();
        // Breaks are replaced before the text is cut to 600, so each message stays on one line.
        aus += "\n" + Zeit(&zeit) + " " + n.Von + ": " + Kuerze(EineZeile(n.Text), 600);
    }
    return aus;
}

std::string GespraechsWerkzeuge::ZeichenAsync(const Text_t& kennung, std::string_view art, const Text_t& text,
                                              std::stop_token stop) const {
    const auto gruppe = GruppeAsync(stop);
    if (!gruppe) return std::string(OhneGruppe);
    // Stays null for "ende"; only a question carries a text.
    std::shared_ptr<const JsonWert> daten;
    if (art == "frage") {
        JsonWert objekt = JsonWert::object();
        objekt["text"] = Kuerze(text.value_or(""), 500);
        daten = std::make_shared<const JsonWert>(std::move(objekt));
    }
    if (!Sende(*gruppe, "", kennung.value_or(""), art, std::move(daten), stop)) return std::string(Unerreichbar);
    return art == "frage" ? "Frage steht auf der Tafel." : "Gespräch beendet.";
}

// The steps build on each other: read the existing tasks, derive the number, create the task, then
// order a session for it. Each failure ends with an answer that fits what has been done so far.
std::string GespraechsWerkzeuge::FehlerAsync(const Text_t& projektArg, const Text_t& titelArg,
                                             const Text_t& beschreibungArg, const Text_t& kennung,
                                             std::stop_token stop) const {
    const auto projekt = projektArg.value_or("");
    const auto antwort =
        Kunde().Aufrufclient().Hole("api/aufgaben?projekt=" + DienstKunde::Daten(projekt) + "&bereich=BugFix", stop);
    // Both codes are answered as a missing right to the project, before other failures are thrown
    // with the service's own text.
    if (antwort.Status == 401 || antwort.Status == 404) return "Kein Recht am Projekt " + projekt + ".";
    if (!antwort.Erfolg()) throw plattform::HttpFehler(kunde::Dienstfehler::TextAsync(antwort), antwort.Status);
    std::vector<modell::Aufgabe> aufgaben;
    // An empty body or a JSON null means that there are no tasks yet, and the first one becomes
    // BF.1.
    if (!antwort.Inhalt.empty()) {
        const auto wert = plattform::Json::Lies(antwort.Inhalt);
        if (!wert.is_null()) aufgaben = modell::ModellJson::LiesWert<std::vector<modell::Aufgabe>>(wert);
    }
    // One above the highest number, not the count, so gaps are not filled: BF.1, BF.2 and BF.7
    // lead to BF.8.
    std::int64_t hoechste = 0;
    for (const auto& a : aufgaben) hoechste = std::max(hoechste, Nummer(a.Kennung));
    const auto neu = "BF." + std::to_string(hoechste + 1);

    std::string herkunft;
    if (kennung && !kennung->empty()) {
        // The origin is only an addition; without a group the bug is still filed, just without it.
        if (const auto gruppe = GruppeAsync(stop)) {
            herkunft = " · aus " + *gruppe + " chat:" + std::string(Text::Anfang(*kennung, 8));
        }
    }
    const auto titel = Kuerze(titelArg.value_or(""), 300);
    const auto beschreibung = beschreibungArg.value_or("");
    // Description and origin share 1000 characters, and the description gives way: an origin of 40
    // leaves 960. The comparison keeps the unsigned subtraction from wrapping.
    const auto platz = Text::Laenge(herkunft) < 1000 ? 1000 - Text::Laenge(herkunft) : 1;
    modell::Aufgabe aufgabe;
    aufgabe.Projekt = projekt;
    aufgabe.Bereich = "BugFix";
    aufgabe.Etappe = "BugFix";
    aufgabe.Kennung = neu;
    aufgabe.Titel = titel;
    aufgabe.Verweis = Kuerze(beschreibung, platz) + herkunft;
    aufgabe.Stand = modell::AufgabenStand::Offen;
    const auto angelegt = kunde::JsonWege::PostJsonAsync(
        Kunde().Aufrufclient(), "api/aufgaben", plattform::Json::Lies(modell::ModellJson::Schreibe(aufgabe)), stop);
    // The command below names the task by its identifier, so it is sent only once the task exists.
    if (!angelegt.Erfolg()) return "Nicht eingetragen (" + kunde::Dienstfehler::TextAsync(angelegt) + ")";

    JsonWert befehl = JsonWert::object();
    befehl["projekt"] = projekt;
    befehl["rechner"] = rechner_;
    befehl["art"] = "Starten";
    befehl["aufgabe"] = neu;
    // The session gets up to 3000 characters of the description, more than fit into the task's
    // reference.
    befehl["text"] = Auftrag(neu, titel, Kuerze(beschreibung, 3000));
    const auto start = kunde::JsonWege::PostJsonAsync(Kunde().Aufrufclient(), "api/befehle", befehl, stop);
    // Starting can fail on its own. The task stays filed, so the answer says so and adds the
    // status instead of reporting a failure.
    if (!start.Erfolg()) {
        return "Eingetragen: " + neu + " in " + projekt + ". Selbst starten darf dieser Schlüssel nicht (" +
               std::to_string(start.Status) + ") – Ulbo kann die Aufgabe auf der Tafel zuweisen.";
    }
    return "Eingetragen: " + neu + " in " + projekt + ". Eine Claude-Code-Sitzung auf " + rechner_ +
           " behebt den Fehler; ist er behoben, steht es bei gespraech_melden.";
}

std::string GespraechsWerkzeuge::Auftrag(std::string_view kennung, std::string_view titel,
                                         std::string_view beschreibung) {
    // Copied because a string and a string_view cannot be joined with + before C++26.
    const std::string k(kennung);
    // The identifier is repeated in the closing instructions, so the session finishes or blocks
    // the very task it took over.
    return "Übernimm im Steuerhof die Aufgabe " + k + " (BugFix): " + std::string(titel) +
           ". Gemeldet aus einem Claude-Chat: " + std::string(beschreibung) +
           "\nZuerst lage, dann uebernehmen. Behebe den Fehler selbständig: Ursache finden, beheben, Test dazu, Tests "
           "grün, nach den Regeln des Repos nach main bringen und so bereitstellen, dass der Claude-Chat die "
           "Korrektur möglichst schnell wieder benutzen kann. Nur bei grenzwertigen Anfragen, Wünschen oder offenen "
           "technischen Fragen Ulbo fragen (AskUserQuestion) – sonst selbst entscheiden. Zum Schluss mit melden in "
           "einem Satz sagen, was behoben ist und ab wann es verfügbar ist, dann fertig " +
           k + " (das Gespräch bekommt dann Bescheid); geht es nicht, blockiert " + k + " mit Grund.";
}

}  // namespace orvane::mcp
