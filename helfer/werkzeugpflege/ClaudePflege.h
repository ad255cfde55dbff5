#pragma once

// Keeps Claude Code's plugins and plugin marketplaces as the catalogue's "claude" section wants
// them, only through "claude plugin ..." (no configuration file of the agent program is read):
// the state for the tool report, one alignment pass (outdated out, marketplaces registered or
// re-pointed, missing plugins in, updates at most once a day) and single orders.

#include <atomic>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "helfer/werkzeugpflege/Claudeaufruf.h"
#include "modell/ressourcen/ClaudeSoll.h"
#include "modell/ressourcen/WerkzeugStand.h"
#include "plattform/Json.h"
#include "plattform/Uhr.h"

namespace orvane::helfer {

class ClaudePflege {
public:
    static constexpr std::chrono::seconds Limit{180};
    using RepoWurzel = std::function<std::optional<std::string>()>;

    struct Markt {
        std::string Name{};
        std::string Quelle{};
    };
    struct Plugin {
        std::string Id{};
        std::optional<std::string> Fassung{};
        std::optional<std::string> Fehler{};
    };

    // `uhr` none: the system clock.
    ClaudePflege(ProzessLaeufer starter, ProgrammFinder finder, RepoWurzel repo, plattform::Uhr* uhr = nullptr);

    std::optional<std::vector<modell::WerkzeugStand>> StandAsync(const std::optional<modell::ClaudeSoll>& soll,
                                                                 bool installierbar, std::stop_token stop = {});
    std::optional<std::string> AngleichenAsync(const std::optional<modell::ClaudeSoll>& soll, std::stop_token stop = {});
    std::string AusfuehrenAsync(const std::optional<std::string>& werkzeug, std::string_view aktion,
                                const std::optional<modell::ClaudeSoll>& soll, std::stop_token stop = {});

    static std::string JsonTeil(std::string_view ausgabe);
    static std::vector<Markt> MaerkteAus(const plattform::JsonWert& json);
    // UngueltigeOperation for an error entry that is neither text nor null.
    static std::vector<Plugin> PluginsAus(const plattform::JsonWert& json);
    std::optional<std::string> Ziel(const modell::MarktplatzSoll& markt) const;
    bool Stimmt(const modell::MarktplatzSoll& soll, const Markt& ist) const;
    static bool Veraltet(const modell::ClaudeSoll& soll, std::string_view id);

private:
    struct Abfrage {
        bool Gut = false;
        std::vector<Markt> Maerkte{};
        std::vector<Plugin> Plugins{};
    };
    Prozessausgabe ClaudeAsync(std::stop_token stop, const std::vector<std::string>& argumente) const;
    Abfrage AbfragenAsync(std::stop_token stop) const;
    bool SchrittAsync(std::vector<std::string>& meldungen, const std::optional<std::string>& text,
                      std::stop_token stop, const std::vector<std::string>& argumente) const;

    ProzessLaeufer starter_;
    ProgrammFinder finder_;
    RepoWurzel repo_;
    plattform::Uhr* uhr_;
    std::atomic<std::int64_t> letzteAktualisierung_{0};
};

}  // namespace orvane::helfer
