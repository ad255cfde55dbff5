#pragma once

// The helper's support for AI sub-runs: which AI tools this computer can run (agent programs,
// local model servers, configured endpoints), which models and effort levels each offers, and one
// AI call for an order: the program, the role prompt, the permitted-tool arguments, the start in
// the order's folder with the kind's time limit, and the answer and token usage read back. A
// local model server counts only when an account the operator trusts listens on its port.
//
// The offer cache is replaced as a whole by each detection, so readers see the old or the new
// list. Detections started by AI calls are serialised by the detection lock, and a call detects
// only when the cache was not replaced while it waited; the tool round detects without the lock.
// The call-form and choice caches each have their own lock, never held together.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "helfer/ki/Anschluesse.h"
#include "ki/IKiStarter.h"
#include "ki/KiAbo.h"
#include "ki/KiModell.h"
#include "ki/KiNutzung.h"
#include "ki/KiProgramm.h"
#include "kunde/HelferEinstellungen.h"
#include "modell/bau/KiEingabe.h"
#include "modell/ressourcen/KiAngebot.h"
#include "modell/ressourcen/KiModellwahl.h"
#include "plattform/Http.h"
#include "plattform/Zeit.h"

namespace orvane::helfer {

// Fixed addresses and limits; tests put stand-ins on free ports and shorten the limits.
struct KiWerkzeugeOptionen {
    // Model lists of the local servers.
    std::string OllamaListe = "http://127.0.0.1:11434/api/tags";
    std::string LmstudioListe = "http://127.0.0.1:1234/v1/models";
    // Base addresses of their chat-completion interface; none: the provider table's.
    std::optional<std::string> OllamaAdresse{};
    std::optional<std::string> LmstudioAdresse{};
    std::chrono::milliseconds Probe = std::chrono::seconds(20);
    std::chrono::milliseconds ProbeNochmal = std::chrono::seconds(60);
    std::chrono::milliseconds Lokal = std::chrono::seconds(3);
    plattform::Dauer WahlDauer = std::chrono::hours(24);
    // Run limits by kind: "review", "zweigreview", "security", every other kind.
    std::chrono::milliseconds Review = std::chrono::minutes(60);
    std::chrono::milliseconds Zweigreview = std::chrono::minutes(90);
    std::chrono::milliseconds Security = std::chrono::minutes(45);
    std::chrono::milliseconds Arbeit = std::chrono::minutes(30);
    // Options of the local HTTP client.
    plattform::HttpOptionen Http{};
    // Folder for agent profiles; none: the catalogue's default.
    std::optional<std::filesystem::path> Agentenordner{};
    // The current time; none: the system's UTC time.
    std::function<plattform::DatumZeit()> Uhr{};
};

// The result of one AI call; `Antwort` is empty for a call into a file.
struct KiErgebnis {
    std::string Antwort{};
    std::string Beschreibung{};
    ki::KiNutzung Nutzung{};
    std::optional<std::int64_t> Tokens{};
};

class KiWerkzeuge {
public:
    // How to start a program, or none when it is not installed.
    using Programmfinder = std::function<std::optional<ki::KiAufruf>(const ki::KiProgramm&)>;

    // The models and effort levels read from one program.
    struct Wahl {
        std::optional<std::string> Fassung{};
        plattform::DatumZeit Gelesen{};
        modell::Liste<modell::KiModellwahl> Auswahl{};
        modell::Liste<std::string> Stufen{};
        std::optional<std::string> Hinweis{};

        ORVANE_DATENSATZ(Wahl, Fassung, Gelesen, Auswahl, Stufen, Hinweis)
    };

    // The detected programs: agy, claude, codex, copilot.
    static std::vector<ki::KiProgramm> Programme();

    KiWerkzeuge(std::shared_ptr<const ki::IKiStarter> starter, kunde::HelferEinstellungen einstellungen,
                std::shared_ptr<Anschluesse> anschluesse = nullptr, Programmfinder finder = {},
                KiWerkzeugeOptionen optionen = {});
    ~KiWerkzeuge();
    KiWerkzeuge(const KiWerkzeuge&) = delete;
    KiWerkzeuge& operator=(const KiWerkzeuge&) = delete;

