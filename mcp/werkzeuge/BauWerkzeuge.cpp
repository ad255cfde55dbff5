/*
 * Turns the agent's tool calls into orders for other computers and reads back how they went. Alle
 * builds the tool table; its handlers take the arguments from the JSON and run one method each
 * through Sicher, which limits the length of the answer. A build or AI work order first settles
 * the commit and, if no known remote branch contains it, packs it as a Git bundle; the service
 * then gives the order a number, which the status, fetch and cancel calls use. Results are
 * compared with the recorded SHA-256 before they count as fetched, and only then deleted in the
 * service. No call keeps state in the object.
 */
#include "mcp/werkzeuge/BauWerkzeuge.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <system_error>
#include <thread>

#include "kunde/Fremdbauziele.h"
#include "kunde/GitInfo.h"
#include "mcp/Guid.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/bau/Faehigkeiten.h"
#include "modell/bau/Fremdbau.h"
#include "modell/bau/KiAuftraege.h"
#include "modell/bau/Verbund.h"
#include "modell/bau/Zweigreviews.h"
#include "modell/ModellJson.h"
#include "modell/mcp/Bauwarteschlange.h"
#include "mcp/werkzeuge/AufraeumWerkzeuge.h"
#include "modell/bau/KiEingabe.h"
#include "modell/mcp/KiThemen.h"
#include "modell/mcp/KiVorrang.h"
#include "modell/ressourcen/Kontingente.h"
#include "modell/ressourcen/KontingentStand.h"
#include "modell/ressourcen/Plaetze.h"
#include "modell/mcp/KiZuteilung.h"
#include "modell/ressourcen/KiFreigabe.h"
#include "kunde/Dienstfehler.h"
#include "plattform/Zugriffsrechte.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Privattemp.h"
#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;
using plattform::Text;
namespace fs = std::filesystem;

namespace {

// Time limit for a single git call that writes or reads a bundle. BuendelAsync may make two such
// calls, and each gets the full minute.
constexpr std::chrono::seconds BuendelZeit{60};

std::string ZustandName(modell::BauZustand zustand) { return modell::Name(zustand); }

// Relies on the numeric order of BauZustand: the values 0, 1 and 2 count as not finished. A state
// inserted before or among them would shift this border.
bool LaeuftNoch(modell::BauZustand zustand) { return static_cast<int>(zustand) < 3; }

// Line endings to "\n", trailing line feeds removed, split at "\n".
std::vector<std::string> TextZeilen(std::string text) {
    std::string aus;
    aus.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "\r\n" pair is taken as one line end and a lone "\r" as another, so "a\r\nb\rc" gives
        // the three lines a, b and c.
        if (text[i] == '\r') {
            aus.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            aus.push_back(text[i]);
        }
    }
    while (!aus.empty() && aus.back() == '\n') aus.pop_back();
    std::vector<std::string> zeilen;
    for (auto teil : Text::Teile(aus, '\n')) zeilen.emplace_back(teil);
    return zeilen;
}

std::string Verbunden(const std::vector<std::string>& zeilen, std::string_view trenner = "\n") {
    std::string aus;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        if (i > 0) aus += trenner;
        aus += zeilen[i];
    }
    return aus;
}

// Makes a GUID usable as part of a folder name or a Git reference without further separators.
std::string OhneBindestriche(std::string guid) {
    std::erase(guid, '-');
    return guid;
}

// Invariant decimal with surrounding blanks and an optional sign.
std::optional<std::int64_t> Dezimal(std::string_view text) {
    // The plus is removed here so that "+5" reads as 5. For "+-5" it stays in place, since cutting
    // it off would turn malformed input into the valid number -5.
    text = Text::Getrimmt(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return Text::LiesGanzzahl(text);
}

// True for regular files only, so a folder of that name gives false. The error_code form makes an
// unreachable path count as missing instead of raising.
bool Existiert(const fs::path& pfad) {
    std::error_code fehler;
    return fs::is_regular_file(pfad, fehler);
}

std::string Unbekannt(std::string_view stand) {
    return "Stand " + std::string(stand) +
           " ist hier unbekannt oder mehrdeutig – bitte den vollen Hash, einen Zweig oder ein Tag angeben.";
}

// Waits `dauer` unless the call is cancelled first; a cancellation raises.
void Warte(std::chrono::milliseconds dauer, std::stop_token stop) {
    // The mutex guards nothing shared; the condition variable just needs one. The predicate is
    // always false, so a spurious wake-up does not end the wait early, while a stop request does.
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock sperre(m);
    cv.wait_for(sperre, stop, dauer, [] { return false; });
    if (stop.stop_requested()) throw plattform::AbbruchFehler("Der Vorgang wurde abgebrochen.");
}

// A fresh folder that only this user may enter, so that nobody can put a file of their own in
// place of ours between writing and reading it.
fs::path PrivaterOrdner(std::string_view vorsilbe) {
    const auto ordner = plattform::Privattemp::Wurzel() / (std::string(vorsilbe) + OhneBindestriche(Guid::Neu()));
    // A false return means that the folder was already there. It is then refused and not reused,
    // because its contents would not be ours.
    if (!fs::create_directory(ordner)) throw plattform::EinAusgabeFehler("Ordner gibt es schon: " + ordner.string());
    fs::permissions(ordner, fs::perms::owner_all, fs::perm_options::replace);
    return ordner;
}

// Removes the folder with all its contents on every way out of the scope. Errors are swallowed
// through error_code, as an exception thrown from a destructor would end the program.
struct OrdnerWeg {
    fs::path ordner;
    ~OrdnerWeg() {
        std::error_code fehler;
        fs::remove_all(ordner, fehler);
    }
};

// An absent list counts as one that does not contain the value, so callers need not check the
// offer's list first.
bool Enthaelt(const modell::Liste<std::string>& liste, std::string_view wert) {
    return liste && std::find(liste->begin(), liste->end(), wert) != liste->end();
}

}  // namespace

// The base class is initialised before the members, so it must receive a copy of wurzel and the
// member may then take it by move. The clock is a plain pointer: it is not owned, may be null and
// has to outlive the object.
BauWerkzeuge::BauWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort, Wurzelquelle wurzel,
                           plattform::Uhr* uhr)
    : Werkzeugklasse(std::move(kunde), std::move(ort), wurzel), wurzelquelle_(std::move(wurzel)), uhr_(uhr) {}

// Without a clock of its own the object asks the system clock. Durations and waiting times in the
// status answers use this method, so a given clock controls them all.
plattform::DatumZeit BauWerkzeuge::Jetzt() const { return (uhr_ ? *uhr_ : plattform::Uhr::System()).Jetzt(); }

// Gives none when no source for the root was set. StandAsync uses this form because a status can
// be told without a local repository; only the local paths are then missing.
std::optional<std::string> BauWerkzeuge::RootAsync(std::stop_token stop) const {
    return wurzelquelle_ ? wurzelquelle_(stop) : std::nullopt;
}

// Adds two exception types to those the base helper handles, so that refusals thrown deep in a
// method, such as an unknown stand, are handled here too. The result is then cut to the given
// limit with Schluss as its ending.
std::string BauWerkzeuge::Sicher(const Handler& handler, std::size_t grenze) {
    return Gekuerzt(SicherAuch<plattform::UngueltigeOperation, plattform::UngueltigeDaten>(handler), grenze, Schluss);
}

