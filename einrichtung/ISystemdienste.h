#pragma once

// Everything the setup program does to the operating system beyond copying files: the watchdog's
// start at logon, starting and stopping it, the command path, releasing copied programs and the
// setup program's own start entry. The install engine is the only caller.

#include <stop_token>
#include <string>
#include <vector>

namespace orvane::einrichtung {

class ISystemdienste {
public:
    virtual ~ISystemdienste() = default;

    // Registers the watchdog for the start at each logon without starting it now.
    virtual void AutostartEinrichtenAsync(const std::string& waechter, std::stop_token abbruch) = 0;
    // Stops the registered watchdog and removes the registration; nothing registered is no error.
    virtual void AutostartEntfernenAsync(std::stop_token abbruch) = 0;
    virtual bool AutostartVorhandenAsync(std::stop_token abbruch) = 0;
    // (Re)starts the registered watchdog; a failed start raises "Helfer startet nicht: <output>".
    virtual void HelferStartenAsync(std::stop_token abbruch) = 0;
    // Stops the registered watchdog; the outcome is ignored.
    virtual void HelferAnhaltenAsync(std::stop_token abbruch) = 0;
    // Makes the programs callable by name.
    virtual void PfadErgaenzen(const std::vector<std::string>& programme) = 0;
    virtual void PfadEntfernen() = 0;
    // Clears the system's download mark of one copied program.
    virtual void FreigebenAsync(const std::string& programm, std::stop_token abbruch) = 0;
    // The setup program's entry in the system's program menu.
    virtual void StartpunktAnlegenAsync(const std::string& einrichtung, std::stop_token abbruch) = 0;
    virtual void StartpunktEntfernen() = 0;
};

}  // namespace orvane::einrichtung
