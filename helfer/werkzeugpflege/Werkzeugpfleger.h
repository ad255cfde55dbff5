#pragma once

// The helper's tool care core: one object per helper that knows how this computer installs,
// removes, activates and queries the tools of the signed catalogue. It does no installing of its
// own: ways install and list, the activation store activates, the admin bridge hands work to the
// privileged installer, the plug-in care handles agent plug-ins.
//
// Callers run at most one order or pass at a time (the executor's one-order lock); the only lock
// here guards the build-way cache. The mode set at run time is read by every operation.
//
//   Werkzeugpfleger.cpp         construction, mode, way choice, orders, activation, queries
//   WerkzeugpflegerStand.cpp    the state report and its queries
//   WerkzeugpflegerAngleichen.cpp  the alignment and the device pass
//   WerkzeugpflegerPruefen.cpp  the catalogue's checks and their repair

#include <filesystem>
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

#include "helfer/auftraege/ProzessStarter.h"
#include "helfer/werkzeugpflege/Claudeaufruf.h"
#include "helfer/werkzeugpflege/Werkzeugbedarf.h"
#include "helfer/werkzeugwege/IWerkzeugWeg.h"
#include "helfer/werkzeugwege/Werkzeugwege.h"
#include "kunde/HelferEinstellungen.h"
#include "modell/ressourcen/PruefEintrag.h"
#include "modell/ressourcen/PruefErgebnis.h"
#include "modell/ressourcen/WerkzeugEintrag.h"
#include "modell/ressourcen/WerkzeugFassung.h"
#include "modell/ressourcen/WerkzeugStand.h"
#include "modell/ressourcen/Werkzeugmeldung.h"
#include "modell/ressourcen/AdminAuftrag.h"
#include "modell/ressourcen/Werkzeugkatalog.h"

namespace orvane::helfer {

class AdminBruecke;
class Aktivierung;
class BauWeg;
class ClaudePflege;
class McpPflege;

class Werkzeugpfleger {
public:
    using Weg = std::shared_ptr<const werkzeugwege::IWerkzeugWeg>;
    using RepoFinder = std::function<std::optional<std::string>()>;
    using Geraetefabrik = std::function<Weg(const modell::WerkzeugEintrag&)>;

    static constexpr std::string_view Installieren = "werkzeug-installieren";
    static constexpr std::string_view Entfernen = "werkzeug-entfernen";
    static constexpr std::string_view Aktivieren = "werkzeug-aktivieren";
    static constexpr std::string_view Deaktivieren = "werkzeug-deaktivieren";
    // Time limit of one query or check run.
    static constexpr std::chrono::seconds Abfragelimit{20};

    // `laeufer` none: the real process runner. Collaborators after `wege` may be absent.
    Werkzeugpfleger(ProzessLaeufer laeufer, kunde::HelferEinstellungen einstellungen,
                    werkzeugwege::Werkzeugwege::Tabelle wege, ProgrammFinder finder = {},
                    std::shared_ptr<ClaudePflege> claude = nullptr, std::shared_ptr<const AdminBruecke> bruecke = nullptr,
                    RepoFinder repo = {}, std::optional<std::filesystem::path> bauOrdner = std::nullopt,
                    std::shared_ptr<const McpPflege> mcp = nullptr, Geraetefabrik geraete = {},
                    std::shared_ptr<Aktivierung> aktivierung = nullptr);
    ~Werkzeugpfleger();

    // ---- Mode ----

    // The mode set at run time, else the setting's, else "aus".
    std::string Modus() const;
    // Kept for the rest of the run; the settings file is not written here.
    void Modus(std::string modus);
    bool Eingeschaltet() const;
    bool Admin() const;
    const kunde::HelferEinstellungen& Einstellungen() const { return einstellungen_; }
    Aktivierung* Aktivierungen() const { return aktivierung_.get(); }

    // ---- Ways ----

    Weg WegFuer(const modell::WerkzeugEintrag& eintrag) const;
    bool UeberAdmin(const modell::WerkzeugEintrag& eintrag) const;
    std::vector<modell::WerkzeugFassung> Eigene(const modell::WerkzeugEintrag& eintrag) const;
    std::optional<std::string> NeuestesProgramm(const modell::WerkzeugEintrag& eintrag) const;
    static bool AlleProgramme(const modell::WerkzeugEintrag& eintrag);

    // ---- Orders ----

