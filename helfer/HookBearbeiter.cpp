/*
 * Turns one hook post into a JSON reply: the body is parsed and read as an event, the event is
 * buffered, and once its project is known the context for the reply is gathered. Slow work goes
 * through `Beiseite`, which gives it a thread recorded in `laeufe_`; results the reply may still
 * use come back through a shared `Ergebnis`. The lifetime stop token reaches the project lookup,
 * the wait for the situation and the token handed to the tasks.
 */
#include "helfer/HookBearbeiter.h"

#include <condition_variable>
#include <system_error>
#include <utility>

#include "helfer/HelferApp.h"
#include "helfer/HookAuswertung.h"
#include "kunde/ClaudeSitzungen.h"
#include "kunde/Titelkennung.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace {

// An empty body, malformed JSON and valid JSON that is no object, such as `[1]`, all give none,
// which `Bearbeite` answers with "{}".
std::optional<plattform::JsonWert> Payload(std::string_view inhalt) {
    if (inhalt.empty()) return std::nullopt;
    try {
        auto wert = plattform::Json::Lies(inhalt);
        if (wert.is_object()) return wert;
    } catch (const plattform::JsonFehler&) {
    }
    return std::nullopt;
}

// The error code overload turns a missing or unreadable folder into false instead of an exception.
bool OrdnerDa(const std::string& ordner) {
    std::error_code fehler;
    return std::filesystem::is_directory(ordner, fehler);
}

// The result of a task beside the reply, handed over once.
struct Ergebnis {
    std::mutex Mutex;
    // The `_any` variant is needed because only it can wait with a stop token.
    std::condition_variable_any Signal;
    // Tells a task that finished without a text from one still running; `Text` is empty in both
    // cases.
    bool Fertig = false;
    std::optional<std::string> Text;

    void Setze(std::optional<std::string> text) {
        {
            std::lock_guard sperre(Mutex);
            Text = std::move(text);
            Fertig = true;
        }
        Signal.notify_all();
    }
};

}  // namespace

// The buffer, the tables, `git` and a given clock are held by reference and must outlive the
// handler.
HookBearbeiter::HookBearbeiter(Puffer& puffer, kunde::GitInfo& git, Karten karten,
                               std::optional<std::filesystem::path> claudeOrdner, Hookteile teile, Fehlerzeile fehler,
                               std::stop_token lebensdauer, plattform::Uhr* uhr)
    : puffer_(puffer),
      git_(git),
      karten_(karten),
      claudeOrdner_(std::move(claudeOrdner)),
      teile_(std::move(teile)),
      fehler_(fehler ? std::move(fehler) : Fehlerausgabe::Standard()),
      lebensdauer_(std::move(lebensdauer)),
      uhr_(uhr ? *uhr : plattform::Uhr::System()) {}

HookBearbeiter::~HookBearbeiter() {
    std::list<Lauf> laeufe;
    {
        std::lock_guard sperre(laeufeMutex_);
        laeufe.swap(laeufe_);
    }
    // All threads are asked to stop before the first join, so they wind down side by side instead
    // of one after another.
    for (auto& lauf : laeufe) lauf.Faden.request_stop();
    laeufe.clear();  // joins
}

plattform::HttpDienstAntwort HookBearbeiter::Antworte(std::string_view werkzeug, std::string_view ereignis,
                                                      const plattform::HttpDienstAnfrage& anfrage) {
    return plattform::HttpDienstAntwort::Json(Bearbeite(werkzeug, ereignis, anfrage.Inhalt));
}

std::string HookBearbeiter::Bearbeite(std::string_view werkzeug, std::string_view ereignis, std::string_view inhalt) {
    const auto payload = Payload(inhalt);
    if (!payload) return "{}";
    const auto zeichen = HookAuswertung::Werte(werkzeug, ereignis, *payload);
    if (!zeichen) return "{}";

    // Buffered before the project lookup, so the event is kept even when a later step raises or
    // finds no project.
    puffer_.Nimm(*zeichen);
    if (!zeichen->Ordner.empty())
        karten_.Sitzungen.Setze(HelferApp::SitzungsSchluessel(zeichen->Ordner, zeichen->ChatArt), zeichen->Sitzung);

    // A probe with a dummy text: if the reply stays "{}", this agent and event cannot carry
    // context, and the mailbox is not asked for messages that could not be delivered.
    const bool mitKontext = HookAuswertung::Antwort(werkzeug, ereignis, "?") != "{}";
    const auto projekt = git_.ProjektAsync(zeichen->Ordner, lebensdauer_);
    if (!projekt) return HookAuswertung::Antwort(werkzeug, ereignis, std::nullopt);

    if (teile_.Lebt) teile_.Lebt(zeichen->Sitzung, *projekt);
    if (OrdnerDa(zeichen->Ordner) && !(teile_.IstLaufordner && teile_.IstLaufordner(zeichen->Ordner)))
        karten_.Projektordner.Setze(*projekt, zeichen->Ordner);

    std::optional<std::string> kontext;
    if (mitKontext) {
        // Decided by the mapped `Art`, not by `ereignis`, because agents name their events
        // differently.
        if (zeichen->Art != "start") kontext = teile_.Hole ? teile_.Hole(zeichen->Sitzung) : std::nullopt;
        else kontext = Sitzungsstart(*zeichen, *projekt);
    }

    std::optional<std::string> titel;
    if (mitKontext && werkzeug == "claude" && claudeOrdner_ &&
        (ereignis == "SessionStart" || ereignis == "UserPromptSubmit")) {
        const auto sitzung = kunde::ClaudeSitzungen::Finde(zeichen->Sitzung, claudeOrdner_);
        auto pruefung = kunde::Titelkennung::Pruefe(zeichen->Sitzung, sitzung,
                                                    karten_.TitelVermerkt.Finde(zeichen->Sitzung).has_value());
        if (pruefung.Hinweis) {
            // The notice goes on a line of its own after existing context: "A" and "B" give
            // "A\nB", an empty context gives just "B".
            kontext = kontext && !kontext->empty() ? *kontext + "\n" + *pruefung.Hinweis : *pruefung.Hinweis;
            // From now on `Pruefe` is told that this session's notice was given.
            karten_.TitelVermerkt.Setze(zeichen->Sitzung, true);
        }
        titel = std::move(pruefung.Titel);
    }

    if (werkzeug == "claude" && ereignis == "PostToolUse" && teile_.IstPush && teile_.PruefePush &&
        teile_.IstPush(*payload)) {
        // The captures are copies because the check may still run after the reply is returned and
        // `zeichen` is gone.
        Beiseite(
            [pruefe = teile_.PruefePush, projekt = *projekt, ordner = zeichen->Ordner, sitzung = zeichen->Sitzung,
             jetzt = uhr_.Jetzt()](std::stop_token halt) { pruefe(projekt, ordner, sitzung, jetzt, halt); },
            true);
    }

    if (titel) return HookAuswertung::AntwortMitTitel(ereignis, kontext, titel);
    return HookAuswertung::Antwort(werkzeug, ereignis, kontext);
}

