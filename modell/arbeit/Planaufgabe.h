#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/AufgabenStand.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// One task in a row of the plan view's progress table.
struct Planaufgabe {
    std::string Kennung{};
    std::string Titel{};
    AufgabenStand Stand{};
    std::optional<std::string> Beschreibung{};
    std::optional<plattform::DatumZeit> FertigAm{};

    ORVANE_DATENSATZ(Planaufgabe, Kennung, Titel, Stand, Beschreibung, FertigAm)
};

}  // namespace orvane::modell
