#pragma once

// The operator's chat commands for this computer: start a chat on a task, continue or answer a
// chat, hand a chat's work over to another computer, take over handed-over work. Each command
// runs in the background as one `claude -p` run and its end state goes back to the service.
//
// A command whose number is still here is not taken again when the service returns it once more
// (the service only learns the end state). The service hands a command out once, so every
// fetched command is kept: at most `HoechstensLaufend` run at once, the others wait here in the
// order fetched and start as places free. A command that waits or runs when the helper stops is
// reported as aborted. The git steps of commands on one repository run one after another.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "helfer/Reposperren.h"
#include "helfer/auftraege/ProzessStarter.h"
#include "kunde/DienstKunde.h"
#include "kunde/HelferEinstellungen.h"
#include "modell/bau/Befehl.h"
#include "plattform/Uhr.h"

namespace orvane::helfer {

struct BefehlsOptionen {
    // Runs claude and git; none: `ProzessStarter::LaufeAsync`.
    ProzessLaeufer Prozess{};
    // Waits the clean-up delay; none: the system clock.
    plattform::Uhr* Uhr = nullptr;
    // Claude Code's `projects` folder; none: no clean-up.
    std::optional<std::filesystem::path> Projektordner{};
    // Where bundles are written; none: the account's own temporary folder.
    std::optional<std::filesystem::path> Temp{};
};

class Befehlsausfuehrer {
public:
    using Ordnersuche = std::function<std::optional<std::string>(std::string_view)>;
    using Vorbereitung = std::pair<std::filesystem::path, std::vector<std::string>>;

    static constexpr std::size_t HoechstensLaufend = 8;
    static constexpr std::uintmax_t BuendelHoechstens = 52'428'800;
    static constexpr std::chrono::minutes Aufraeumfrist{3};
    // How long a git step waits for lock files of other programs before it runs all the same.
    static constexpr std::chrono::minutes GitSperrfrist{1};
    static constexpr std::string_view Abgebrochen = "Abgebrochen.";

    Befehlsausfuehrer(std::shared_ptr<kunde::DienstKunde> kunde, kunde::HelferEinstellungen einstellungen,
                      Ordnersuche sitzungsordner, Ordnersuche projektordner, BefehlsOptionen optionen = {});
    // Reports the waiting commands as aborted, ends the running ones (their claude runs and waits)
    // and joins them.
    ~Befehlsausfuehrer();
    Befehlsausfuehrer(const Befehlsausfuehrer&) = delete;
    Befehlsausfuehrer& operator=(const Befehlsausfuehrer&) = delete;

    // Commands fetched and not yet ended: running, waiting for a place, or cleaning up.
    std::int32_t Laufend();
    std::int32_t AbholenAsync(std::stop_token stop = {});
    void AusfuehrenAsync(const modell::Befehl& befehl, std::stop_token stop = {});
    Vorbereitung VorbereitenAsync(const modell::Befehl& befehl, std::stop_token stop = {});
    Vorbereitung UebernehmenVorbereitenAsync(const modell::Befehl& befehl, std::stop_token stop = {});
    void AbgebenAsync(const modell::Befehl& befehl, std::stop_token stop = {});
    std::string GitAsync(const std::filesystem::path& ordner, const std::vector<std::string>& argumente,
                         std::stop_token stop = {});
    void AbgeschlossenLoeschenAsync(const std::string& projekt, const std::string& sitzung, std::stop_token stop = {});

    static std::string Notiz(std::string_view text);
    static std::string Arbeit(const std::optional<std::string>& aufgabe);
    std::filesystem::path Repo(const std::string& projekt) const;
    static std::optional<std::string> NeueSitzung(const std::vector<std::string>& argumente);

private:
    struct Lauf {
        std::int64_t Nr = 0;
        std::shared_ptr<std::atomic<bool>> Fertig;
        std::jthread Faden;
    };

    // Run and report; the session to clean up afterwards, if any.
    std::optional<std::string> Durchfuehren(const modell::Befehl& befehl, std::stop_token stop);
    // Under the lock: starts waiting commands while places are free.
    void StarteWartende();
    bool Hier(std::int64_t nr) const;
    Prozessausgabe Git(const std::filesystem::path& ordner, const std::vector<std::string>& argumente,
                       std::stop_token stop);
    std::string Claude() const;
    std::filesystem::path Buendeldatei() const;
    void Melde(std::int64_t nr, modell::BefehlsStand stand, const std::optional<std::string>& meldung,
               std::stop_token stop);
    // `Fehlgeschlagen` without the stop token: it goes out also while the helper stops.
    void MeldeFehlschlag(std::int64_t nr, const std::string& meldung) noexcept;
    void Aufraeumen();

    std::shared_ptr<kunde::DienstKunde> kunde_;
    kunde::HelferEinstellungen einstellungen_;
    Ordnersuche sitzungsordner_;
    Ordnersuche projektordner_;
    BefehlsOptionen optionen_;
    Reposperren reposperren_;
    std::mutex mutex_;
    std::list<Lauf> laeufe_;
    std::deque<modell::Befehl> wartend_;
    std::size_t aktiv_ = 0;
    bool endet_ = false;
};

}  // namespace orvane::helfer