// Starts the advice first, waits up to `LageFrist` for the situation, then takes the advice only
// if it is ready by then. Without a `Lage` function there is no wait, so the advice has hardly any
// time to arrive.
std::optional<std::string> HookBearbeiter::Sitzungsstart(const HookZeichen& zeichen, const std::string& projekt) {
    // The advice and the situation fetch each get a thread of their own, so that a busy pool
    // cannot delay them; only the situation is waited for, and only until the deadline.
    auto rat = std::make_shared<Ergebnis>();
    if (teile_.Rat) {
        Beiseite(
            [rat, f = teile_.Rat, ordner = zeichen.Ordner, sitzung = zeichen.Sitzung,
             jetzt = uhr_.Jetzt()](std::stop_token) { rat->Setze(f(ordner, sitzung, jetzt)); },
            true);
    }

    std::optional<std::string> kontext;
    if (teile_.Lage) {
        auto lage = std::make_shared<Ergebnis>();
        // Requested when the deadline has passed or the helper stops; the fetch then ends.
        auto frist = std::make_shared<std::stop_source>();
        Beiseite(
            [lage, frist, f = teile_.Lage, projekt, sitzung = zeichen.Sitzung](std::stop_token halt) {
                // Ties the thread's stop to `frist`, so the fetch watches one token for both the
                // deadline and the shutdown.
                std::stop_callback ende(halt, [frist] { frist->request_stop(); });
                std::optional<std::string> text;
                try {
                    text = f(projekt, sitzung, frist->get_token());
                } catch (...) {
                    // Wakes the waiting reply at once instead of letting it sit out the 700 ms;
                    // the rethrow leaves the reporting to `Beiseite`.
                    lage->Setze(std::nullopt);
                    throw;
                }
                lage->Setze(std::move(text));
            },
            true);
        const auto bis = std::chrono::steady_clock::now() + LageFrist;
        {
            std::unique_lock sperre(lage->Mutex);
            // Ends on the result, the deadline or the helper's stop, so `Fertig` has to be checked
            // afterwards. A result that comes later lands in the shared `lage` and is not read.
            lage->Signal.wait_until(sperre, lebensdauer_, bis, [&] { return lage->Fertig; });
            if (lage->Fertig) kontext = lage->Text;
        }
        frist->request_stop();
    }

    if (teile_.Merke) {
        Beiseite([f = teile_.Merke, sitzung = zeichen.Sitzung,
                  projekt](std::stop_token halt) { f(sitzung, projekt, halt); },
                 false);
    }

    if (plattform::Text::IstNullOderLeer(kontext)) kontext = std::string(Unerreichbar);
    // The advice thread may be writing at this moment, so its result is read under the lock.
    std::lock_guard sperre(rat->Mutex);
    if (rat->Fertig && rat->Text && !rat->Text->empty()) *kontext += "\n" + *rat->Text;
    return kontext;
}

void HookBearbeiter::Beiseite(std::function<void(std::stop_token)> arbeit, bool melden) {
    auto fertig = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard sperre(laeufeMutex_);
    // Finished threads are joined here; joining them costs nothing.
    laeufe_.remove_if([](const Lauf& lauf) { return lauf.Fertig->load(); });
    laeufe_.push_back(Lauf{
        std::jthread([arbeit = std::move(arbeit), fertig, melden, fehler = fehler_,
                      leben = lebensdauer_](std::stop_token eigen) {
            // Merges the destructor's stop and the helper's stop into one token for `arbeit`.
            // Declared before the callbacks, so that it outlives them.
            std::stop_source halt;
            std::stop_callback a(eigen, [&halt] { halt.request_stop(); });
            std::stop_callback b(leben, [&halt] { halt.request_stop(); });
            try {
                arbeit(halt.get_token());
            } catch (...) {
                // An exception leaving the thread function would end the whole process, so
                // everything is caught here, also when it is not reported.
                const auto fehlerBild = std::current_exception();
                if (melden && !Fehlerausgabe::IstAbbruch(fehlerBild)) fehler(Fehlerausgabe::Meldung(fehlerBild));
            }
            // Set last, so a thread marked finished has nothing left but to return, and joining it
            // in a later call is brief.
            fertig->store(true);
        }),
        fertig});
}

}  // namespace orvane::helfer
