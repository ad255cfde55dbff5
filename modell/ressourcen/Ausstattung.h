#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Grafikkarte.h"

namespace orvane::modell {

// The hardware of one computer, reported with its tool report.
struct Ausstattung {
    // Logical processors that the system reports.
    std::int32_t Kerne = 0;
    std::int64_t ArbeitsspeicherBytes = 0;
    std::optional<std::string> Prozessor{};
    Liste<Grafikkarte> Grafik{};

    ORVANE_DATENSATZ(Ausstattung, Kerne, ArbeitsspeicherBytes, Prozessor, Grafik)
};

}  // namespace orvane::modell
