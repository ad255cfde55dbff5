#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The watchdog's state report as the supervision fills it; mapped into `FassungsBericht` for the
// service.
struct Starterbericht {
    std::string Rid{};
    std::optional<std::string> Aktiv{};
    std::optional<std::string> Vorher{};
    std::optional<std::string> Probe{};
    // An active release, no probation, and the helper runs.
    bool Gesund = false;
    Liste<std::string> Installiert{};
    Liste<std::string> Gesperrt{};
    // The first 12 digits of the running watchdog's SHA-256.
    std::optional<std::string> Starter{};
    std::optional<std::string> Meldung{};
    std::optional<std::string> Protokoll{};

    ORVANE_DATENSATZ(Starterbericht, Rid, Aktiv, Vorher, Probe, Gesund, Installiert, Gesperrt, Starter, Meldung,
                     Protokoll)
};

}  // namespace orvane::modell
