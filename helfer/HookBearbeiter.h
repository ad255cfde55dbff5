#pragma once

// The one handler behind the hook routes of the local interface. It turns a payload into an agent
// event, buffers it for the central service, learns which session works in which folder and
// project, and answers. Agents call their hooks synchronously before they go on, so the handler
// never makes them wait long: the only wait for the central service is the situation fetch at a
// session start, bounded by a real deadline of 0.7 seconds; everything else comes from memory or
// runs beside the reply.
//
// Replies (see HookAuswertung): extra context at a session start (the project's situation, else
// "Steuerhof nicht erreichbar – arbeite wie bisher.", plus start advice when it is ready in time),
// at prompt submission and after a tool use (the mailbox's new messages), and for Claude Code
// sessions of the desktop app the title tag notice and a proposed title.
//
// The parts of components that join the graph later (the situation text of the service, the start
// advice, the mailbox, the branch-state hint, the build-order executor's work-folder rule) come as
// optional functions in `Hookteile`; a part that is not there is simply not asked.
//
// Background work (the two session-start tasks, the mailbox baseline, the push check) runs on
// threads of the handler's own, which the destructor stops and joins, so none of it outlives the
// components it uses.

#include <atomic>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "helfer/Fehlerzeile.h"
#include "helfer/GeteilteTabelle.h"
#include "helfer/Puffer.h"
#include "kunde/GitInfo.h"
#include "plattform/HttpDienst.h"
#include "plattform/Json.h"
#include "plattform/Uhr.h"

namespace orvane::helfer {

struct Hookteile {
    // The project's situation text for a starting chat (the service's "api/lage"); none when the
    // service gave none. Must end soon after its stop token is requested.
    std::function<std::optional<std::string>(const std::string& projekt, const std::string& sitzung,
                                             std::stop_token stop)>
        Lage{};
    // Start advice for the chat's folder.
    std::function<std::optional<std::string>(const std::string& ordner, const std::string& sitzung,
                                             const plattform::DatumZeit& jetzt)>
        Rat{};
    // Mailbox: a hook of the session was seen; the baseline at a session start; the pending
    // messages as one text.
    std::function<void(const std::string& sitzung, const std::string& projekt)> Lebt{};
    std::function<void(const std::string& sitzung, const std::string& projekt, std::stop_token stop)> Merke{};
    std::function<std::optional<std::string>(const std::string& sitzung)> Hole{};
    // Branch-state hint: whether a PostToolUse payload pushes with git, and the check after it.
    std::function<bool(const plattform::JsonWert& payload)> IstPush{};
    std::function<void(const std::string& projekt, const std::string& ordner, const std::string& sitzung,
                       const plattform::DatumZeit& jetzt, std::stop_token stop)>
        PruefePush{};
    // The build-order executor's rule for its AI work folders, kept out of the project-folder map.
    std::function<bool(const std::string& ordner)> IstLaufordner{};
};

class HookBearbeiter {
public:
    static constexpr std::chrono::milliseconds LageFrist{700};
    static constexpr std::string_view Unerreichbar = "Steuerhof nicht erreichbar – arbeite wie bisher.";

    struct Karten {
        // Session id by session key.
        GeteilteTabelle<std::string, OhneFall>& Sitzungen;
        // Local folder by project.
        GeteilteTabelle<std::string, Ordinal>& Projektordner;
        // Session ids whose chat title has been noted.
        GeteilteTabelle<bool, OhneFall>& TitelVermerkt;
    };

    // `claudeOrdner` is Claude Code's sessions folder (none: no title notices). `lebensdauer` ends
    // waits and background work when the helper stops.
    HookBearbeiter(Puffer& puffer, kunde::GitInfo& git, Karten karten, std::optional<std::filesystem::path> claudeOrdner,
                   Hookteile teile, Fehlerzeile fehler, std::stop_token lebensdauer, plattform::Uhr* uhr = nullptr);
    ~HookBearbeiter();
    HookBearbeiter(const HookBearbeiter&) = delete;
    HookBearbeiter& operator=(const HookBearbeiter&) = delete;

    // One hook post of agent kind `werkzeug` for the event `ereignis` with the request body.
    // Always a JSON object text; a failure after the event was buffered raises (the route then
    // answers 500).
    std::string Bearbeite(std::string_view werkzeug, std::string_view ereignis, std::string_view inhalt);

    // Route handler: status 200, "application/json".
    plattform::HttpDienstAntwort Antworte(std::string_view werkzeug, std::string_view ereignis,
                                          const plattform::HttpDienstAnfrage& anfrage);

private:
    std::optional<std::string> Sitzungsstart(const HookZeichen& zeichen, const std::string& projekt);
    // Runs `arbeit` on a thread of its own; a failure other than a cancellation is reported.
    void Beiseite(std::function<void(std::stop_token)> arbeit, bool melden);

    Puffer& puffer_;
    kunde::GitInfo& git_;
    Karten karten_;
    std::optional<std::filesystem::path> claudeOrdner_;
    Hookteile teile_;
    Fehlerzeile fehler_;
    std::stop_token lebensdauer_;
    plattform::Uhr& uhr_;

    struct Lauf {
        std::jthread Faden;
        std::shared_ptr<std::atomic<bool>> Fertig;
    };
    std::mutex laeufeMutex_;
    std::list<Lauf> laeufe_;
};

}  // namespace orvane::helfer
