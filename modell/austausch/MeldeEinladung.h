#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/bau/Bauerlaubnis.h"

namespace orvane::modell {

// One reporter invitation as the central service keeps it: a hash, never the code.
struct MeldeEinladung {
    std::string Id{};
    std::string Hash{};
    std::string Name{};
    std::string Projekt{};
    plattform::DatumZeit Erstellt{};
    plattform::DatumZeit Ablauf{};
    std::string ErstelltVon{};
    bool Eingeloest = false;
    bool Widerrufen = false;
    // The computer that redeemed it, and when.
    std::optional<std::string> Rechner{};
    std::optional<plattform::DatumZeit> EingeloestUm{};
    bool Melden = true;
    std::optional<Bauerlaubnis> Bauen{};

    ORVANE_DATENSATZ(MeldeEinladung, Id, Hash, Name, Projekt, Erstellt, Ablauf, ErstelltVon, Eingeloest, Widerrufen,
                     Rechner, EingeloestUm, Melden, Bauen)
};

}  // namespace orvane::modell
