#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/bau/AutoBau.h"
#include "modell/bau/Bauerlaubnis.h"

namespace orvane::modell {

// One reporter key in a list: no hash and no origin, the effective allowance and priority, and
// two counters. Its member order differs from MeldeSchluessel.
struct MeldeSchluesselzeile {
    std::string Id{};
    std::string Name{};
    std::string Projekt{};
    std::string Rechner{};
    plattform::DatumZeit Angelegt{};
    bool Gesperrt = false;
    // Reports filed with the key.
    std::int32_t Meldungen = 0;
    std::int32_t TagesMB = 100;
    std::string Prioritaet = "normal";
    bool AutoFreigabe = false;
    std::optional<std::string> Bereich{};
    bool Melden = true;
    std::optional<Bauerlaubnis> Bauen{};
    std::optional<plattform::DatumZeit> BauenBis{};
    std::optional<AutoBau> AutoBauen{};
    // Builds ordered with the key.
    std::int32_t Bauten = 0;
    std::optional<std::string> Programm{};
    std::optional<plattform::DatumZeit> ProgrammZeit{};

    ORVANE_DATENSATZ(MeldeSchluesselzeile, Id, Name, Projekt, Rechner, Angelegt, Gesperrt, Meldungen, TagesMB,
                     Prioritaet, AutoFreigabe, Bereich, Melden, Bauen, BauenBis, AutoBauen, Bauten, Programm,
                     ProgrammZeit)
};

}  // namespace orvane::modell
