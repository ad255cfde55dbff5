#pragma once

#include <cstdint>
#include <optional>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Probe.h"
#include "modell/ressourcen/Probeurteil.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// The rules of a release's probation.
struct Probezeit {
    // A release that answers once this long after the switch has passed.
    plattform::Dauer Dauer{std::chrono::minutes(10)};
    // A release silent this long (since the switch, or since its last answer) has failed.
    plattform::Dauer Antwortfrist{std::chrono::minutes(3)};
    // This many crashes during the probation mean failure.
    std::int32_t Absturzgrenze = 3;

    ORVANE_DATENSATZ(Probezeit, Dauer, Antwortfrist, Absturzgrenze)

    // `letzteAntwort`: when the release last answered before this round. A release that answered
    // once and then fell silent for `Antwortfrist` is `Stumm` as well, so it cannot stay on
    // probation forever.
    Probeurteil Beurteile(const modell::Probe& probe, bool schonGeantwortet, bool antwortet,
                          const plattform::DatumZeit& jetzt,
                          std::optional<plattform::DatumZeit> letzteAntwort = std::nullopt) const;
    bool ZuVieleAbstuerze(const std::optional<modell::Probe>& probe) const;
};

}  // namespace orvane::modell
