#pragma once

// The macOS registration: the watchdog as a per-user launch agent driven by "launchctl", copied
// programs freed from the quarantine mark and signed locally, and a copy of the setup program's
// application bundle as its start entry.

#include <string>
#include <string_view>

#include "einrichtung/IProzesse.h"
#include "einrichtung/UnixDienste.h"

namespace orvane::einrichtung {

class MacDienste : public UnixDienste {
public:
    MacDienste(Orte orte, IProzesse& prozesse, std::string heim);

    void AutostartEinrichtenAsync(const std::string& waechter, std::stop_token abbruch) override;
    void AutostartEntfernenAsync(std::stop_token abbruch) override;
    bool AutostartVorhandenAsync(std::stop_token abbruch) override;
    void HelferStartenAsync(std::stop_token abbruch) override;
    void HelferAnhaltenAsync(std::stop_token abbruch) override;
    void FreigebenAsync(const std::string& programm, std::stop_token abbruch) override;
    void StartpunktAnlegenAsync(const std::string& einrichtung, std::stop_token abbruch) override;
    void StartpunktEntfernen() override;

    // The agent file in the home's "Library/LaunchAgents".
    const std::string& Plist() const { return plist_; }
    // The agent file's text: CR LF lines, none after the last.
    std::string Agent(std::string_view waechter) const;

private:
    std::string UidAsync(std::stop_token abbruch);

    IProzesse& prozesse_;
    std::string heim_;
    std::string plist_;
};

}  // namespace orvane::einrichtung
