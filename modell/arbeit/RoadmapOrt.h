#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The place of one task row in a roadmap text, for the updaters that rewrite its status cell.
struct RoadmapOrt {
    // Equal to the Kennung of the task read from this row.
    std::string Kennung{};
    // Index of the row's line, counted from 0 as Roadmapzeilen splits the text.
    std::int32_t Zeile = 0;
    // Index of the status column among the row's cells, counted from 0.
    std::int32_t Standspalte = 0;
    // The cleaned title cell, not shortened; empty when the row has no title.
    std::string Titel{};
    // The cleaned identifier cell (in stage tables the stage cell) before it was qualified.
    std::string IdText{};

    ORVANE_DATENSATZ(RoadmapOrt, Kennung, Zeile, Standspalte, Titel, IdText)
};

}  // namespace orvane::modell
