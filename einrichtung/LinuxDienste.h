#pragma once

// The Linux registration: the watchdog as a systemd user service driven by "systemctl --user",
// and a desktop entry with its icon as the setup program's start entry.

#include <string>
#include <string_view>

#include "einrichtung/IProzesse.h"
#include "einrichtung/UnixDienste.h"

namespace orvane::einrichtung {

class LinuxDienste : public UnixDienste {
public:
    // `xdgKonfiguration`: the value of XDG_CONFIG_HOME when the object is made (may be empty).
    LinuxDienste(Orte orte, IProzesse& prozesse, std::string heim, std::string xdgKonfiguration);

    void AutostartEinrichtenAsync(const std::string& waechter, std::stop_token abbruch) override;
    void AutostartEntfernenAsync(std::stop_token abbruch) override;
    bool AutostartVorhandenAsync(std::stop_token abbruch) override;
    void HelferStartenAsync(std::stop_token abbruch) override;
    void HelferAnhaltenAsync(std::stop_token abbruch) override;
    void FreigebenAsync(const std::string& programm, std::stop_token abbruch) override;
    void StartpunktAnlegenAsync(const std::string& einrichtung, std::stop_token abbruch) override;
    void StartpunktEntfernen() override;

    // The unit file below the configuration folder.
    const std::string& Datei() const { return datei_; }
    // The icon beside the desktop entry's share folder.
    std::string Symbolpfad() const;
    // The unit's text (CR LF lines) and the desktop entry's text (LF lines).
    std::string Einheit(std::string_view waechter) const;
    static std::string Eintrag(std::string_view einrichtung);

private:
    ProzessErgebnis SystemctlAsync(const std::vector<std::string>& argumente, std::stop_token abbruch);

    IProzesse& prozesse_;
    std::string heim_;
    std::string datei_;
};

}  // namespace orvane::einrichtung
