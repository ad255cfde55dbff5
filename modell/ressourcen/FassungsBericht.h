#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// A watchdog's report about the releases of its computer.
struct FassungsBericht {
    std::string Rechner{};
    std::string Rid{};
    // The release that runs.
    std::optional<std::string> Aktiv{};
    // The release before it, the fallback.
    std::optional<std::string> Vorher{};
    // The release on probation.
    std::optional<std::string> Probe{};
    bool Gesund = false;
    // The releases in the computer's release store.
    Liste<std::string> Installiert{};
    // Releases blocked after a failed probation.
    Liste<std::string> Gesperrt{};
    // The release of the watchdog program itself.
    std::optional<std::string> Waechter{};
    std::optional<std::string> Meldung{};
    // The last lines of the watchdog's log.
    std::optional<std::string> Protokoll{};
    // The watchdog sends the zero time; the service sets it.
    plattform::DatumZeit Zeit{};

    ORVANE_DATENSATZ(FassungsBericht, Rechner, Rid, Aktiv, Vorher, Probe, Gesund, Installiert, Gesperrt, Waechter,
                     Meldung, Protokoll, Zeit)
};

}  // namespace orvane::modell
