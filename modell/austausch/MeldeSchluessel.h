#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/bau/AutoBau.h"
#include "modell/bau/Bauerlaubnis.h"

namespace orvane::modell {

// One reporter key as the central service keeps it: a hash, never the key itself.
struct MeldeSchluessel {
    // Reports and foreign-build orders name the key by this id as SchluesselId.
    std::string Id{};
    // The reporter's name; reports carry it as Melder.
    std::string Name{};
    std::string Hash{};
    std::string Projekt{};
    // The reporter's computer.
    std::string Rechner{};
    plattform::DatumZeit Angelegt{};
    bool Gesperrt = false;
    std::optional<std::string> Von{};
    // Data allowance per day in megabytes; none of its own without a value.
    std::optional<std::int32_t> TagesMB{};
    std::optional<std::string> Prioritaet{};
    // Answers to this reporter go out without the operator's release.
    bool AutoFreigabe = false;
    std::optional<std::string> Bereich{};
    bool Melden = true;
    std::optional<Bauerlaubnis> Bauen{};
    std::optional<plattform::DatumZeit> BauenBis{};
    std::optional<AutoBau> AutoBauen{};
    std::optional<std::string> Programm{};
    std::optional<plattform::DatumZeit> ProgrammZeit{};

    ORVANE_DATENSATZ(MeldeSchluessel, Id, Name, Hash, Projekt, Rechner, Angelegt, Gesperrt, Von, TagesMB, Prioritaet,
                     AutoFreigabe, Bereich, Melden, Bauen, BauenBis, AutoBauen, Programm, ProgrammZeit)
};

}  // namespace orvane::modell
