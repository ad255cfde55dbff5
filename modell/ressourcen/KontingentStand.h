#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/KontingentFenster.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// The state of one agent's quota as the central service computes it.
struct KontingentStand {
    std::string Ki{};
    // Window of the governing quota.
    KontingentFenster Fenster{};
    // Used share of today (for Rollend: of the last 5 hours); 1 is the whole allowance.
    std::optional<double> AnteilHeute{};
    std::optional<double> AnteilWoche{};
    // Today is the last day before the weekly reset.
    bool LetzterTag = false;
    bool ReserveFrei = false;
    // Next reset (for Rollend: when there is room again).
    std::optional<plattform::DatumZeit> Ruecksetzung{};
    std::optional<plattform::DatumZeit> RuhtBis{};
    // Where the figures come from; KeineGrenze when no limit is defined.
    std::string Quelle{};
    std::optional<double> AnteilGestern{};

    ORVANE_DATENSATZ(KontingentStand, Ki, Fenster, AnteilHeute, AnteilWoche, LetzterTag, ReserveFrei, Ruecksetzung,
                     RuhtBis, Quelle, AnteilGestern)

    static constexpr std::string_view KeineGrenze = "keine Grenze eingetragen";
};

}  // namespace orvane::modell
