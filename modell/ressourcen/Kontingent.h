#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/KontingentEinheit.h"
#include "modell/ressourcen/KontingentFenster.h"
#include "modell/ressourcen/Wochentag.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// One quota definition of an AI subscription.
struct Kontingent {
    std::string Ki{};
    KontingentFenster Fenster{};
    KontingentEinheit Einheit{};
    // Limit in the unit per window.
    std::int64_t Grenze = 0;
    // Day on which a weekly quota resets.
    Wochentag RuecksetzTag{};
    plattform::Uhrzeit RuecksetzZeit{};
    // Until then the kept-back reserve may be used.
    std::optional<plattform::DatumZeit> ReserveFreiBis{};
    // Until then the agent is not to be used.
    std::optional<plattform::DatumZeit> RuhtBis{};

    ORVANE_DATENSATZ(Kontingent, Ki, Fenster, Einheit, Grenze, RuecksetzTag, RuecksetzZeit, ReserveFreiBis, RuhtBis)
};

}  // namespace orvane::modell
