#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/Planaufgabe.h"

namespace orvane::modell {

// One row of the plan view's progress table.
struct Planzeile {
    std::string Etappe{};
    // The plan's name in the row.
    std::string Plan{};
    // The progress bar as text.
    std::string Balken{};
    std::int32_t Fertig = 0;
    std::int32_t Pruefung = 0;
    std::int32_t Gesamt = 0;
    std::string Probe{};
    bool ProbeErledigt = false;
    Liste<Planaufgabe> Aufgaben{};
    std::optional<std::string> NeuIn{};

    ORVANE_DATENSATZ(Planzeile, Etappe, Plan, Balken, Fertig, Pruefung, Gesamt, Probe, ProbeErledigt, Aufgaben,
                     NeuIn)
};

}  // namespace orvane::modell
