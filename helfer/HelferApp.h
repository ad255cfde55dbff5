#pragma once

// The running helper: its local HTTP interface on 127.0.0.1, the components that do its work, the
// shared maps that connect the agents' hooks with those components, and the tick loop that drives
// the periodic rounds. `Baue` builds all of it in one call; `Starte` opens the interface and starts
// the loop.
//
// The component graph holds only what exists. A component of a later subsystem (event buffer,
// mailbox, chat commands, build-order executor, couriers, sleep watch, keep-awake, session and
// usage readers) joins it in `Baue` under its condition and gives its round to the tick loop in
// the same place (`Takt::Runden::Setze`); the state route reads its count or busy state then.
//
// Routes of the local interface:
//   POST /hook/{ereignis}                      an agent hook of Claude Code (`HookBearbeiter`)
//   POST /hook/{werkzeug}/{ereignis}           an agent hook of another kind, or the MCP server's
//   GET /sitzung?ordner=<folder>[&art=<kind>]  the session id a hook reported for the folder
//                                              (plain text), or 404; 400 without `ordner`
//   GET /zustand                               `HelferZustand` as JSON
//   GET, POST /freigabe                        the approval page of the secret courier, when
//                                              there is one (`Freigabeseite`)
// Unknown paths are answered 404, known paths with another method 405, both by the routing
// layer. Every handler first checks that the request comes from a program on this computer
// (`Herkunftspruefung`).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "helfer/Ablagebote.h"
#include "helfer/Befehlsausfuehrer.h"
#include "helfer/Chatlaeufer.h"
#include "helfer/CoworkMelder.h"
#include "helfer/Fehlerzeile.h"
#include "helfer/Geheimnisbote.h"
#include "helfer/GeteilteTabelle.h"
#include "helfer/HelferZustand.h"
#include "helfer/HookBearbeiter.h"
#include "helfer/Postfach.h"
#include "helfer/Puffer.h"
#include "helfer/Ruhesperre.h"
#include "helfer/Schlafwaechter.h"
#include "helfer/SitzungsLeser.h"
#include "helfer/StandHinweis.h"
#include "helfer/Takt.h"
#include "helfer/VerbrauchsLeser.h"
#include "helfer/Wachhalter.h"
#include "helfer/auftraege/Bauabholer.h"
#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/auftraege/Reiniger.h"
#include "helfer/werkzeugwege/Werkzeugwege.h"
#include "kunde/DienstKunde.h"
#include "kunde/EigeneSchluessel.h"
#include "kunde/Fremdquelle.h"
#include "kunde/GitInfo.h"
#include "kunde/HelferEinstellungen.h"
#include "plattform/HttpDienst.h"
#include "plattform/Uhr.h"

namespace orvane::helfer {

struct HelferOptionen {
    // The local interface's port; none: the settings' `port`. 0 takes a free port (tests).
    std::optional<std::uint16_t> Port{};
    std::chrono::milliseconds Periode{2000};
    // The clock of the tick loop; none: the system clock.
    plattform::Uhr* Uhr = nullptr;
    // The settings file the helper read, when it is known.
    std::optional<std::filesystem::path> Einstellungspfad{};
    // The watchdog's drain-mark file.
    std::optional<std::string> Auslauf{};
    // Where failures of rounds go; none: standard error.
    Fehlerzeile Fehler{};
    // Claude Code's sessions folder for the title notices; none: its standard folder.
    std::optional<std::filesystem::path> ClaudeSitzungsordner{};
    // What the hook handler uses of components that are not part of this graph yet.
    Hookteile Hooks{};
    // This computer's key pair, when it could be loaded: the key round publishes its public half.
    std::shared_ptr<const kunde::EigeneSchluessel> Schluesselpaar{};
    // The secret courier (only with a key pair): its round and the approval page /freigabe.
    std::shared_ptr<Geheimnisbote> Geheimnisse{};
    // The file courier: its round.
    std::shared_ptr<Ablagebote> Ablage{};
    // The foreign-source fetcher for the foreign builds.
    std::shared_ptr<kunde::Fremdquelle> Fremdquelle{};
    // The keep-awake facility; none: the system's.
    std::function<std::unique_ptr<Ruhesperre>()> Wachsperre{};
    // The usage reader's log folders; none: their standard folders.
    std::optional<VerbrauchsLeser::Ordnerlisten> Verbrauchsordner{};
    // The desktop app's session roots; none: their standard folders.
    std::optional<std::vector<std::filesystem::path>> Coworkordner{};
    // The helper's settings folder (clean-up states, foreign-build targets); none: the standard one.
    std::optional<std::filesystem::path> Einstellungsordner{};
};

class HelferApp {
public:
    // Session id by session key, ignoring letter case.
    using Sitzungstabelle = GeteilteTabelle<std::string, OhneFall>;
    // Local folder by project name.
    using Projekttabelle = GeteilteTabelle<std::string, Ordinal>;
    // Session ids whose chat title has been noted.
    using Titeltabelle = GeteilteTabelle<bool, OhneFall>;

    // Builds the host, not yet started. A settings port outside 1 to 65535 raises ArgumentFehler.
    static std::unique_ptr<HelferApp> Baue(kunde::HelferEinstellungen einstellungen,
                                           std::shared_ptr<kunde::DienstKunde> kunde, HelferOptionen optionen = {});
    // The fixed tool ways, each over "werkzeuge/<key>" below the settings folder, sharing one
    // client (30 minutes per request, the helper's user agent). `http` carries test-only options.
    static werkzeugwege::Werkzeugwege::Tabelle Werkzeugwege(const std::filesystem::path& einstellungsordner,
                                                            plattform::HttpOptionen http = {});
    // Stops what still runs.
    ~HelferApp();
    HelferApp(const HelferApp&) = delete;
    HelferApp& operator=(const HelferApp&) = delete;

