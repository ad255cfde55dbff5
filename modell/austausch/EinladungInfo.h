#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/ProjektRecht.h"

namespace orvane::modell {

// What an invitation offers.
struct EinladungInfo {
    // For whom the invitation is meant.
    std::string Person{};
    // The foreseen computer name, the setup program's preset.
    std::optional<std::string> Rechner{};
    plattform::DatumZeit Ablauf{};
    // The rights the computer receives once admitted.
    Liste<ProjektRecht> Projekte{};
    // Not read by the setup program.
    Liste<std::string> Pakete{};

    ORVANE_DATENSATZ(EinladungInfo, Person, Rechner, Ablauf, Projekte, Pakete)
};

}  // namespace orvane::modell
