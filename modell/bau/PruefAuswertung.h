#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"
#include "modell/bau/RoterTest.h"

namespace orvane::modell {

// The evaluation of one test run of a rule of the kind "pruefen".
struct PruefAuswertung {
    std::int32_t Bestanden = 0;
    // Failed, error, timed out or aborted.
    std::int32_t Rot = 0;
    // Everything neither passed nor red.
    std::int32_t Uebersprungen = 0;
    // The first red tests, at most RoteHoechstens.
    Liste<RoterTest> Rote{};

    ORVANE_DATENSATZ(PruefAuswertung, Bestanden, Rot, Uebersprungen, Rote)
    ORVANE_BERECHNET(Zahlen())

    static constexpr std::size_t RoteHoechstens = 20;

    // "12 bestanden · 0 rot · 3 übersprungen"; the helper writes it into the order's transcript.
    std::string Zahlen() const;
};

}  // namespace orvane::modell