    // Opens the local interface and starts the tick loop. A port that cannot be bound raises
    // EinAusgabeFehler.
    void Starte();
    // Asks the host to stop (a shutdown signal, or the watchdog gone); `Lebensdauer` ends.
    void FordereEnde() noexcept;
    std::stop_token Lebensdauer() const;
    // Ends the loop and closes the interface; waits for side rounds that still run. Idempotent.
    void Stoppe() noexcept;

    // The bound port once started, before that the configured one.
    std::uint16_t Port() const;
    HelferZustand Zustand() const;
    const kunde::HelferEinstellungen& Einstellungen() const { return einstellungen_; }
    const std::optional<std::filesystem::path>& Einstellungspfad() const { return optionen_.Einstellungspfad; }
    Takt& Taktgeber() { return *takt_; }
    // The build-order executor; it exists whenever there is a service client.
    Bauausfuehrer* Ausfuehrer() { return ausfuehrer_.get(); }
    const std::shared_ptr<kunde::Fremdquelle>& Fremdquelle() const { return optionen_.Fremdquelle; }
    Reiniger& Reinigung() { return *reiniger_; }
    Bauabholer& Abholer() { return *abholer_; }

    Sitzungstabelle& Sitzungen() { return sitzungen_; }
    Projekttabelle& Projektordner() { return projektordner_; }
    Titeltabelle& TitelVermerkt() { return titel_; }
    kunde::GitInfo& Git() { return *git_; }
    Puffer& Ereignispuffer() { return *puffer_; }
    Postfach& Nachrichten() { return *postfach_; }
    Befehlsausfuehrer& Befehle() { return *befehle_; }
    Chatlaeufer& Chatplaetze() { return *chatlaeufer_; }

    // The session key of a chat: the folder without one trailing "/" (a root keeps it); for
    // kinds other than "claude" prefixed with kind and "|", so that only Claude keys lack "|".
    static std::string SitzungsSchluessel(std::string_view ordner, std::string_view art);

    // ---- Repository lookups handed to the components ----

    // The settings' folder of the project, else the one a hook reported, else none.
    std::optional<std::string> RepoVonProjekt(std::string_view projekt) const;
    // Only the folder a hook reported.
    std::optional<std::string> OrdnerVonProjekt(std::string_view projekt) const;
    // The settings' folders, then the reported ones; only folders that exist.
    std::vector<std::string> AlleRepoOrdner() const;
    std::vector<std::pair<std::string, std::string>> AlleRepoPaare() const;
    // The first of the settings' folders that exists.
    std::optional<std::string> ErsterRepoOrdner() const;
    // The folder of the first Claude session key whose id is `sitzung`.
    std::optional<std::string> OrdnerDerSitzung(std::string_view sitzung) const;

private:
    HelferApp(kunde::HelferEinstellungen einstellungen, std::shared_ptr<kunde::DienstKunde> kunde,
              HelferOptionen optionen, std::uint16_t port);
    void BildeRouten();
    Takt::Runden BildeRunden();
    void BaueChatseite();
    void BaueHookteile();
    void BaueChatbefehle();
    void BildeChatrunden(Takt::Runden& runden);
    plattform::HttpDienstHandler Geschuetzt(plattform::HttpDienstHandler handler) const;
    plattform::HttpDienstAntwort Sitzung(const plattform::HttpDienstAnfrage& anfrage) const;

    kunde::HelferEinstellungen einstellungen_;
    std::shared_ptr<kunde::DienstKunde> kunde_;
    HelferOptionen optionen_;
    std::string rechner_;
    // Before the tick loop, which ends first and waits for the fetch round that uses it.
    std::unique_ptr<Bauausfuehrer> ausfuehrer_;
    // Clean-up runs end in `Stoppe`, keeping their state files.
    std::shared_ptr<Reiniger> reiniger_;
    std::unique_ptr<Bauabholer> abholer_;

    Sitzungstabelle sitzungen_;
    Projekttabelle projektordner_;
    Titeltabelle titel_;
    // Written by the tick loop, read by the state route.
    std::atomic<bool> dienstErreicht_{false};

    std::stop_source lebensdauer_;
    std::unique_ptr<kunde::GitInfo> git_;
    std::unique_ptr<Puffer> puffer_;
    // Before the hook handler, whose background work uses them.
    std::unique_ptr<Postfach> postfach_;
    std::unique_ptr<StandHinweis> standHinweis_;
    std::unique_ptr<HookBearbeiter> hooks_;
    // The chat side's rounds: session and usage reports, sleep watch, keep-awake, desktop sessions.
    std::filesystem::path claudeSitzungen_;
    std::unique_ptr<SitzungsLeser> sitzungsLeser_;
    // The program names the service asked to watch; used by the tick's session round only.
    std::vector<std::string> beobachtet_;
    std::unique_ptr<VerbrauchsLeser> verbrauch_;
    std::unique_ptr<Schlafwaechter> schlaf_;
    std::unique_ptr<Wachhalter> wach_;
    std::unique_ptr<CoworkMelder> cowork_;
    // Chat commands and seat chats; their runs end when these go.
    std::unique_ptr<Befehlsausfuehrer> befehle_;
    std::unique_ptr<Chatlaeufer> chatlaeufer_;
    plattform::HttpDienst dienst_;
    // Last, so that it ends before the components its rounds use.
    std::unique_ptr<Takt> takt_;
    std::jthread taktfaden_;
    std::atomic<bool> gestartet_{false};
};

}  // namespace orvane::helfer
