#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/EinladungStand.h"
#include "modell/bau/Bauerlaubnis.h"

namespace orvane::modell {

// One reporter invitation in a list: one state instead of the flags, no hash and no creator.
struct MeldeEinladungszeile {
    std::string Id{};
    std::string Name{};
    std::string Projekt{};
    plattform::DatumZeit Erstellt{};
    plattform::DatumZeit Ablauf{};
    EinladungStand Stand{};
    // Null while unredeemed.
    std::optional<std::string> Rechner{};
    bool Melden = true;
    std::optional<Bauerlaubnis> Bauen{};

    ORVANE_DATENSATZ(MeldeEinladungszeile, Id, Name, Projekt, Erstellt, Ablauf, Stand, Rechner, Melden, Bauen)
};

}  // namespace orvane::modell