std::vector<Werkzeug> BauWerkzeuge::Alle() const {
    // Shared descriptions, so that every tool that takes an order number or a commit explains it
    // in the same words.
    const Argument nr{"nr", "Nummer des Auftrags (im Verbund auch mit Knoten, z. B. bs-88)", true};
    const Argument stand{"stand", "Commit (voll oder kurz), Zweig oder Tag", false};
    const auto zeilenText = "Zeilen vom Protokoll-Ende (Vorgabe " + std::to_string(ZeilenVorgabe) + ", höchstens " +
                            std::to_string(ZeilenHoechstens) + ")";
    // One handler serves bauen_auf and pruefen_auf. A test run is ordered exactly like a build,
    // and only the rule's name makes the difference.
    const auto bauen = [this](const JsonWert& a, std::stop_token stop) {
        const auto rechner = Text(a, "rechner");
        const auto vorschrift = Text(a, "vorschrift");
        const auto s = Text(a, "stand");
        return Sicher([&] { return BauenAufAsync(rechner, vorschrift, s, stop); }, Zeilengrenze);
    };
    std::vector<Werkzeug> alle{
        Werkzeug{.Name = "vorschriften",
                 .Beschreibung = "Was welcher Rechner bauen kann (Bauvorschriften, ohne Tokens auf dem Rechner "
                                 "ausgeführt).",
                 .Schema = Schema({{"rechner", "Nur dieser Rechner", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto rechner = Text(a, "rechner");
                     return Sicher([&] { return VorschriftenAsync(rechner, stop); }, Zeilengrenze);
                 }},
        Werkzeug{.Name = "bauen_auf",
                 .Beschreibung =
                     "Einen anderen Rechner eine Bauvorschrift ausführen lassen (z. B. Mac: remote-osx-arm64). Ohne "
                     "stand: der aktuelle Commit; liegt er nicht auf origin, reist er als Git-Bündel mit. Die "
                     "Ergebnisse holt der Helfer dieses Rechners von selbst ins Repo. Eine eben auf main gekommene "
                     "Vorschrift liest der Rechner auf Anfrage sofort neu; bauen_auf wartet dann bis gut eine Minute "
                     "und legt von selbst an.",
                 .Schema = Schema({{"rechner", "Ausführender Rechner", true},
                                   {"vorschrift", "Name der Vorschrift", true},
                                   stand}),
                 .Lauf = bauen},
        Werkzeug{.Name = "pruefen_auf",
                 .Beschreibung =
                     "Tests auf einem anderen Rechner laufen lassen (Prüfvorschrift, art pruefen, z. B. "
                     "test-steuerhof-osx) – ohne Tokens. bau_stand zeigt danach die Auswertung: "
                     "bestanden/rot/übersprungen und die roten Tests; TRX und Bildschirmfotos holt der Helfer ins "
                     "Repo. Eine eben auf main gekommene Prüfvorschrift liest der Rechner auf Anfrage sofort neu; "
                     "pruefen_auf wartet dann bis gut eine Minute und legt von selbst an.",
                 .Schema = Schema({{"rechner", "Ausführender Rechner", true},
                                   {"vorschrift", "Name der Prüfvorschrift", true},
                                   stand}),
                 .Lauf = bauen},
        Werkzeug{.Name = "bau_stand",
                 .Beschreibung =
                     "Stand eines Bau- oder Prüfauftrags: Zustand, Dauer, Auswertung der Tests oder Ende des "
                     "Protokolls, Ergebnisse und wo sie lokal liegen. Bringt ein laufender Auftrag 15 Minuten keine "
                     "neue Protokollzeile, warnt er und schlägt einen anderen Bauplatz vor. zeilen: so viele Zeilen "
                     "vom Protokoll-Ende (Vorgabe " +
                     std::to_string(ZeilenVorgabe) + ", höchstens " + std::to_string(ZeilenHoechstens) + ").",
                 .Schema = Schema({nr, {"zeilen", zeilenText, false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     // The line count is read before the method runs because it also raises the
                     // limit. With 200 lines asked for, the answer may have 200 more than
                     // Zeilengrenze; otherwise the log that was requested would be cut away again.
                     const auto zeilen = Zeilen(a);
                     const auto grenze = Zeilengrenze + static_cast<std::size_t>(zeilen.value_or(0));
                     // The number is resolved inside the handler, so that an exception from the
                     // lookup passes through Sicher like one from the method itself.
                     return Sicher([&] { return StandAsync(NummerAsync(a, stop), zeilen, stop); }, grenze);
                 }},
        Werkzeug{.Name = "ergebnis_holen",
                 .Beschreibung =
                     "Die Ergebnisse eines Bau-, Prüf- oder KI-Auftrags sofort hierher holen (auch "
                     "fehlgeschlagener), statt auf den Helfer zu warten: SHA-256 geprüft, danach im Dienst gelöscht. "
                     "Ohne ziel an denselben Ort wie der Helfer (Repo des Chats, ziel der Vorschrift); nennt die "
                     "Pfade.",
                 .Schema = Schema({nr,
                                   {"ziel", "Ordner, absolut oder relativ zum Repo (Dateien ohne Unterordner)", false},
                                   {"name", "Nur Ergebnisse, deren Name dies enthält", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto ziel = Text(a, "ziel");
                     const auto name = Text(a, "name");
                     return Sicher([&] { return ErgebnisHolenAsync(NummerAsync(a, stop), ziel, name, stop); },
                                   Zeilengrenze);
                 }},
        Werkzeug{.Name = "zweig_holen",
                 .Beschreibung =
                     "Einen Zweig holen, der nur auf einem anderen Rechner liegt (etwa für Übernahme oder Review, "
                     "wenn der Autor-Chat nicht mehr läuft): der Helfer dort schnürt ohne Tokens ein Git-Bündel des "
                     "Zweigs gegenüber origin/main (kein Push), hier wird es als lokaler Zweig gleichen Namens "
                     "eingespielt (nur vorwärts, nie überschreibend). Wartet bis gut eine Minute; sonst später mit nr "
                     "nachsehen. Ungesicherte Änderungen im Worktree dort reisen nicht mit (das Protokoll nennt sie).",
                 .Schema = Schema({{"rechner", "Rechner, auf dem der Zweig liegt (wie in lage/Tafel)", true},
                                   {"zweig", "Name des Zweigs, z. B. claude/0ddf3514/python-debuggen", true},
                                   {"nr", "Nummer eines früheren zweig_holen-Auftrags: nur nachsehen und einspielen",
                                    false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto rechner = Text(a, "rechner");
                     const auto zweig = Text(a, "zweig");
                     // The number stays text here, because ZweigHolenAsync tells a missing one,
                     // which creates a new order, from one that is not a number.
                     const auto n = Text(a, "nr");
                     return Sicher([&] { return ZweigHolenAsync(rechner, zweig, n, stop); }, Zeilengrenze);
                 }},
        Werkzeug{.Name = "faehigkeit_auftrag",
                 .Beschreibung = "Einen Text an eine Fähigkeit eines anderen Rechners geben (z. B. text-lokal: ein "
                                 "lokales Modell) – ohne Claude-Tokens. Antwort mit bau_stand; als Datei holt sie der "
                                 "Helfer nach artefakte/steuerhof/<nr>/antwort.md.",
                 .Schema = Schema({{"faehigkeit", "Name der Fähigkeit (vorschriften zeigt sie als faehigkeit-<name>)",
                                    true},
                                   {"eingabe", "Der Text für das Modell", true},
                                   {"rechner", "Ausführender Rechner (sonst der erste, der sie anbietet)", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto faehigkeit = Text(a, "faehigkeit");
                     const auto eingabe = Text(a, "eingabe");
                     const auto rechner = Text(a, "rechner");
                     return Sicher([&] { return FaehigkeitAsync(faehigkeit, eingabe, rechner, stop); },
                                   Zeilengrenze);
                 }},
        Werkzeug{.Name = "ki_angebot",
                 .Beschreibung = "Welche KI jeder Rechner anbietet und ich benutzen darf: Abo-Werkzeuge "
                                 "(Antigravity/Gemini, Claude Code, Codex, Copilot, Gemini CLI) mit Fassung und "
                                 "Modellen, lokale Modelle (Ollama, LM Studio, Anschlüsse), ob sie Arbeit annehmen, ob "
                                 "Ulbo sie freigegeben hat und warum eine nicht nutzbar ist.",
                 .Schema = Schema({{"rechner", "Nur dieser Rechner", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto rechner = Text(a, "rechner");
                     return Sicher([&] { return KiAngebotAsync(rechner, stop); }, Zeilengrenze);
                 }},
        Werkzeug{.Name = "ki_auftrag",
                 .Beschreibung =
                     "Arbeit an eine andere KI abgeben, um die Tokens der Abos zu nutzen – danach selbst "
                     "nachkontrollieren. art frage: nur antworten (leerer Ordner, nur lesen). art arbeit: in einem "
                     "frischen Worktree aus stand (Vorgabe: mein aktueller Commit, nicht gepusht reist er als Bündel) "
                     "Dateien ändern, keine Befehle; zurück kommen antwort.md und aenderungen.patch (nichts "
                     "committet) – prüfen, dann selbst mit git apply übernehmen. Fortschritt und Antwort mit "
                     "bau_stand; ki_angebot zeigt, was geht. Ohne ki wählt der Steuerhof: zuerst nach der "
                     "KI-Vorrang-Liste (ki_vorrang; Modell und Aufwand je Eintrag, für schwer, leicht oder ein Thema "
                     "– Musik/Video geht an Gemini 4 Carbon, dann Gemini 4 Neon), sonst nach Fähigkeit und freiem "
                     "Kontingent (Gemini zuerst, leichte mit Flash; schwere gleichwertig an Gemini 4 Neon oder Opus, "
                     "nach freierem Kontingent, sonst abwechselnd; dann Codex, dann Claude).",
                 .Schema = Schema(
                     {{"ki", "Name aus ki_angebot, z. B. agy, claude, ollama; leer: der Steuerhof wählt", false},
                      {"auftrag", "Der Auftrag, für sich allein verständlich (Ziel, Dateien, Abnahme)", true},
                      {"art", "frage oder arbeit", true},
                      {"modell",
                       "Modell aus ki_angebot, z. B. gemini-4-neon-medium (sonst die Vorgabe der KI bzw. die Wahl "
                       "des Steuerhofs)",
                       false},
                      {"aufwand", "niedrig, mittel, hoch, sehr-hoch oder maximal (hoch und mehr: schwerer Auftrag)",
                       false},
                      {"rechner", "Ausführender Rechner (sonst der erste, der die KI anbietet und erlaubt)", false},
                      {"stand", "Nur bei arbeit: Commit, Zweig oder Tag", false},
                      {"thema",
                       "Thema der Arbeit für die KI-Wahl, z. B. Musik/Video; keins: ohne Thema; leer: aus dem "
                       "Auftrag und meiner belegten Aufgabe erkannt",
                       false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     // Filled by position, so the order must follow the fields of KiWunsch. The
                     // values share one type, and the compiler would not notice two swapped ones.
                     KiWunsch w{Text(a, "ki"),     Text(a, "auftrag"), Text(a, "art"),     Text(a, "modell"),
                                Text(a, "rechner"), Text(a, "stand"),   Text(a, "aufwand"), Text(a, "thema")};
                     return Sicher([&] { return KiAuftragAsync(std::move(w), stop); }, Zeilengrenze);
                 }},
        Werkzeug{.Name = "ki_vorrang",
                 .Beschreibung =
                     "Die KI-Vorrang-Liste lesen oder setzen (setzen nur Admin), nach der ki_auftrag ohne ki, der "
                     "Zerleger und der Analyst die KI wählen: geordnet, der erste Eintrag, dessen Modell ein "
                     "freigegebener Rechner mit freiem Kontingent anbietet, gewinnt mit genau diesem Modell und "
                     "Aufwand; Einträge eines Themas gehen bei Aufträgen dieses Themas den allgemeinen vor. Passt "
                     "nichts: feste Reihenfolge (agy, codex, claude).",
                 .Schema = Schema({{"liste",
                                    "Leer: nur lesen. Sonst je Zeile oder durch ; getrennt „ki modell [aufwand] "
                                    "[für]“ (- für leer; für: schwer, leicht oder ein Thema wie Musik/Video), z. B. "
                                    "„agy gemini-4-carbon - Musik/Video; claude opus hoch schwer“; „leer“: keine "
                                    "Einträge; „vorgabe“: die Vorgabe",
                                    false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto liste = Text(a, "liste");
                     return Sicher([&] { return KiVorrangAsync(liste, stop); }, Zeilengrenze);
                 }},
    };
    // The device tools go in before the two closing tools, so the list ends with mending and
    // cancelling.
    auto geraete = GeraeteWerkzeuge();
    alle.insert(alle.end(), std::make_move_iterator(geraete.begin()), std::make_move_iterator(geraete.end()));
    std::vector<Werkzeug> schluss{
        Werkzeug{.Name = "pruefung_beheben",
                 .Beschreibung = "Eine gescheiterte Prüfung des Rechner-Checks (werkzeuge_stand: „behebbar“) auf "
                                 "einem Rechner selbst beheben lassen, z. B. docker-laeuft (startet Docker Desktop). "
                                 "Fortschritt mit bau_stand.",
                 .Schema = Schema({{"rechner", "Ausführender Rechner", true},
                                   {"pruefung", "Name der Prüfung, z. B. docker-laeuft", true}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto rechner = Text(a, "rechner");
                     const auto pruefung = Text(a, "pruefung");
                     return Sicher([&] { return BehebenAsync(rechner, pruefung, stop); }, Zeilengrenze);
                 }},
        Werkzeug{.Name = "bau_abbrechen",
                 .Beschreibung = "Einen hängenden Bau- oder Prüfauftrag abbrechen: der ausführende Helfer beendet "
                                 "innert etwa 15 Sekunden den ganzen Prozessbaum.",
                 .Schema = Schema({nr}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     return Sicher([&] { return AbbrechenAsync(NummerAsync(a, stop), stop); }, Zeilengrenze);
                 }},
    };
    alle.insert(alle.end(), std::make_move_iterator(schluss.begin()), std::make_move_iterator(schluss.end()));
    return alle;
}

// ---- Argument helpers ----

std::int64_t BauWerkzeuge::Nummer(const JsonWert& argumente) {
    // Accepts a JSON integer or decimal text, so 88 and " 88 " both give 88. Everything else gives
    // 0, which stands for "no number" and makes NummerAsync look further.
    if (!argumente.is_object()) return 0;
    const auto stelle = argumente.find("nr");
    if (stelle == argumente.end()) return 0;
    if (stelle->is_number_integer()) {
        // JSON can hold unsigned values above the signed range; converted directly they would come
        // out negative, so they count as no number.
        if (stelle->is_number_unsigned() && stelle->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            return 0;
        return stelle->get<std::int64_t>();
    }
    if (stelle->is_string()) return Dezimal(stelle->get<std::string>()).value_or(0);
    return 0;
}

std::int64_t BauWerkzeuge::NummerAsync(const JsonWert& argumente, std::stop_token stop) const {
    // A positive plain number is used as it stands, without asking the service. Only other forms,
    // such as bs-88 with a node, need the lookup below.
    const auto n = Nummer(argumente);
    if (n > 0) return n;
    const auto text = Text(argumente, "nr");
    // Text that is not a number of the federation is not sent to the service. The 0 then leads to
    // the usual "not found" answer.
    if (!text || !modell::Verbund::LiesNummer(*text)) return 0;
    // A refused lookup raises, so that the agent sees the refusal and not "order 0 not found".
    return Kunde().BauNummerAsync(*text, stop).value_or(0);
}

// None means "not asked for" and leaves the choice to StandAsync, which also uses the presence of
// a value to decide whether a log is shown beside a test evaluation.
std::optional<int> BauWerkzeuge::Zeilen(const JsonWert& argumente) {
    if (!argumente.is_object()) return std::nullopt;
    const auto stelle = argumente.find("zeilen");
    if (stelle == argumente.end()) return std::nullopt;
    std::optional<std::int64_t> wert;
    if (stelle->is_number_integer()) {
        // Large unsigned values are capped before the conversion. Cast first, one above the signed
        // range would turn negative and the clamp below would make it 1 instead of the maximum.
        wert = stelle->is_number_unsigned() ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                                  stelle->get<std::uint64_t>(), ZeilenHoechstens))
                                            : stelle->get<std::int64_t>();
    } else if (stelle->is_string()) {
        wert = Dezimal(stelle->get<std::string>());
    }
    if (!wert) return std::nullopt;
    // Out-of-range requests are moved to the nearest limit and not refused: 0 and -3 become 1, and
    // anything above ZeilenHoechstens becomes that value.
    return static_cast<int>(std::clamp<std::int64_t>(*wert, 1, ZeilenHoechstens));
}

// True for 4 to 39 hex digits; a full hash with 40 is deliberately outside. A branch name made of
// such digits, like "beef", matches as well, which matters where StandMitBuendelAsync treats names
// and hashes differently.
bool BauWerkzeuge::KurzerHash(std::string_view text) {
    if (text.size() < 4 || text.size() > 39) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// Only a text of exactly 40 characters is taken for a full hash and cut to 10; a shorter branch or
// tag name stays whole.
std::string BauWerkzeuge::Kurz(const std::string& stand) { return stand.size() == 40 ? stand.substr(0, 10) : stand; }

// Hours are not folded into days. 3725 seconds give "1:02:05", and -65 seconds give "-0:01:05".
std::string BauWerkzeuge::Dauer(plattform::Dauer dauer) {
    // A tick is 100 nanoseconds, so ten million make a second. The sign is taken off before the
    // division into parts, as otherwise each part would carry its own minus.
    auto sekunden = dauer.AlleTicks() / 10'000'000;
    const bool negativ = sekunden < 0;
    if (negativ) sekunden = -sekunden;
    char puffer[48];
    std::snprintf(puffer, sizeof puffer, "%s%lld:%02lld:%02lld", negativ ? "-" : "",
                  static_cast<long long>(sekunden / 3600), static_cast<long long>(sekunden / 60 % 60),
                  static_cast<long long>(sekunden % 60));
    return puffer;
}

// Polls the offers until the computer lists the rule or the deadline passes. The deadline is
// checked before each round, so the last wait and query may run past it by a little. The steady
// clock keeps it free of changes to the system time.
bool BauWerkzeuge::AngebotAbwartenAsync(const std::string& rechner, const std::string& vorschrift,
                                        std::stop_token stop) const {
    const auto frist = std::chrono::steady_clock::now() + Angebotsfrist;
    while (std::chrono::steady_clock::now() < frist) {
        // The wait comes before the query, because callers arrive here just after learning that
        // the rule is missing, and asking again at once would bring the same answer.
        Warte(Angebotstakt, stop);
        for (const auto& angebot : Kunde().AngeboteAsync(stop))
            if (angebot.Rechner == rechner && Enthaelt(angebot.Vorschriften, vorschrift)) return true;
    }
    return false;
}

// ---- Bundles ----

std::pair<std::optional<std::string>, std::optional<std::vector<std::uint8_t>>> BauWerkzeuge::StandMitBuendelAsync(
    const std::string& ordner, const std::optional<std::string>& stand, std::stop_token stop) const {
    // The pair returned is the state to send and, where needed, the bundle. A commit on a known
    // remote branch travels without a bundle; any other resolved commit travels as its full hash
    // with one.
    std::optional<std::string> commit;
    if (stand) {
        // An option-like stand never reaches git.
        if (!stand->empty() && stand->front() == '-') throw plattform::UngueltigeOperation(Unbekannt(*stand));
        // The suffix ^{commit} follows a tag to its commit and rejects objects that are none. With
        // --verify and -q git prints one hash or nothing, and an empty output is treated like a
        // failure below.
        commit = kunde::GitInfo::GitAsync(ordner, {"rev-parse", "--verify", "-q", *stand + "^{commit}"}, stop);
        if (commit && commit->empty()) commit.reset();
        if (!commit) {
            // A short hash that does not resolve here is refused, as it is unknown or ambiguous. A
            // name or a full hash passes on unchanged, since it may exist on the other computer.
            if (KurzerHash(*stand)) throw plattform::UngueltigeOperation(Unbekannt(*stand));
            return {stand, std::nullopt};
        }
    } else {
        // Without a stand the chat's current commit is meant. Uncommitted changes are not part of
        // it and do not travel.
        commit = kunde::GitInfo::GitAsync(ordner, {"rev-parse", "HEAD"}, stop);
        if (!commit || commit->empty()) throw plattform::UngueltigeOperation("Kein Commit im Ordner des Chats.");
    }
    // Looks at the remote-tracking branches this repository already knows; nothing is fetched
    // first. A commit that was pushed from elsewhere but is not known here yet is therefore
    // bundled.
    const auto entfernt = kunde::GitInfo::GitAsync(ordner, {"branch", "-r", "--contains", *commit}, stop);
    if (entfernt && !entfernt->empty()) {
        // A short hash is replaced by the full one, which stays unambiguous elsewhere. A branch or
        // tag keeps its name.
        if (!stand || KurzerHash(*stand)) return {commit, std::nullopt};
        return {stand, std::nullopt};
    }
    return {commit, BuendelAsync(ordner, *commit, stop)};
}

std::vector<std::uint8_t> BauWerkzeuge::BuendelAsync(const std::string& ordner, const std::string& commit,
                                                     std::stop_token stop) {
    static constexpr std::string_view Misslungen = "Das Git-Bündel liess sich nicht anlegen.";
    // A private folder of our own, so that nobody can put a file in its place meanwhile.
    const auto platz = PrivaterOrdner("steuerhof-bau-");
    const auto datei = platz / "stand.bundle";
    // A bundle records references and not bare commits. HEAD serves if it is the wanted commit;
    // for any other commit a temporary reference with a fresh name is created and later removed.
    const auto kopf = kunde::GitInfo::GitAsync(ordner, {"rev-parse", "HEAD"}, stop);
    const std::string referenz =
        kopf && *kopf == commit ? std::string("HEAD") : "refs/steuerhof/bau-" + OhneBindestriche(Guid::Neu());
    // Declared before the reference is created, so cleaning up also covers a failure in between.
    // It holds references to the locals above, which are destroyed after it. The deletion gets no
    // stop token, so that a cancelled call still tidies up.
    struct Aufraeumen {
        const std::string& ordner;
        const std::string& referenz;
        const fs::path& platz;
        ~Aufraeumen() {
            // The test for HEAD is essential: deleting through HEAD would remove the branch that
            // is checked out.
            if (referenz != "HEAD") kunde::GitInfo::GitAsync(ordner, {"update-ref", "-d", referenz});
            std::error_code fehler;
            fs::remove_all(platz, fehler);
        }
    } aufraeumen{ordner, referenz, platz};

    // Creating the reference must succeed before the bundle is attempted, as git could not resolve
    // its name otherwise.
    if (referenz != "HEAD" && !kunde::GitInfo::GitAsync(ordner, {"update-ref", referenz, commit}, stop))
        throw plattform::UngueltigeOperation(std::string(Misslungen));
    const auto zeit = std::chrono::duration_cast<std::chrono::milliseconds>(BuendelZeit);
    // The first attempt leaves out what origin/main already holds, which keeps the bundle small.
    // If that fails, for instance because origin/main does not exist here, the second one packs
    // the full history.
    if (!kunde::GitInfo::GitTextAsync(ordner, zeit, {"bundle", "create", datei.string(), referenz, "^origin/main"},
                                      stop) &&
        !kunde::GitInfo::GitTextAsync(ordner, zeit, {"bundle", "create", datei.string(), referenz}, stop))
        throw plattform::UngueltigeOperation(std::string(Misslungen));
    std::error_code fehler;
    // The size is read from the file system before the content is loaded, so a bundle over the
    // limit is refused without being held in memory.
    const auto groesse = fs::file_size(datei, fehler);
    if (fehler) throw plattform::UngueltigeOperation(std::string(Misslungen));
    if (groesse > BuendelHoechstens)
        throw plattform::UngueltigeOperation("Das Bündel ist grösser als 50 MB – zuerst pushen.");
    // The bytes are read into the return value before the cleanup removes the folder, so the
    // caller does not depend on the file.
    return plattform::Datei::LiesBytes(datei);
}

// ---- Ordering ----

std::string BauWerkzeuge::VorschriftenAsync(const std::optional<std::string>& rechner, std::stop_token stop) const {
    std::vector<std::string> zeilen;
    for (const auto& angebot : Kunde().AngeboteAsync(stop)) {
        // The name must match exactly. If nothing is left after this filter, the answer names the
        // computer that was asked for.
        if (rechner && angebot.Rechner != *rechner) continue;
        const auto liste = angebot.Vorschriften ? *angebot.Vorschriften : std::vector<std::string>{};
        // A line reads, for example, "mac (osx/arm64): remote-osx-arm64". A computer without rules
        // still appears, with a dash, so it can be told from one that is not there.
        zeilen.push_back(angebot.Rechner + " (" + angebot.System + "/" + Text::Klein(angebot.Architektur) +
                         "): " + (liste.empty() ? std::string("–") : Verbunden(liste, ", ")));
    }
    if (zeilen.empty())
        return rechner ? *rechner + " bietet keine Bauvorschriften an." : "Kein Rechner bietet Bauvorschriften an.";
    return Verbunden(zeilen);
}

// Settles the commit first, then places the order, and waits once for a missing offer before it
// tries again. The bundle is built a single time and serves both attempts.
std::string BauWerkzeuge::BauenAufAsync(const std::optional<std::string>& rechner,
                                        const std::optional<std::string>& vorschrift,
                                        const std::optional<std::string>& stand, std::stop_token stop) const {
    const auto projekt = OrtAsync(stop).first;
    const auto ordner = WurzelAsync(stop);
    // Named members, not a structured binding: the lambda below captures them.
    const auto standUndBuendel = StandMitBuendelAsync(ordner, stand, stop);
    const auto& senden = standUndBuendel.first;
    const auto& buendel = standUndBuendel.second;
    // A lambda because the order may have to be placed twice with identical data. The span only
    // points into the bundle, which lives until the method returns.
    const auto anlegen = [&] {
        std::optional<std::span<const std::uint8_t>> bytes;
        if (buendel) bytes = std::span<const std::uint8_t>(*buendel);
        return Kunde().BauauftragAnlegenAsync(projekt, rechner, vorschrift, senden, Ort().Rechner, bytes, ordner,
                                              stop);
    };
    auto antwort = anlegen();
    // Only this one refusal is worth waiting for, and it is recognised by the words "nicht
    // angeboten" in the service's text. A change of that wording would end the second attempt. Any
    // other refusal is returned at once.
    if (!antwort.Nr && antwort.Fehler && antwort.Fehler->find("nicht angeboten") != std::string::npos && rechner &&
        vorschrift && AngebotAbwartenAsync(*rechner, *vorschrift, stop))
        antwort = anlegen();
    if (!antwort.Nr) return "Nicht angelegt: " + antwort.Fehler.value_or("");
    return "Bauauftrag " + std::to_string(*antwort.Nr) + " an " + rechner.value_or("") + " angelegt (" +
           vorschrift.value_or("") + ", Stand " + Kurz(senden.value_or("")) + (buendel ? ", als Bündel" : "") +
           "). Stand abfragen mit bau_stand.";
}

// Works like a tool order: check the name, make sure the computer offers pruefung-beheben, then
// place the order with the check's name as its input.
std::string BauWerkzeuge::BehebenAsync(const std::optional<std::string>& rechner,
                                       const std::optional<std::string>& pruefung, std::stop_token stop) const {
    // Compiled once and kept. It admits 1 to 80 characters, starting with a lower-case letter or a
    // digit, so "docker-laeuft" passes while "-x" and "Docker" do not.
    static const plattform::Regex muster("^[a-z0-9][a-z0-9._@:-]{0,79}$");
    const auto name = pruefung ? std::string(Text::Getrimmt(*pruefung)) : std::string();
    if (!pruefung || !muster.PasstGanz(name)) return "Ungültiger Name der Prüfung.";
    const auto projekt = OrtAsync(stop).first;
    const auto ziel = rechner.value_or("");
    bool kann = false;
    // The first offer with this computer's name settles the question; later ones are not looked
    // at.
    for (const auto& angebot : Kunde().AngeboteAsync(stop)) {
        if (angebot.Rechner != ziel) continue;
        kann = Enthaelt(angebot.Vorschriften, "pruefung-beheben");
        break;
    }
    if (!kann) return ziel + " kann nichts selbst beheben (Werkzeugpflege aus oder Fassung zu alt).";
    const auto antwort =
        Kunde().AuftragMitEingabeAsync(projekt, rechner, "pruefung-beheben", name, Ort().Rechner, std::nullopt, stop);
    if (!antwort.Nr) return "Nicht angelegt: " + antwort.Fehler.value_or("");
    return "Auftrag " + std::to_string(*antwort.Nr) + " an " + ziel + ": " + name + " beheben. Stand mit bau_stand.";
}

std::string BauWerkzeuge::AbbrechenAsync(std::int64_t nr, std::stop_token stop) const {
    // A returned text is the refusal. Without one the order is marked as cancelled, but the run
    // itself ends only when the helper next looks, so the process may live on for some seconds.
    if (const auto fehler = Kunde().BauauftragAbbrechenAsync(nr, stop)) return "Nicht abgebrochen: " + *fehler;
    return "Bauauftrag " + std::to_string(nr) +
           " abgebrochen; der Helfer beendet den Lauf beim nächsten Nachsehen (etwa 15 Sekunden).";
}

// ---- AI and capability orders ----

std::string BauWerkzeuge::FaehigkeitAsync(const std::optional<std::string>& faehigkeit,
                                          const std::optional<std::string>& eingabe,
                                          const std::optional<std::string>& rechner, std::stop_token stop) const {
    // The name is accepted with or without the prefix that the list of rules shows. It is reduced
    // to the bare name and then given the prefix again, so both spellings lead to the same rule.
    const auto gegeben = faehigkeit.value_or("");
    const auto name = modell::Faehigkeiten::Ist(gegeben) ? modell::Faehigkeiten::Name(gegeben) : gegeben;
    const auto regel = std::string(modell::Faehigkeiten::Praefix) + name;
    const auto projekt = OrtAsync(stop).first;
    // A named computer is taken as it is, without looking at its offers, so a refusal then comes
    // from the service. Without a name the first computer in the service's order that offers the
    // rule is used.
    auto ziel = rechner;
    if (!ziel) {
        for (const auto& angebot : Kunde().AngeboteAsync(stop)) {
            if (!Enthaelt(angebot.Vorschriften, regel)) continue;
            ziel = angebot.Rechner;
            break;
        }
        if (!ziel) return "Kein Rechner bietet die Fähigkeit " + name + " an.";
    }
    const auto antwort =
        Kunde().AuftragMitEingabeAsync(projekt, ziel, regel, eingabe, Ort().Rechner, WurzelAsync(stop), stop);
    if (!antwort.Nr) return "Nicht angelegt: " + antwort.Fehler.value_or("");
    const auto nr = std::to_string(*antwort.Nr);
    // The number also fixes where the answer file will be, so the agent can be told the path
    // before the work has begun.
    return "Auftrag " + nr + " an " + *ziel + " angelegt (" + name + "). Antwort mit bau_stand " + nr +
           "; die Datei kommt nach " + modell::Faehigkeiten::Antwort(*antwort.Nr) + ".";
}

// Finds the task of the chat's own session in the service's list. It only helps to recognise a
// theme, so a missing project, a missing session or an error status gives none and does not stop
// the order.
std::optional<std::string> BauWerkzeuge::BelegteAufgabeAsync(std::stop_token stop) const {
    const auto& ort = Ort();
    // Both sources are optional functions, and calling an empty one would throw, hence the test
    // before each call.
    const auto projekt = ort.Projekt ? ort.Projekt(stop) : std::nullopt;
    const auto sitzung = ort.Sitzung ? ort.Sitzung(stop) : std::nullopt;
    if (!projekt || !sitzung) return std::nullopt;
    const auto antwort = Kunde().Aufrufclient().Hole("api/chats?projekt=" + kunde::DienstKunde::Daten(*projekt), stop);
    if (!antwort.Erfolg()) return std::nullopt;
    for (const auto& chat : AufraeumWerkzeuge::Chats(antwort.Inhalt))
        if (chat.Sitzung == *sitzung) return chat.Aufgabe;
    return std::nullopt;
}

// Returns the refusal text, or none if nothing speaks against the model. An AI that no computer
// reported and one without known model names both pass, because there is nothing to compare with.
std::optional<std::string> BauWerkzeuge::ModellUnbekanntAsync(const std::string& ki, const std::string& modell,
                                                              const std::optional<std::string>& rechner,
                                                              std::stop_token stop) const {
    // The offers of all matching computers are collected and united per AI, so without a named
    // computer a model counts as valid if any of them has it.
    std::vector<modell::KiAngebot> alle;
    for (const auto& m : Kunde().WerkzeugeAsync(stop))
        if ((!rechner || m.Rechner == *rechner) && m.Kis) alle.insert(alle.end(), m.Kis->begin(), m.Kis->end());
    for (const auto& angebot : modell::KiVorrang::Vereine(alle)) {
        if (angebot.Name != ki) continue;
        const auto kennungen = modell::KiVorrang::Kennungen(angebot);
        // An empty list says that the models are unknown, not that there are none, so the request
        // goes through.
        if (kennungen.empty()) return std::nullopt;
        for (const auto& k : kennungen)
            if (Text::GleichOhneFall(k, modell)) return std::nullopt;
        return "Nicht angelegt: " + ki + (rechner ? " auf " + *rechner : std::string()) + " bietet das Modell " +
               modell + " nicht an. Gültig: " + Verbunden(kennungen, ", ") + ".";
    }
    return std::nullopt;
}

// Runs in a fixed order: check the arguments, choose an AI if none is named, check the model,
// settle the computer and the approvals, then build the bundle and place the order. The bundle
// comes late so that refused requests do not pay for it.
std::string BauWerkzeuge::KiAuftragAsync(KiWunsch w, std::stop_token stop) const {
    // A theme must be one of the list or "keins" in any case. A typing error is answered with the
    // valid names here and does not quietly lead to a choice without a theme.
    if (w.Thema) {
        const auto thema = std::string(Text::Getrimmt(*w.Thema));
        if (!Text::GleichOhneFall(thema, "keins") && !modell::KiThemen::Thema(thema)) {
            std::vector<std::string> namen;
            for (const auto& t : modell::KiThemen::Themen()) namen.push_back(t.Name);
            return "thema ist " + Verbunden(namen, ", ") + " oder keins.";
        }
    }
    const auto art = w.Art.value_or("");
    if (art != "frage" && art != "arbeit") return "art ist frage oder arbeit.";
    if (w.Modell && !modell::KiAuftraege::GueltigesModell(*w.Modell)) return "Ungültiger Modellname.";
    if (w.Aufwand && !modell::Plaetze::GueltigerAufwand(*w.Aufwand))
        return "aufwand ist niedrig, mittel, hoch, sehr-hoch oder maximal.";
    // A missing text is treated as empty, and the length is measured before the project is looked
    // up or the service asked for anything.
    const auto auftrag = w.Auftrag.value_or("");
    if (Text::Laenge(auftrag) > modell::KiAuftraege::HoechstensAuftrag)
        return "Der Auftrag ist länger als " + std::to_string(modell::KiAuftraege::HoechstensAuftrag) + " Zeichen.";
    const auto projekt = OrtAsync(stop).first;

    // Holds the reason for an automatic choice and doubles as a flag: while it is empty, the AI
    // was named by the caller and the approvals still have to be checked below.
    std::string gewaehlt;
    if (Text::IstNullOderLeer(w.Ki)) {
        const auto kontingente =
            modell::ModellJson::LiesWert<std::vector<modell::KontingentStand>>([&] {
                // A null answer is replaced by an empty array, so that the conversion always gets
                // a list; no quota data then simply means that none is known.
                const auto j = HoleJsonAsync("api/kontingente", stop);
                return j.is_null() ? JsonWert::array() : j;
            }());
        std::vector<modell::KiZuteilung::Angebot> angebote;
        for (const auto& m : Kunde().WerkzeugeAsync(stop)) {
            if (w.Rechner && m.Rechner != *w.Rechner) continue;
            if (m.Kis)
                for (const auto& ki : *m.Kis) angebote.emplace_back(m.Rechner, ki);
        }
        // A given theme is replaced by the name it has in the list, and one that is not found
        // there leaves none. Recognition from the order text and the chat's task runs only if the
        // argument is absent.
        std::optional<std::string> thema;
        if (w.Thema) {
            if (const auto t = modell::KiThemen::Thema(*w.Thema)) thema = t->Name;
        } else {
            thema = modell::KiThemen::Erkenne({auftrag, BelegteAufgabeAsync(stop)});
        }
        const auto freigaben = Kunde().KiFreigabenAsync(stop);
        const auto vorrang = VorrangAsync(stop);
        // A counter shared by all calls, raised before each automatic choice, so that consecutive
        // choices hand a different number to the selection.
        const auto wechsel = ++modell::KiZuteilung::Wechsel;
        // Returns a pointer into kontingente, or null if this AI has no entry. The list stays
        // unchanged until the selection is done, so the pointer remains valid.
        const auto stand = [&](const std::string& ki) -> const modell::KontingentStand* {
            for (const auto& k : kontingente)
                if (k.Ki == ki) return &k;
            return nullptr;
        };
        const auto [wahl, absagen] = modell::KiZuteilung::Waehle(
            angebote, freigaben,
            [&](const std::string& ki) -> std::optional<std::string> {
                // Without a quota entry no reason against the AI is known, so it is not excluded
                // on that ground.
                const auto* k = stand(ki);
                return k ? modell::Kontingente::Grund(*k, 0) : std::nullopt;
            },
            art, w.Aufwand ? std::optional<std::string_view>(*w.Aufwand) : std::nullopt, Ort().Rechner, vorrang,
            thema ? std::optional<std::string_view>(*thema) : std::nullopt,
            [&](const std::string& ki) -> std::optional<double> {
                const auto* k = stand(ki);
                if (!k) return std::nullopt;
                // The weekly share is preferred and the daily one fills in when it is missing, so
                // an AI without a weekly figure can still be compared.
                return k->AnteilWoche ? k->AnteilWoche : k->AnteilHeute;
            },
            wechsel);
        // No choice and no refusals means that there were no offers to judge; otherwise up to
        // eight of the refusals are named, to keep the answer short.
        if (!wahl) {
            if (absagen.empty()) return "Keine passende KI frei (noch kein Rechner hat seine KI gemeldet).";
            const std::vector<std::string> erste(absagen.begin(),
                                                 absagen.begin() + std::min<std::ptrdiff_t>(8, static_cast<std::ptrdiff_t>(absagen.size())));
            return "Keine passende KI frei: " + Verbunden(erste, "; ") + ".";
        }
        w.Rechner = wahl->Rechner;
        w.Ki = wahl->Ki;
        // A model named by the caller stays. The effort of the choice is taken over only if its
        // model is the one used: with B named and A chosen, B keeps the effort the caller gave.
        if (!w.Modell) w.Modell = wahl->Modell;
        if (w.Modell == wahl->Modell) w.Aufwand = wahl->Aufwand;
        gewaehlt = " Gewählt: " + wahl->Grund;
    }
    const auto ki = *w.Ki;
    // Also checks a model from the automatic choice. With a computer settled only its offers
    // count, otherwise those of all computers.
    if (w.Modell)
        if (auto absage = ModellUnbekanntAsync(ki, *w.Modell, w.Rechner, stop)) return *absage;
    const auto regel = std::string(modell::KiAuftraege::Praefix) + ki;
    // Skipped after an automatic choice, since the selection was already given the approvals and
    // has set the computer.
    if (!w.Rechner || gewaehlt.empty()) {
        // A named computer is checked against the operator's approvals too.
        const auto freigaben = Kunde().KiFreigabenAsync(stop);
        if (w.Rechner) {
            if (!modell::KiFreigabe::IstErlaubt(freigaben, *w.Rechner, ki))
                return "Nicht angelegt: " + ki + " auf " + *w.Rechner + ": von Ulbo gesperrt.";
        } else {
            // Two candidates are collected in one pass: the chat's own computer, if it offers the
            // AI and is approved, and the first other match as a fallback. Both conditions must
            // hold for each.
            std::optional<std::string> eigener, anderer;
            for (const auto& angebot : Kunde().AngeboteAsync(stop)) {
                if (!Enthaelt(angebot.Vorschriften, regel) ||
                    !modell::KiFreigabe::IstErlaubt(freigaben, angebot.Rechner, ki))
                    continue;
                if (angebot.Rechner == Ort().Rechner && !eigener) eigener = angebot.Rechner;
                if (!anderer) anderer = angebot.Rechner;
            }
            // The own computer wins even when it comes later in the list: with offers from pc2 and
            // then pc1, and the chat on pc1, the order goes to pc1.
            w.Rechner = eigener ? eigener : anderer;
            if (!w.Rechner) return "Kein Rechner bietet " + ki + " an oder sie ist überall gesperrt (ki_angebot).";
        }
    }
    std::optional<std::string> stand;
    std::optional<std::vector<std::uint8_t>> buendel;
    // Only art arbeit needs a commit, as it runs in a worktree of the repository. A stand given
    // with art frage is not used.
    if (art == "arbeit") {
        auto [s, b] = StandMitBuendelAsync(WurzelAsync(stop), w.Stand, stop);
        stand = std::move(s);
        buendel = std::move(b);
    } else {
        // The empty text says that there is no commit, and it also keeps the part ", Stand" out of
        // the answer below.
        stand = "";
    }
    const auto sitzung = Ort().Sitzung ? Ort().Sitzung(stop) : std::nullopt;
    const auto eingabe = modell::KiAuftraege::Schreibe(
        modell::KiEingabe{.Art = art, .Modell = w.Modell, .Auftrag = auftrag, .Aufwand = w.Aufwand, .Sitzung = sitzung});
    // The span does not own its bytes, so buendel has to stay unchanged until the order call has
    // returned.
    std::optional<std::span<const std::uint8_t>> bytes;
    if (buendel) bytes = std::span<const std::uint8_t>(*buendel);
    const auto antwort = Kunde().KiAuftragAnlegenAsync(projekt, w.Rechner, ki, eingabe, stand, Ort().Rechner, bytes,
                                                       WurzelAsync(stop), stop);
    if (!antwort.Nr) return "Nicht angelegt: " + antwort.Fehler.value_or("");
    const auto nr = *antwort.Nr;
    const auto gesendet = stand.value_or("");
    // The number determines the names of the files to come. The patch is mentioned for arbeit
    // only, and the reason for an automatic choice closes the sentence.
    return "KI-Auftrag " + std::to_string(nr) + " an " + ki + " auf " + *w.Rechner + " (" + art +
           (w.Modell ? ", " + *w.Modell : "") + (w.Aufwand ? ", " + *w.Aufwand : "") +
           (gesendet.empty() ? "" : ", Stand " + Kurz(gesendet)) + (buendel ? ", als Bündel" : "") +
           "). Antwort mit bau_stand " + std::to_string(nr) + "; Dateien nach " + modell::Faehigkeiten::Antwort(nr) +
           (art == "arbeit" ? " und " + modell::KiAuftraege::Patch(nr) : std::string()) + "." + gewaehlt;
}

// Lists the offers per computer and below them the strengths of each AI that occurs. Computers
// that reported no AI are left out.
std::string BauWerkzeuge::KiAngebotAsync(const std::optional<std::string>& rechner, std::stop_token stop) const {
    std::vector<modell::Werkzeugmeldung> meldungen;
    for (auto& m : Kunde().WerkzeugeAsync(stop))
        if (!rechner || m.Rechner == *rechner) meldungen.push_back(std::move(m));
    const auto freigaben = Kunde().KiFreigabenAsync(stop);
    std::vector<std::string> angebote;
    std::vector<std::string> namen;
    for (const auto& m : meldungen) {
        if (!m.Kis || m.Kis->empty()) continue;
        angebote.push_back(m.Rechner + ":");
        for (const auto& ki : *m.Kis) {
            // Each name is kept once, in the order of its first appearance, so an AI on three
            // computers gets a single line among the strengths.
            if (std::find(namen.begin(), namen.end(), ki.Name) == namen.end()) namen.push_back(ki.Name);
            // The first matching case is shown: a block by the operator outranks a technical hint,
            // and only an AI without either shows which kinds of work it takes.
            std::string zustand;
            if (!modell::KiFreigabe::IstErlaubt(freigaben, m.Rechner, ki.Name))
                zustand = "GESPERRT (Ulbo)";
            else if (ki.Hinweis)
                zustand = "nicht nutzbar: " + *ki.Hinweis;
            else
                zustand = ki.Arbeit ? "frage + arbeit" : "nur frage";
            std::string modelle;
            if (ki.Modelle && !ki.Modelle->empty()) {
                const auto& liste = *ki.Modelle;
                // At most twelve models are named; with thirteen or more an ellipsis shows that
                // the list goes on.
                const std::vector<std::string> erste(liste.begin(), liste.begin() + std::min<std::ptrdiff_t>(12, static_cast<std::ptrdiff_t>(liste.size())));
                modelle = " · Modelle: " + Verbunden(erste, ", ") + (liste.size() >= 13 ? " …" : "");
            }
            angebote.push_back("- " + ki.Name + " (" + ki.Anzeige + (ki.Fassung ? " " + *ki.Fassung : "") + ", " +
                               ki.Art + "): " + zustand + modelle);
        }
    }
    if (angebote.empty())
        return "Noch kein Rechner hat seine KI gemeldet (die Helfer melden sie mit den Werkzeugen, alle 30 Minuten; "
               "ab Steuerhof 2.3.0.42).";
    std::vector<modell::KiProfil> profile;
    for (const auto& name : namen) profile.push_back(modell::KiZuteilung::Profil(name));
    // Sorted by rank and, within a rank, by name, so the output does not depend on which computer
    // reported first.
    std::stable_sort(profile.begin(), profile.end(), [](const modell::KiProfil& a, const modell::KiProfil& b) {
        return a.Rang != b.Rang ? a.Rang < b.Rang : a.Ki < b.Ki;
    });
    std::vector<std::string> faehig{
        "Fähigkeiten (feste Reihenfolge der Wahl ohne ki, nach der KI-Vorrang-Liste aus ki_vorrang):"};
    for (const auto& p : profile) faehig.push_back("- " + p.Ki + ": " + p.Staerke);
    // Reserves room for the strengths, so that it is the list of offers that gets shortened. With
    // a limit of 40 and 6 such lines, 34 offer lines would remain. The signed calculation with a
    // minimum of 1 keeps the difference from wrapping around.
    const auto platz = std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(Zeilengrenze) -
                                                    static_cast<std::ptrdiff_t>(faehig.size()),
                                                1);
    if (static_cast<std::ptrdiff_t>(angebote.size()) > platz) angebote.resize(static_cast<std::size_t>(platz));
    angebote.insert(angebote.end(), faehig.begin(), faehig.end());
    return Verbunden(angebote);
}

// Status 404 gives none, and each caller decides what that means: KiVorrangAsync shows the default
// list, and the selection in KiAuftragAsync receives none. Any other error status raises.
std::optional<std::vector<modell::KiVorrangEintrag>> BauWerkzeuge::VorrangAsync(std::stop_token stop) const {
    const auto antwort = Kunde().Aufrufclient().Hole("api/ki-vorrang", stop);
    if (antwort.Status == 404) return std::nullopt;
    if (!antwort.Erfolg()) throw plattform::HttpFehler(kunde::Dienstfehler::TextAsync(antwort), antwort.Status);
    return modell::ModellJson::Lies<std::vector<modell::KiVorrangEintrag>>(antwort.Inhalt);
}

std::string BauWerkzeuge::KiVorrangAsync(const std::optional<std::string>& liste, std::stop_token stop) const {
    // Used both for plain reading and after setting. The answer to a change is thus what the
    // service now holds and not just an echo of the input.
    const auto lesen = [&] {
        const auto gespeichert = VorrangAsync(stop);
        return modell::KiVorrang::Text(gespeichert ? *gespeichert : modell::KiVorrang::Vorgabe());
    };
    if (Text::IstNullOderLeer(liste)) return lesen();
    // The text is parsed before anything is sent, so a malformed list is refused with a reason and
    // the stored one stays as it was.
    const auto [eintraege, fehler] = modell::KiVorrang::LiesText(*liste);
    if (!eintraege) return "Nicht gesetzt: " + fehler.value_or("");
    plattform::HttpAnfrage anfrage;
    anfrage.Methode = "POST";
    anfrage.Pfad = "api/ki-vorrang";
    anfrage.Inhalt = modell::ModellJson::Schreibe(*eintraege);
    anfrage.Inhaltstyp = "application/json";
    const auto antwort = Kunde().Aufrufclient().Sende(anfrage, stop);
    // Two refusals are answered in words because the agent can act on them: a lacking right here
    // and a rejected list below. Other error statuses raise.
    if (antwort.Status == 403)
        return "Nicht gesetzt: nur Admin darf die KI-Vorrang-Liste ändern (Verwaltung, Reiter „KI-Vorrang“).";
    if (antwort.Status == 400) {
        // The body can be a JSON string, so the quotes around it are removed for display: "\"zu
        // lang\"" becomes "zu lang". Escapes inside it stay as they are.
        std::string_view text = antwort.Inhalt;
        while (!text.empty() && text.front() == '"') text.remove_prefix(1);
        while (!text.empty() && text.back() == '"') text.remove_suffix(1);
        return "Nicht gesetzt: " + std::string(text);
    }
    if (!antwort.Erfolg()) throw plattform::HttpFehler(kunde::Dienstfehler::TextAsync(antwort), antwort.Status);
    return lesen();
}

// ---- Branches from other computers ----

std::string BauWerkzeuge::Letzte(const std::optional<std::string>& text) {
    // Condenses a log to its last three lines that are not blank, joined by spaces. From a, an
    // empty line, b, c and d it makes "b c d".
    if (!text) return {};
    std::vector<std::string> zeilen;
    for (const auto& zeile : TextZeilen(*text)) {
        const auto getrimmt = Text::Getrimmt(zeile);
        if (!getrimmt.empty()) zeilen.emplace_back(getrimmt);
    }
    if (zeilen.size() > 3) zeilen.erase(zeilen.begin(), zeilen.end() - 3);
    return Verbunden(zeilen, " ");
}

// Creates an order or takes up an earlier one, then polls it until it ends or the time is up.
// Running out of time loses nothing: the answer names the number with which a later call goes on.
std::string BauWerkzeuge::ZweigHolenAsync(const std::optional<std::string>& rechnerArg,
                                          const std::optional<std::string>& zweigArg,
                                          const std::optional<std::string>& nrArg, std::stop_token stop) const {
    auto zweig = std::string(Text::Getrimmt(zweigArg.value_or("")));
    const auto rechner = std::string(Text::Getrimmt(rechnerArg.value_or("")));
    // Removes the seven characters of "origin/", so that origin/claude/x and claude/x mean the
    // same local branch.
    if (zweig.starts_with("origin/")) zweig.erase(0, 7);
    // Both checks come first because the name later becomes part of a Git reference and is also
    // sent as the order's state.
    if (!modell::Zweigreviews::GueltigerZweig(zweig) || !modell::Bauvorschriften::GueltigerStand(zweig))
        return "Ungültiger Zweig „" + zweig + "“ (nicht main, keine Referenz, nur A-Z a-z 0-9 . _ / -).";
    const auto projekt = OrtAsync(stop).first;
    const auto ordner = WurzelAsync(stop);
    std::int64_t nr = 0;
    if (Text::IstNullOderLeer(nrArg)) {
        // Applies to new orders only. With a number given, the computer argument is not used
        // again, as the order itself knows where it runs.
        if (rechner == Ort().Rechner)
            return zweig + " soll von diesem Rechner (" + rechner +
                   ") kommen – hier genügt git branch/worktree; zweig_holen ist für andere Rechner.";
        bool bietet = false;
        for (const auto& angebot : Kunde().AngeboteAsync(stop))
            bietet = bietet || (angebot.Rechner == rechner && Enthaelt(angebot.Vorschriften, "zweig-senden"));
        // A computer that does not offer zweig-senden yet gets the same period of grace as in
        // BauenAufAsync before the call gives up.
        if (!bietet && !AngebotAbwartenAsync(rechner, "zweig-senden", stop))
            return rechner + " schickt keine Zweige (Helfer älter als SW.57, nicht verbunden oder Rechnername falsch "
                             "– siehe lage).";
        // The branch name takes the place of the commit in this order, which is why it is read
        // back from Stand further down.
        const auto antwort = Kunde().BauauftragAnlegenAsync(projekt, rechner, "zweig-senden", zweig, Ort().Rechner,
                                                            std::nullopt, ordner, stop);
        if (!antwort.Nr) return "Nicht angelegt: " + antwort.Fehler.value_or("");
        nr = *antwort.Nr;
    } else {
        // Only a plain number is accepted here. A form with a node, such as bs-88, is answered as
        // not being a number.
        const auto gelesen = Dezimal(*nrArg);
        if (!gelesen) return "nr ist keine Zahl.";
        nr = *gelesen;
    }
    const auto frist = std::chrono::steady_clock::now() + Zweigfrist;
    while (true) {
        const auto auftrag = Kunde().BauauftragAsync(nr, stop);
        // The type is checked as well, so that the number of an ordinary build order is not taken
        // for a branch transfer.
        if (!auftrag || auftrag->Vorschrift != "zweig-senden") return "Kein zweig_holen-Auftrag " + std::to_string(nr) + ".";
        // The order's own branch outranks the argument, since the bundle holds that branch and
        // fetching under another name would fail.
        if (auftrag->Stand != zweig) zweig = auftrag->Stand;
        if (auftrag->IstZuEnde()) return EinspielenAsync(*auftrag, ordner, zweig, stop);
        // Checked after the query, so an order is looked at at least once, and one that ended just
        // before the deadline is still brought in.
        if (std::chrono::steady_clock::now() >= frist)
            return "Auftrag " + std::to_string(nr) + " an " + auftrag->AnRechner + " läuft noch (" +
                   ZustandName(auftrag->Zustand) + "; schläft der Rechner?). Später nachsehen: zweig_holen rechner=" +
                   auftrag->AnRechner + " zweig=" + zweig + " nr=" + std::to_string(nr) + ".";
        // A stop request ends this wait at once with an exception, while the order itself stays
        // with the service.
        Warte(Zweigtakt, stop);
    }
}

// Brings the branch from the bundle into the local repository and then reports what is really
// there. The final check of the local reference decides, not the download, as the branch may have
// come in by another way already.
std::string BauWerkzeuge::EinspielenAsync(const modell::Bauauftrag& auftrag, const std::string& ordner,
                                          const std::string& zweig, std::stop_token stop) const {
    const auto letzte = Letzte(auftrag.Protokoll);
    const auto referenz = "refs/heads/" + zweig;
    const auto nr = std::to_string(auftrag.Nr);
    // An order that ended in any other state brings no branch; the last log lines are given as the
    // reason.
    if (auftrag.Zustand != modell::BauZustand::Fertig)
        return "Auftrag " + nr + " an " + auftrag.AnRechner + ": " + ZustandName(auftrag.Zustand) + ". " + letzte;
    // Recognised by a fixed phrase in the log, which must match what the sending computer writes
    // there, umlauts included.
    const std::string warnung =
        auftrag.Protokoll && auftrag.Protokoll->find("[Steuerhof] Achtung: ungesicherte Änderungen") != std::string::npos
            ? " Achtung: dort liegen ungesicherte Änderungen, die nicht mitkamen (siehe Protokoll)."
            : "";
    const auto ergebnisse = auftrag.Ergebnisse ? *auftrag.Ergebnisse : std::vector<modell::BauErgebnis>{};
    const auto buendel = std::find_if(ergebnisse.begin(), ergebnisse.end(),
                                      [](const modell::BauErgebnis& e) { return e.Name == "zweig.bundle"; });
    if (buendel == ergebnisse.end()) return "Auftrag " + nr + " ist fertig, aber ohne Bündel. " + letzte;
    // A result marked as deleted was already collected from the service. The download is skipped,
    // and the check further down shows whether the branch arrived here.
    if (!buendel->Geloescht) {
        // The folder lives until the end of this block, so it is removed after the fetch and also
        // when one of the returns below is taken.
        const OrdnerWeg platz{PrivaterOrdner("steuerhof-zweig-holen-mcp-" + nr + "-")};
        const auto datei = platz.ordner / "zweig.bundle";
        // A failed download is not reported at this point; the answer then depends on whether the
        // branch is present locally.
        if (Kunde().ErgebnisHolenAsync(auftrag.Nr, "zweig.bundle", datei, stop)) {
            // Compared before git reads the file, so that a damaged or changed bundle does not
            // touch the repository. The case of the hex digits does not matter.
            if (!Text::GleichOhneFall(plattform::DateiHashHex(datei), buendel->Sha256))
                return "Bündel aus Auftrag " + nr + ": Prüfsumme stimmt nicht – nichts eingespielt.";
            const auto zeit = std::chrono::duration_cast<std::chrono::milliseconds>(BuendelZeit);
            // Without a leading plus in the refspec git only moves the branch forward. It refuses
            // if the local one has diverged or is checked out, so local commits are not
            // overwritten.
            if (!kunde::GitInfo::GitTextAsync(ordner, zeit, {"fetch", "-q", datei.string(), referenz + ":" + referenz},
                                              stop))
                return zweig + " nicht eingespielt: git fetch aus dem Bündel misslang – gibt es hier schon einen lokalen " +
                       zweig + ", der abweicht oder ausgecheckt ist? Von Hand: git fetch <bündel> " + referenz +
                       ":refs/heads/<anderer-name> (Bündel liegt im Dienst bis zum Abholen, ergebnis_holen nr=" + nr +
                       ").";
            // Deleted only after the fetch succeeded. Earlier, a failed fetch would leave no
            // bundle to try again with.
            Kunde().ErgebnisLoeschenAsync(auftrag.Nr, "zweig.bundle", stop);
        }
    }
    const auto spitze = kunde::GitInfo::GitAsync(ordner, {"rev-parse", "--verify", "-q", referenz}, stop).value_or("");
    // The length test guards the cut to ten characters below and at the same time tells a found
    // reference from an empty output.
    if (spitze.size() >= 10) {
        // Counts the commits that origin/main does not contain, as far as this repository knows
        // it. If the count fails, the answer leaves that part out.
        const auto anzahl =
            kunde::GitInfo::GitAsync(ordner, {"rev-list", "--count", "origin/main.." + referenz}, stop).value_or("");
        return zweig + " von " + auftrag.AnRechner + " eingespielt (Spitze " + spitze.substr(0, 10) +
               (anzahl.empty() ? "" : ", " + anzahl + " Commit(s) über origin/main") +
               "). Weiter z. B. mit git worktree add <ordner> " + zweig + "." + warnung;
    }
    return "Auftrag " + nr + " ist fertig, aber " + zweig +
           " liegt hier nicht (das Bündel ist schon abgeholt – vom Helfer eines anderen Ordners?). " + letzte;
}

// ---- Following an order ----

std::optional<modell::Bauvorschrift> BauWerkzeuge::Vorschrift(const std::optional<std::string>& ordner,
                                                              std::string_view name) {
    // Looks up a rule in the repository's rules file. A missing folder, a missing file, an
    // unreadable file and an unknown name all give none, and callers then work without the rule's
    // own target.
    if (!ordner) return std::nullopt;
    const auto datei = fs::path(*ordner) / std::string(modell::Bauvorschriften::Dateiname);
    if (!Existiert(datei)) return std::nullopt;
    try {
        for (auto& v : modell::Bauvorschriften::Lies(plattform::Datei::LiesText(datei)))
            if (v.Name == name) return std::move(v);
    } catch (const std::exception&) {
        // An unreadable rules file counts as no rule.
    }
    return std::nullopt;
}

// Explains why an order is still waiting. Each of the two queries may fail without spoiling the
// status answer; the reasons are then drawn from what is left.
std::vector<std::string> BauWerkzeuge::WarumNeuAsync(const modell::Bauauftrag& auftrag, std::stop_token stop) const {
    std::vector<modell::Bauauftrag> alle;
    try {
        alle = Kunde().ProjektBauauftraegeAsync(auftrag.Projekt, stop);
    } catch (const plattform::Fehler&) {
    }
    std::optional<std::vector<modell::RechnerAngebot>> angebote;
    try {
        angebote = Kunde().AngeboteAsync(stop);
    } catch (const plattform::Fehler&) {
    }
    // Unknown offers are passed as a null pointer and not as an empty list, so that "could not be
    // asked" stays distinct from "nobody offers anything".
    return modell::Bauwarteschlange::Gruende(auftrag, alle, angebote ? &*angebote : nullptr, Jetzt());
}

std::vector<std::string> BauWerkzeuge::HaengerAsync(const modell::Bauauftrag& auftrag, std::stop_token stop) const {
    const auto jetzt = Jetzt();
    // Tested before the query for offers, so an order that wrote something within the last 15
    // minutes costs no further call. At exactly 15 minutes the warning already applies.
    if (modell::Bauwarteschlange::Stille(auftrag, jetzt) < plattform::Dauer(std::chrono::minutes(15))) return {};
    std::vector<modell::RechnerAngebot> angebote;
    try {
        angebote = Kunde().AngeboteAsync(stop);
    } catch (const plattform::Fehler&) {
    }
    return modell::Bauwarteschlange::Haenger(auftrag, angebote, jetzt);
}

// Builds the answer from the top down: head line, hints for waiting or silent orders, results,
// then either the answer of an AI or the test evaluation with the end of the log. Sicher cuts the
// finished text, so the important parts come first.
std::string BauWerkzeuge::StandAsync(std::int64_t nr, std::optional<int> zeilen, std::stop_token stop) const {
    const auto auftrag = Kunde().BauauftragAsync(nr, stop);
    if (!auftrag) return "Bauauftrag " + std::to_string(nr) + " nicht gefunden.";
    // A running order is measured up to now, a finished one up to its end, and one that has not
    // begun shows a dash.
    const auto dauer = auftrag->Begonnen ? Dauer(auftrag->Beendet.value_or(Jetzt()) - *auftrag->Begonnen)
                                         : std::string("–");
    std::vector<std::string> aus{"Bauauftrag " + std::to_string(auftrag->Nr) + ": " + auftrag->Vorschrift + " auf " +
                                 auftrag->AnRechner + ", " + ZustandName(auftrag->Zustand) + ", Dauer " + dauer +
                                 "."};
    const auto anhaengen = [&aus](std::vector<std::string> mehr) {
        aus.insert(aus.end(), std::make_move_iterator(mehr.begin()), std::make_move_iterator(mehr.end()));
    };
    if (auftrag->Zustand == modell::BauZustand::Neu) anhaengen(WarumNeuAsync(*auftrag, stop));
    if (auftrag->Zustand == modell::BauZustand::Abgeholt || auftrag->Zustand == modell::BauZustand::Laeuft)
        anhaengen(HaengerAsync(*auftrag, stop));

    const auto wurzel = RootAsync(stop);
    const auto regel = Vorschrift(wurzel, auftrag->Vorschrift);
    const auto ergebnisse = auftrag->Ergebnisse ? *auftrag->Ergebnisse : std::vector<modell::BauErgebnis>{};
    // Shows the first six results at most; ErgebnisHolenAsync has no such limit and handles all
    // that match.
    for (std::size_t i = 0; i < ergebnisse.size() && i < 6; ++i) {
        const auto& e = ergebnisse[i];
        // Whole kilobytes, rounded down: 1500 bytes show as 1 KB and 900 bytes as 0 KB.
        auto zeile = "- " + e.Name + " (" + std::to_string(e.Groesse / 1024) + " KB)";
        std::optional<fs::path> pfad;
        if (wurzel) pfad = modell::Bauvorschriften::Zielpfad(*wurzel, regel ? regel->Ziel : std::nullopt, e.Name);
        // A file at the target path is shown as the result's place even if the service no longer
        // has it. Only its existence is tested here; the checksum is compared when fetching.
        if (pfad && Existiert(*pfad))
            zeile += " → " + pfad->string();
        else
            zeile += e.Geloescht ? " (abgeholt)" : " (wartet auf Abholen; sofort mit ergebnis_holen)";
        aus.push_back(std::move(zeile));
    }

    // The answers of capabilities and AIs are text files. If the file is already here, its
    // beginning is shown instead of the log, and the method ends with it.
    if (wurzel && (modell::Faehigkeiten::Ist(auftrag->Vorschrift) || modell::KiAuftraege::Ist(auftrag->Vorschrift))) {
        const auto datei =
            modell::Bauvorschriften::Zielpfad(*wurzel, std::nullopt, modell::Faehigkeiten::Antwort(auftrag->Nr));
        if (Existiert(datei)) {
            aus.emplace_back("Antwort:");
            const auto zeilenDerAntwort = TextZeilen(plattform::Datei::LiesText(datei));
            // The whole answer is held to 14 lines. With a head line, one result and the heading
            // "Antwort:" already in place, 11 lines of the file follow. The signed type lets the
            // rest become zero or negative without wrapping.
            const auto platz = static_cast<std::ptrdiff_t>(14) - static_cast<std::ptrdiff_t>(aus.size());
            for (std::ptrdiff_t i = 0; i < platz && i < static_cast<std::ptrdiff_t>(zeilenDerAntwort.size()); ++i)
                aus.push_back(zeilenDerAntwort[static_cast<std::size_t>(i)]);
            return Verbunden(aus);
        }
    }
    if (const auto& a = auftrag->Auswertung) {
        // A single failed test makes the run red; with none it counts as green, whatever the other
        // numbers are.
        aus.push_back((a->Rot > 0 ? "rot: " : "grün: ") + a->Zahlen());
        const auto rote = a->Rote ? *a->Rote : std::vector<modell::RoterTest>{};
        for (std::size_t i = 0; i < rote.size() && i < 5; ++i) {
            const auto& meldung = rote[i].Meldung;
            // Only the first line of a message is shown, so a stack trace does not fill the
            // answer. Without a line break find_first_of gives npos and the whole message is kept.
            aus.push_back("- " + rote[i].Name + ": " + meldung.substr(0, meldung.find_first_of("\r\n")));
        }
    }
    // An evaluation normally replaces the log. Asking for lines brings the log in addition, and an
    // order without an evaluation shows it in any case.
    if (auftrag->Protokoll && !auftrag->Protokoll->empty() && (!auftrag->Auswertung || zeilen)) {
        aus.emplace_back("Protokoll-Ende:");
        const auto protokoll = TextZeilen(*auftrag->Protokoll);
        // Five lines if no number was given. The minimum with the log's length keeps the iterator
        // from starting before the beginning: a log of 3 lines shows 3.
        const auto anzahl = std::min<std::size_t>(protokoll.size(), static_cast<std::size_t>(zeilen.value_or(5)));
        aus.insert(aus.end(), protokoll.end() - static_cast<std::ptrdiff_t>(anzahl), protokoll.end());
    }
    return Verbunden(aus);
}

// Fetches each matching result to one of three kinds of place: the folder given, the one meant for
// foreign builds, or the path that the rule sets. A problem with one download is noted in its
// line, and the others go on.
std::string BauWerkzeuge::ErgebnisHolenAsync(std::int64_t nr, const std::optional<std::string>& ziel,
                                             const std::optional<std::string>& name, std::stop_token stop) const {
    const auto auftrag = Kunde().BauauftragAsync(nr, stop);
    if (!auftrag) return "Bauauftrag " + std::to_string(nr) + " nicht gefunden.";
    const auto alle = auftrag->Ergebnisse ? *auftrag->Ergebnisse : std::vector<modell::BauErgebnis>{};
    const auto filter = name ? std::string(Text::Getrimmt(*name)) : std::string();
    std::vector<modell::BauErgebnis> treffer;
    for (const auto& e : alle)
        if (filter.empty() || Text::EnthaeltOhneFall(e.Name, filter)) treffer.push_back(e);
    if (treffer.empty()) {
        // Separates an order without results from a filter that matched none, and adds whether
        // more may still come because the order is running.
        return "Bauauftrag " + std::to_string(nr) + " (" + ZustandName(auftrag->Zustand) + ") hat " +
               (alle.empty() ? std::string("keine Ergebnisse") : "kein Ergebnis mit „" + name.value_or("") + "“") +
               (LaeuftNoch(auftrag->Zustand) ? " – er läuft noch." : ".");
    }
    const fs::path wurzel = WurzelAsync(stop);
    std::optional<fs::path> zielordner;
    if (!Text::IstNullOderLeer(ziel)) {
        const fs::path z(*ziel);
        // A relative target is counted from the repository's root, not from the process's working
        // folder.
        zielordner = z.is_absolute() ? z : fs::absolute(wurzel / z);
    }
    std::optional<fs::path> fremdordner;
    // A foreign build may have a target remembered under its number in the settings folder.
    // Without one it goes to artefakte/fremdbau with the number as the folder. A target given by
    // the caller outranks both.
    if (!zielordner && modell::Fremdbau::Art(auftrag->Vorschrift)) {
        const auto gemerkt = kunde::Fremdbauziele::Lies(Einstellungsordner, auftrag->Nr);
        fremdordner = gemerkt ? fs::path(*gemerkt) : wurzel / "artefakte" / "fremdbau" / std::to_string(auftrag->Nr);
    }
    std::optional<modell::Bauvorschrift> regel;
    // The rule is needed only where neither of the other places applies, so its file is not read
    // otherwise. The target then comes from the local rules file.
    if (!zielordner && !fremdordner) regel = Vorschrift(wurzel.string(), auftrag->Vorschrift);

    std::vector<std::string> aus{"Bauauftrag " + std::to_string(auftrag->Nr) + ": " + auftrag->Vorschrift + " auf " +
                                 auftrag->AnRechner + ", " + ZustandName(auftrag->Zustand) + "."};
    for (const auto& e : treffer) {
        fs::path datei;
        if (fremdordner) {
            datei = kunde::Fremdbauziele::Zieldatei(*fremdordner, e.Name);
        } else if (zielordner) {
            // Results land without subfolders; the file name must stay inside the folder.
            const auto schnitt = e.Name.find_last_of('/');
            // For "out/app.zip" this leaves "app.zip". Two results that differ only in their
            // folder therefore share one target path.
            const auto letzter = schnitt == std::string::npos ? e.Name : e.Name.substr(schnitt + 1);
            // A name that could lead out of the folder raises, which ends the whole call and not
            // just this result.
            if (!modell::Bauvorschriften::GueltigerDateiname(letzter) || letzter == "." || letzter == "..")
                throw plattform::UngueltigeDaten("Ungültiger Ergebnisname: " + e.Name);
            datei = *zielordner / letzter;
        } else {
            datei = modell::Bauvorschriften::Zielpfad(wurzel, regel ? regel->Ziel : std::nullopt, e.Name);
        }
        // The parent folder has to exist before the download, since the result is written straight
        // to its final path.
        plattform::Zugriffsrechte::LegeOrdnerAn(datei.parent_path(), plattform::Zugriffsrechte::LesbarerOrdner);
        // A file with the right checksum counts as fetched, so a repeated call downloads nothing
        // again. This comes before the test for deletion, so that a result collected earlier is
        // reported with its place and not as lost.
        if (Existiert(datei) && Text::GleichOhneFall(plattform::DateiHashHex(datei), e.Sha256)) {
            aus.push_back("- " + e.Name + ": liegt schon da → " + datei.string());
            continue;
        }
        if (e.Geloescht) {
            aus.push_back("- " + e.Name + ": nicht mehr im Dienst (abgeholt oder abgelaufen) und nicht hier.");
            continue;
        }
        // A download that fails leaves the service's copy alone, so the same call can simply be
        // repeated.
        if (!Kunde().ErgebnisHolenAsync(auftrag->Nr, e.Name, datei, stop)) {
            aus.push_back("- " + e.Name + ": nicht geholt (Dienst nicht erreichbar oder Datei weg).");
            continue;
        }
        // The file is checked after writing, and one that does not match is removed, so no wrong
        // content stays at the target path. As the service's copy is kept, another attempt is
        // possible.
        if (!Text::GleichOhneFall(plattform::DateiHashHex(datei), e.Sha256)) {
            std::error_code fehler;
            fs::remove(datei, fehler);
            aus.push_back("- " + e.Name + ": Prüfsumme stimmt nicht – verworfen, liegt weiter im Dienst.");
            continue;
        }
        // The service's copy is given up only after the local file matched its checksum, because
        // from then on the local one may be the last.
        Kunde().ErgebnisLoeschenAsync(auftrag->Nr, e.Name, stop);
        aus.push_back("- " + e.Name + " (" + std::to_string(e.Groesse / 1024) + " KB) → " + datei.string());
    }
    return Verbunden(aus);
}

}  // namespace orvane::mcp
