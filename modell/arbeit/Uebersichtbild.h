#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/Uebersichtzeile.h"

namespace orvane::modell {

// The overview of a project: one count line per area and milestone.
struct Uebersichtbild {
    std::string Projekt{};
    Liste<Uebersichtzeile> Zeilen{};

    ORVANE_DATENSATZ(Uebersichtbild, Projekt, Zeilen)
};

}  // namespace orvane::modell
