#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/VersionsPhase.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// The release of a product that is being built.
struct VersionsBau {
    std::string Nummer{};
    // The building chat.
    std::string Chat{};
    std::string Commit{};
    VersionsPhase Phase{};
    plattform::DatumZeit Seit{};
    std::optional<std::string> Aufgabe{};
    // When the building chat last showed that it is alive.
    std::optional<plattform::DatumZeit> Lebt{};

    ORVANE_DATENSATZ(VersionsBau, Nummer, Chat, Commit, Phase, Seit, Aufgabe, Lebt)
};

}  // namespace orvane::modell
