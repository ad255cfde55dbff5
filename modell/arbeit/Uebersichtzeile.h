#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The counts of one milestone of one area in the project overview.
struct Uebersichtzeile {
    std::string Bereich{};
    std::optional<std::string> Meilenstein{};
    std::int32_t Fertig = 0;
    std::int32_t Gesamt = 0;
    std::int32_t InArbeit = 0;
    std::int32_t Review = 0;
    std::int32_t Blockiert = 0;
    // Open questions.
    std::int32_t Fragen = 0;

    ORVANE_DATENSATZ(Uebersichtzeile, Bereich, Meilenstein, Fertig, Gesamt, InArbeit, Review, Blockiert, Fragen)
};

}  // namespace orvane::modell
