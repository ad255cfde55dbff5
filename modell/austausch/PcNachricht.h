#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// A message addressed to a computer. Part of the JSON form only; no program exchanges it.
struct PcNachricht {
    std::int64_t Nr = 0;
    std::string Projekt{};
    std::string SchluesselId{};
    std::string Rechner{};
    std::string Von{};
    plattform::DatumZeit Gesendet{};
    std::string Inhalt{};
    // Size of an attached file, 0 without one.
    std::int64_t DateiBytes = 0;
    std::int32_t Bloecke = 0;
    std::optional<plattform::DatumZeit> Abgeholt{};

    ORVANE_DATENSATZ(PcNachricht, Nr, Projekt, SchluesselId, Rechner, Von, Gesendet, Inhalt, DateiBytes, Bloecke,
                     Abgeholt)
};

}  // namespace orvane::modell
