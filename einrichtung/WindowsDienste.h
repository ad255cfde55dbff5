#pragma once

// The Windows registration: the watchdog as a scheduled task started at logon, the program root
// in the user's Path, the download mark of copied programs, and a start-menu shortcut.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "einrichtung/IProzesse.h"
#include "einrichtung/ISystemdienste.h"
#include "einrichtung/Orte.h"

namespace orvane::einrichtung {

// The user-level Path: read (references expanded; null when missing) and write (then announced).
struct BenutzerPfadZugang {
    std::function<std::optional<std::string>()> Lesen{};
    std::function<void(const std::string&)> Schreiben{};

    // The platform's user Path.
    static BenutzerPfadZugang System();
};

class WindowsDienste : public ISystemdienste {
public:
    // `benutzer`: the account as DOMAIN\name; `temp`: the folder of the passing task file.
    WindowsDienste(Orte orte, IProzesse& prozesse, BenutzerPfadZugang pfad, std::string benutzer,
                   std::string temp);

    void AutostartEinrichtenAsync(const std::string& waechter, std::stop_token abbruch) override;
    void AutostartEntfernenAsync(std::stop_token abbruch) override;
    bool AutostartVorhandenAsync(std::stop_token abbruch) override;
    void HelferStartenAsync(std::stop_token abbruch) override;
    void HelferAnhaltenAsync(std::stop_token abbruch) override;
    void PfadErgaenzen(const std::vector<std::string>& programme) override;
    void PfadEntfernen() override;
    void FreigebenAsync(const std::string& programm, std::stop_token abbruch) override;
    void StartpunktAnlegenAsync(const std::string& einrichtung, std::stop_token abbruch) override;
    void StartpunktEntfernen() override;

    // The task definition's text (CR LF lines, none after the last), before its UTF-16 encoding.
    std::string Aufgabe(std::string_view waechter) const;
    // The shortcut script.
    std::string Skript(std::string_view einrichtung) const;
    // A PowerShell single-quoted string: every one of its five quote characters doubled.
    static std::string Zitiert(std::string_view text);

private:
    ProzessErgebnis SchtasksAsync(std::vector<std::string> argumente, std::stop_token abbruch);
    bool IstWurzel(std::string_view eintrag) const;
    std::vector<std::string> Eintraege() const;

    Orte orte_;
    IProzesse& prozesse_;
    BenutzerPfadZugang pfad_;
    std::string benutzer_;
    std::string temp_;
};

}  // namespace orvane::einrichtung
