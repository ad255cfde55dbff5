#pragma once

// The helper's one channel to the installer that runs with raised rights. Each order is a file
// "<32 hex>.json" in the shared order folder; the installer is made to run once (the scheduled
// task on Windows, "sudo -n <installer> --auftrag <file>" elsewhere) and answers with
// "<same>.ergebnis.json" beside it, which the bridge reads and deletes.
//
// Where sudo refuses, its message stays in the failure with the cause it names (no rule, a rule
// that asks for a password, one that a later rule overrides, requiretty, no-new-privileges, a
// user namespace where sudo cannot become root), and the set-up command only where running it
// changes the finding. The probe counts only when the installer answers it in its own words; one
// that predates the probe is mended by the set-up of the installer this release ships.
//
// On POSIX a result counts by the rule the installer writes it by (werkzeugwege::Ergebnisdatei):
// a regular file with one name, owned by root or by the orders folder's owner; anything else is
// left unread. An order the bridge gives up on (time-out, failed start, failed trigger) is
// deleted, so that it does not run hours later when nobody waits for it any more.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "helfer/auftraege/ProzessStarter.h"
#include "modell/ressourcen/AdminAuftrag.h"

namespace orvane::helfer {

class AdminBruecke {
public:
    using Neueinrichtung = std::function<std::string(std::stop_token)>;
    static constexpr std::string_view Aufgabe = "Orvane Steuerhof Installierer";

    struct Ordner {
        std::filesystem::path Auftraege{};
        std::filesystem::path Installierer{};
        std::filesystem::path Werkzeuge{};
        // The installer this release ships, which a set-up would put in place; none or missing:
        // only the one in place can set up.
        std::filesystem::path Lieferung{};
    };

    AdminBruecke(ProzessLaeufer laeufer, Ordner ordner, Neueinrichtung neu, bool windows,
                 std::optional<std::chrono::milliseconds> warteLimit = std::nullopt);
    // The shared folders of this system, its Windows flag and the 30-minute limit.
    static AdminBruecke Standard(ProzessLaeufer laeufer, Neueinrichtung neu);

    bool Eingerichtet() const;
    const std::filesystem::path& WerkzeugOrdner() const { return ordner_.Werkzeuge; }
    const std::filesystem::path& InstalliererPfad() const { return ordner_.Installierer; }
    // None: usable; otherwise a problem text starting in lower case. Elsewhere than on Windows
    // the installer is run through "sudo -n" on its probe order, as an order would be run, and
    // only an answer in the installer's own words (Adminmodus::Probeantwort) counts.
    std::optional<std::string> PruefenAsync(std::stop_token stop = {}) const;
    std::string AusfuehrenAsync(const std::optional<modell::AdminAuftrag>& auftrag, std::stop_token stop = {}) const;
    Prozessausgabe AnstossenAsync(const std::filesystem::path& auftragsDatei, std::stop_token stop = {}) const;
    static bool ZugriffVerweigert(int code, const std::optional<std::string>& ausgabe);

private:
    Prozessausgabe Anstossen(const std::filesystem::path& datei, std::stop_token stop) const;
    // Why sudo refused the installer, from its answer `ausgabe` and, where it asked for a password,
    // from what it lists for this account; with the set-up command where that changes the finding.
    std::string SudoBefund(const std::string& ausgabe, const std::string& detail, std::stop_token stop) const;
    // The command that sets the channel up for this account with the installer this release
    // ships, or with the one in place; `neueFassung`: only with one that is not the one in place
    // (which would set itself up again unchanged). Empty where no installer can.
    std::string Einrichtbefehl(bool neueFassung = false) const;
    // The result's text when it counts as the installer's; none otherwise.
    std::optional<std::string> LiesErgebnis(const std::filesystem::path& datei) const;

    ProzessLaeufer laeufer_;
    Ordner ordner_;
    Neueinrichtung neu_;
    bool windows_;
    std::chrono::milliseconds warteLimit_;
};

}  // namespace orvane::helfer
