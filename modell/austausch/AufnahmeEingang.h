#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/KiAngebot.h"
#include "modell/ressourcen/WerkzeugBefund.h"

namespace orvane::modell {

// The admission request that the setup program of a new computer sends (POST /aufnahme). Every
// value is an unchecked statement of that computer.
struct AufnahmeEingang {
    // ASCII letters, digits, "-", "." and "_", at most 63 characters; "rechner" when nothing is left.
    std::string Rechner{};
    // The system word of the build rules: "windows", "osx" or "linux".
    std::string System{};
    // The user's login name, reduced; null when nothing is left.
    std::optional<std::string> Person{};
    Liste<WerkzeugBefund> Werkzeuge{};
    Liste<KiAngebot> Kis{};
    // The code of an invitation the setup program holds: a secret.
    std::optional<std::string> Einladung{};

    ORVANE_DATENSATZ(AufnahmeEingang, Rechner, System, Person, Werkzeuge, Kis, Einladung)
    ORVANE_VERDECKT(Einladung)
};

}  // namespace orvane::modell