    // "ki-<name>" of every usable offer of the last detection.
    std::vector<std::string> Angebot() const;
    // The last detected offers.
    std::shared_ptr<const std::vector<modell::KiAngebot>> Angebote() const;
    // Detects everything anew and replaces the offer cache.
    std::vector<modell::KiAngebot> ErkennenAsync(std::stop_token stop);
    // Probes one agent program; none when it is not installed.
    std::optional<modell::KiAngebot> ProgrammAsync(const ki::KiProgramm& programm, std::stop_token stop);
    // The models and effort levels of one program, cached for a day per version.
    Wahl WahlAsync(const ki::KiProgramm& programm, const std::string& pfad, const std::vector<std::string>& vorweg,
                   const std::optional<std::string>& fassung, std::stop_token stop);
    static std::vector<modell::KiModellwahl> AgyAuswahl(const std::optional<std::string>& text);
    static std::vector<modell::KiModellwahl> ClaudeAuswahl(const std::optional<std::string>& text);
    // The model identifiers of a local server, none when it cannot be reached.
    std::optional<std::vector<std::string>> LokaleModelleAsync(std::string_view server, std::string_view adresse,
                                                               std::stop_token stop);

    // The valid model identifiers of a server's model list ("models"/"name" for Ollama,
    // "data"/"id" otherwise); JsonFehler for a body that is no JSON.
    static std::vector<std::string> Modellliste(std::string_view server, std::string_view json);

    // The role prompt followed by the order text.
    static std::string Text(const modell::KiEingabe& eingabe);
    // Work and decomposition run in a worktree.
    static bool ImWorktree(const modell::KiEingabe& eingabe);
    static std::vector<std::string> Argumente(std::string_view programm, const modell::KiEingabe& eingabe,
                                              const std::string& antwortdatei);

    // One AI call in `ordner`.
    KiErgebnis AusfuehrenAsync(std::string_view werkzeug, const std::optional<modell::KiEingabe>& eingabe,
                               const std::filesystem::path& ordner, std::stop_token stop);
    // The same call with the answer written into `antwortdatei` (created or replaced) instead of
    // `Antwort`, which stays empty: what the agent prints never passes whole through memory.
    KiErgebnis AusfuehrenInDateiAsync(std::string_view werkzeug, const std::optional<modell::KiEingabe>& eingabe,
                                      const std::filesystem::path& ordner, const std::filesystem::path& antwortdatei,
                                      std::stop_token stop);
    // One call to a local server or endpoint: (answer, description).
    std::pair<std::string, std::string> LokalAsync(std::string_view werkzeug, const modell::KiAngebot& angebot,
                                                   const modell::KiEingabe& eingabe, std::stop_token stop);

    void Dispose();

private:
    struct Lokaler {
        std::string Name;
        std::string Liste;
        std::unique_ptr<plattform::Http> Client;
    };

    std::optional<modell::KiAngebot> Suche(std::string_view name) const;
    ki::KiLauf Laufe(const std::string& pfad, const std::vector<std::string>& vorweg,
                     std::vector<std::string> argumente, std::chrono::milliseconds limit, std::stop_token stop) const;
    std::chrono::milliseconds Limit(std::string_view art) const;
    std::optional<std::string> LokaleAdresse(std::string_view server) const;

    std::shared_ptr<const ki::IKiStarter> starter_;
    kunde::HelferEinstellungen einstellungen_;
    std::shared_ptr<Anschluesse> anschluesse_;
    Programmfinder finder_;
    KiWerkzeugeOptionen optionen_;
    std::vector<Lokaler> lokale_;

    mutable std::mutex aufrufMutex_;
    std::map<std::string, ki::KiAufruf> aufrufe_;
    mutable std::mutex angebotMutex_;
    std::shared_ptr<const std::vector<modell::KiAngebot>> angebote_;
    std::timed_mutex erkennung_;
    std::mutex wahlMutex_;
    std::map<std::string, Wahl> wahlen_;
};

}  // namespace orvane::helfer
