#pragma once

// Orders for the helpers of other computers: builds and test runs by rule, capability and AI
// orders (with the automatic choice of computer, agent and model), self-repairs of a computer's
// checks, following an order and fetching its results or a branch at once. Nothing is built here:
// each tool files an order with the central service and the target computer's helper runs it.
//
// A commit that is not on origin travels with the order as a git bundle made in a private temp
// folder; a rule that the target has not offered yet (it just landed on main) gets one wait for the
// offer and one retry. Results are fetched into the chat's repository (or a given folder), checked
// against their SHA-256, and only then deleted in the service.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mcp/werkzeuge/Werkzeugklasse.h"
#include "modell/bau/Bauauftrag.h"
#include "modell/bau/Bauvorschrift.h"
#include "modell/ressourcen/KiVorrangEintrag.h"
#include "plattform/Uhr.h"

namespace orvane::mcp {

class BauWerkzeuge : public Werkzeugklasse {
public:
    static constexpr std::string_view Schluss = " Zeilen mehr; mit rechner/werkzeug eingrenzen)";
    static constexpr std::size_t BuendelHoechstens = 52'428'800;
    static constexpr int ZeilenVorgabe = 5;
    static constexpr int ZeilenHoechstens = 200;

    BauWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort, Wurzelquelle wurzel = {},
                 plattform::Uhr* uhr = nullptr);

    std::vector<Werkzeug> Alle() const override;

    // The helper's settings folder (foreign-build targets); set by the creator.
    std::optional<std::filesystem::path> Einstellungsordner{};
    // Waiting for a computer to offer a rule.
    std::chrono::milliseconds Angebotsfrist{std::chrono::seconds(75)};
    std::chrono::milliseconds Angebotstakt{std::chrono::seconds(5)};
    // Waiting for a branch order to end.
    std::chrono::milliseconds Zweigfrist{std::chrono::seconds(80)};
    std::chrono::milliseconds Zweigtakt{std::chrono::seconds(3)};

    std::string VorschriftenAsync(const std::optional<std::string>& rechner, std::stop_token stop) const;
    std::string BauenAufAsync(const std::optional<std::string>& rechner, const std::optional<std::string>& vorschrift,
                              const std::optional<std::string>& stand, std::stop_token stop) const;
    std::string StandAsync(std::int64_t nr, std::optional<int> zeilen, std::stop_token stop) const;
    std::string ErgebnisHolenAsync(std::int64_t nr, const std::optional<std::string>& ziel,
                                   const std::optional<std::string>& name, std::stop_token stop) const;
    std::string BehebenAsync(const std::optional<std::string>& rechner, const std::optional<std::string>& pruefung,
                             std::stop_token stop) const;
    std::string AbbrechenAsync(std::int64_t nr, std::stop_token stop) const;
    std::string ZweigHolenAsync(const std::optional<std::string>& rechner, const std::optional<std::string>& zweig,
                                const std::optional<std::string>& nr, std::stop_token stop) const;
    std::string EinspielenAsync(const modell::Bauauftrag& auftrag, const std::string& ordner,
                                const std::string& zweig, std::stop_token stop) const;
    std::string FaehigkeitAsync(const std::optional<std::string>& faehigkeit, const std::optional<std::string>& eingabe,
                                const std::optional<std::string>& rechner, std::stop_token stop) const;
    struct KiWunsch {
        std::optional<std::string> Ki, Auftrag, Art, Modell, Rechner, Stand, Aufwand, Thema;
    };
    std::string KiAuftragAsync(KiWunsch w, std::stop_token stop) const;
    // The refusal when the agent's reported models do not include `modell`.
    std::optional<std::string> ModellUnbekanntAsync(const std::string& ki, const std::string& modell,
                                                    const std::optional<std::string>& rechner,
                                                    std::stop_token stop) const;
    // The task the chat has claimed, or none.
    std::optional<std::string> BelegteAufgabeAsync(std::stop_token stop) const;
    std::string KiAngebotAsync(const std::optional<std::string>& rechner, std::stop_token stop) const;
    std::string KiVorrangAsync(const std::optional<std::string>& liste, std::stop_token stop) const;
    std::string WerkzeugStandAsync(const std::optional<std::string>& rechner,
                                   const std::optional<std::string>& werkzeug, std::stop_token stop) const;
    // `art` is the order kind, e.g. "werkzeug-installieren".
    std::string WerkzeugAuftragAsync(const std::string& art, const std::optional<std::string>& rechner,
                                     const std::optional<std::string>& werkzeug,
                                     const std::optional<std::string>& fassung, std::stop_token stop) const;
    std::string QuellenAsync(const std::optional<std::string>& werkzeug, std::stop_token stop) const;
    // Reads its fields from the whole argument object.
    std::string QuelleSetzenAsync(const plattform::JsonWert& argumente, std::stop_token stop) const;
    // The stored AI priority list; none when the service keeps none (404).
    std::optional<std::vector<modell::KiVorrangEintrag>> VorrangAsync(std::stop_token stop) const;
    // The last three non-empty lines, trimmed, joined by blanks.
    static std::string Letzte(const std::optional<std::string>& text);

    // Service failures as the frame answers them; invalid-operation and invalid-data errors with
    // their message; then cut to `grenze` lines.
    static std::string Sicher(const Handler& handler, std::size_t grenze);

    static std::int64_t Nummer(const plattform::JsonWert& argumente);
    std::int64_t NummerAsync(const plattform::JsonWert& argumente, std::stop_token stop) const;
    static std::optional<int> Zeilen(const plattform::JsonWert& argumente);
    static bool KurzerHash(std::string_view text);
    static std::string Kurz(const std::string& stand);
    // Hours in total, never days: 25 hours are "25:00:00".
    static std::string Dauer(plattform::Dauer dauer);

    bool AngebotAbwartenAsync(const std::string& rechner, const std::string& vorschrift, std::stop_token stop) const;
    // The stand to send and, for a commit that is on no remote-tracking branch, its bundle.
    std::pair<std::optional<std::string>, std::optional<std::vector<std::uint8_t>>> StandMitBuendelAsync(
        const std::string& ordner, const std::optional<std::string>& stand, std::stop_token stop) const;
    static std::vector<std::uint8_t> BuendelAsync(const std::string& ordner, const std::string& commit,
                                                  std::stop_token stop);
    static std::optional<modell::Bauvorschrift> Vorschrift(const std::optional<std::string>& ordner,
                                                           std::string_view name);

private:
    // The seven developer-tool tools, in list order.
    std::vector<Werkzeug> GeraeteWerkzeuge() const;
    std::vector<std::string> WarumNeuAsync(const modell::Bauauftrag& auftrag, std::stop_token stop) const;
    std::vector<std::string> HaengerAsync(const modell::Bauauftrag& auftrag, std::stop_token stop) const;
    std::optional<std::string> RootAsync(std::stop_token stop) const;
    plattform::DatumZeit Jetzt() const;

    Wurzelquelle wurzelquelle_;
    plattform::Uhr* uhr_;
};

}  // namespace orvane::mcp
