#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// What one computer offers to build and run.
struct RechnerAngebot {
    std::string Rechner{};
    // Bauvorschriften::EigenesSystem: "windows", "osx" or "linux".
    std::string System{};
    // The processor architecture as the platform spells it (X64, Arm64, ...).
    std::string Architektur{};
    // Rule names and further order kinds, distinct and sorted ordinally.
    Liste<std::string> Vorschriften{};

    ORVANE_DATENSATZ(RechnerAngebot, Rechner, System, Architektur, Vorschriften)
};

}  // namespace orvane::modell
