#pragma once

// The operator's chat commands for this computer: start a chat on a task, continue or answer a
// chat, hand a chat's work over to another computer, take over handed-over work. Each command
// runs in the background as one `claude -p` run and its end state goes back to the service.
//
// A command whose number still runs here is not started again when the service returns it once
// more (the service only learns the end state), and at most `HoechstensLaufend` run at once;
// further ones stay at the service for a later fetch.

#include <atomic>
#include <chrono>
#include <cstdint>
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
    // Where bundles are written; none: the system's temporary folder.
    std::optional<std::filesystem::path> Temp{};
};

class Befehlsausfuehrer {
public:
    using Ordnersuche = std::function<std::optional<std::string>(std::string_view)>;
    using Vorbereitung = std::pair<std::filesystem::path, std::vector<std::string>>;

    static constexpr std::size_t HoechstensLaufend = 8;
    static constexpr std::uintmax_t BuendelHoechstens = 52'428'800;
    static constexpr std::chrono::minutes Aufraeumfrist{3};

    Befehlsausfuehrer(std::shared_ptr<kunde::DienstKunde> kunde, kunde::HelferEinstellungen einstellungen,
                      Ordnersuche sitzungsordner, Ordnersuche projektordner, BefehlsOptionen optionen = {});
    // Ends the running commands (their claude runs and waits) and joins them.
    ~Befehlsausfuehrer();
    Befehlsausfuehrer(const Befehlsausfuehrer&) = delete;
    Befehlsausfuehrer& operator=(const Befehlsausfuehrer&) = delete;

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

    std::string Claude() const;
    std::filesystem::path Buendeldatei() const;
    void Melde(std::int64_t nr, modell::BefehlsStand stand, const std::optional<std::string>& meldung,
               std::stop_token stop);
    void Aufraeumen();

    std::shared_ptr<kunde::DienstKunde> kunde_;
    kunde::HelferEinstellungen einstellungen_;
    Ordnersuche sitzungsordner_;
    Ordnersuche projektordner_;
    BefehlsOptionen optionen_;
    std::mutex mutex_;
    std::list<Lauf> laeufe_;
};

}  // namespace orvane::helfer
