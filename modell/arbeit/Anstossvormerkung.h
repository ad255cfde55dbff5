#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// A release noted for a product and not started yet.
struct Anstossvormerkung {
    std::string Produkt{};
    // The tasks for which the release is noted.
    Liste<std::string> Aufgaben{};
    // An urgent task is among them.
    bool Dringend = false;
    plattform::DatumZeit Seit{};
    plattform::DatumZeit Faellig{};
    // The state to release.
    std::optional<std::string> Commit{};

    ORVANE_DATENSATZ(Anstossvormerkung, Produkt, Aufgaben, Dringend, Seit, Faellig, Commit)
};

}  // namespace orvane::modell
