#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/Aufgabe.h"
#include "modell/arbeit/AufgabenZusatz.h"

namespace orvane::modell {

// What one reading of a roadmap text gives; never carried as JSON.
struct RoadmapErgebnis {
    // In the order of their rows.
    Liste<Aufgabe> Aufgaben{};
    // Lines that looked like task rows but cannot be read, exactly as in the text.
    Liste<std::string> Unerkannt{};
    // One entry for every task row with a done-criterion or prerequisites.
    Liste<AufgabenZusatz> Zusaetze{};

    ORVANE_DATENSATZ(RoadmapErgebnis, Aufgaben, Unerkannt, Zusaetze)
};

}  // namespace orvane::modell
