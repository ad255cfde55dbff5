#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// A started release.
struct Anstoss {
    std::string Produkt{};
    // What was started.
    std::string Kennung{};
    // The way it was started (build order of the release rule, or task with a new chat), as the
    // service names it.
    std::string Weg{};
    plattform::DatumZeit Um{};
    // The tasks the release carries.
    Liste<std::string> Aufgaben{};
    bool Dringend = false;
    // The build order, when started as one.
    std::optional<std::int64_t> Bau{};

    ORVANE_DATENSATZ(Anstoss, Produkt, Kennung, Weg, Um, Aufgaben, Dringend, Bau)
};

}  // namespace orvane::modell