    std::optional<std::string> AusfuehrenAsync(std::string_view aktion, std::string_view werkzeug,
                                               std::string_view fassung, const modell::Werkzeugkatalog& katalog,
                                               std::stop_token stop, bool fremd = false) const;
    std::optional<std::string> SchaltenAsync(std::string_view aktion, const modell::WerkzeugEintrag& eintrag,
                                             const werkzeugwege::IWerkzeugWeg& weg, std::string_view fassung) const;
    std::string InstalliereAsync(const modell::WerkzeugEintrag& eintrag, const werkzeugwege::IWerkzeugWeg& weg,
                                 std::string_view fassung, const modell::Werkzeugkatalog& katalog,
                                 std::stop_token stop) const;
    // Activates the newest own version after an install where nothing else is in use (or, with
    // `nurNeuer`, where it is newer than the active one); a failing activation is only noted.
    std::string NachInstallierenAsync(const modell::WerkzeugEintrag& eintrag, const werkzeugwege::IWerkzeugWeg& weg,
                                      std::string protokoll, bool nurNeuer, std::stop_token stop) const;
    // The versions on the computer (the query's, then the way's) and a note on a failed query.
    std::pair<std::vector<modell::WerkzeugFassung>, std::optional<std::string>> AbfragenAsync(
        const modell::WerkzeugEintrag& eintrag, std::stop_token stop) const;

    // ---- State report ----

    // Tools (at most 6 queries at once), MCP registrations, plug-ins, checks and the installer.
    modell::Werkzeugmeldung StandAsync(const modell::Werkzeugkatalog& katalog, const std::vector<Werkzeugbedarf>& bedarf,
                                       std::stop_token stop,
                                       const std::optional<std::filesystem::path>& pruefOrdner = std::nullopt) const;
    modell::WerkzeugStand EinesAsync(const modell::WerkzeugEintrag& eintrag, const std::vector<Werkzeugbedarf>& bedarf,
                                     std::stop_token stop) const;
    // The vendor's newest version when no installed one is in its major.minor line or newer.
    std::optional<std::string> NeuereAsync(const modell::WerkzeugEintrag& eintrag,
                                           const std::vector<modell::WerkzeugFassung>& fassungen,
                                           std::stop_token stop) const;
    static bool Erfuellt(const modell::WerkzeugEintrag& eintrag, const Werkzeugbedarf& anforderung,
                         const std::vector<modell::WerkzeugFassung>& fassungen);
    modell::WerkzeugStand McpStandAsync(const modell::WerkzeugEintrag& eintrag, std::stop_token stop) const;
    // Queries of one report running at the same time.
    static constexpr std::size_t Gleichzeitig = 6;

    // ---- Passes without an order (WerkzeugpflegerAngleichen.cpp) ----

    // Installs what the repositories ask for and what the catalogue wants newest, aligns plug-ins
    // and MCP registrations; only with `Automatisch`. The lines of what was done, or none.
    std::optional<std::string> AngleichenAsync(const modell::Werkzeugkatalog& katalog,
                                               const std::vector<Werkzeugbedarf>& bedarf, std::stop_token stop) const;
    // Installs (and activates) what the device catalogue assigns to this computer.
    std::optional<std::string> ZuweisungenAsync(const modell::Werkzeugkatalog& katalog, std::stop_token stop) const;

    // ---- Checks ----

    // None when the check has no command for this system.
    std::optional<modell::PruefErgebnis> PruefeAsync(const modell::PruefEintrag& pruef,
                                                     const std::optional<std::filesystem::path>& pruefOrdner,
                                                     std::stop_token stop) const;
    // The bash of git's installation when it exists, else "bash".
    std::string GitBashAsync(const std::filesystem::path& arbeitsordner, std::stop_token stop) const;
    std::string BehebenAsync(std::string_view name, const modell::Werkzeugkatalog& katalog,
                             const std::optional<std::filesystem::path>& pruefOrdner, std::stop_token stop) const;

    // "Die Werkzeugpflege ist auf <computer> nicht eingeschaltet (…)."
    std::string NichtEingeschaltet() const;

private:
    std::string Programm(std::string_view name) const;
    Prozessausgabe Laufe(std::string_view programm, const std::vector<std::string>& argumente,
                         const std::filesystem::path& ordner, std::stop_token stop) const;
    modell::AdminAuftrag Auftrag(std::string_view aktion, std::string_view werkzeug, std::string_view fassung,
                                 bool fremd, const modell::Werkzeugkatalog& katalog) const;
    static std::optional<modell::WerkzeugFassung> Neueste(const std::vector<modell::WerkzeugFassung>& fassungen);

    ProzessLaeufer laeufer_;
    kunde::HelferEinstellungen einstellungen_;
    werkzeugwege::Werkzeugwege::Tabelle wege_;
    ProgrammFinder finder_;
    std::shared_ptr<ClaudePflege> claude_;
    std::shared_ptr<const AdminBruecke> bruecke_;
    RepoFinder repo_;
    std::optional<std::filesystem::path> bauOrdner_;
    std::shared_ptr<const McpPflege> mcp_;
    Geraetefabrik geraete_;
    std::shared_ptr<Aktivierung> aktivierung_;

    mutable std::mutex bauMutex_;
    mutable std::map<std::string, std::shared_ptr<const BauWeg>> bauWege_;
    mutable std::mutex modusMutex_;
    std::optional<std::string> modus_;
};

}  // namespace orvane::helfer
