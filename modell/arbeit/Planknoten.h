#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/Planzustand.h"

namespace orvane::modell {

// One node of the plan view.
struct Planknoten {
    std::string Etappe{};
    std::string Titel{};
    std::optional<std::string> Gruppe{};
    std::int32_t Fertig = 0;
    // Tasks in check (Prüfung).
    std::int32_t Pruefung = 0;
    std::int32_t Gesamt = 0;
    Planzustand Zustand{};
    std::optional<std::string> Untertitel{};
    // The node counts in the progress.
    bool Gezaehlt = true;

    ORVANE_DATENSATZ(Planknoten, Etappe, Titel, Gruppe, Fertig, Pruefung, Gesamt, Zustand, Untertitel, Gezaehlt)
};

}  // namespace orvane::modell
