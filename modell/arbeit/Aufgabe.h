#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/AufgabenStand.h"

namespace orvane::modell {

// One unit of work on the roadmap of a project area: one row of a roadmap table.
struct Aufgabe {
    std::string Projekt{};
    // The folder whose docs/roadmap.md lists the task.
    std::string Bereich{};
    std::string Etappe{};
    // A dotted code such as 6s.3.
    std::string Kennung{};
    std::string Titel{};
    AufgabenStand Stand{};
    // Position in the roadmap file counted from 1; 0 for tasks the MCP server enters itself.
    std::int32_t Reihenfolge = 0;
    std::optional<std::string> Verweis{};

    ORVANE_DATENSATZ(Aufgabe, Projekt, Bereich, Etappe, Kennung, Titel, Stand, Reihenfolge, Verweis)
};

}  // namespace orvane::modell
