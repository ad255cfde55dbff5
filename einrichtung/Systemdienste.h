#pragma once

// What every system's registration shares: ending running programs before their files are
// replaced, and removing files, links and folders.

#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "einrichtung/IProzesse.h"
#include "einrichtung/ISystemdienste.h"
#include "einrichtung/Orte.h"
#include "plattform/Uhr.h"

namespace orvane::einrichtung {

class Systemdienste {
public:
    // The registration of a system kind (0 Windows, 1 macOS, anything else Linux) with the
    // running account's home, user Path and XDG_CONFIG_HOME. `prozesse` must outlive the result.
    static std::unique_ptr<ISystemdienste> Fuer(int systemart, const Orte& orte, IProzesse& prozesse);
    // Kills every running process whose program file is one of `programme` (letter case ignored)
    // and waits up to 5 seconds for each to exit. Processes that cannot be read, killed or that
    // outlast the wait are left behind; only the caller's cancellation ends the run early.
    static void ProgrammeBeendenAsync(const std::vector<std::string>& programme, std::stop_token abbruch,
                                      plattform::Uhr& uhr = plattform::Uhr::System());
    // Removes a file, a link (never followed) or a folder tree; nothing there is no error.
    static void Weg(const std::string& pfad);
};

}  // namespace orvane::einrichtung
