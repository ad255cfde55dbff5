#pragma once

#include <cstdint>
#include <optional>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The usage of one AI run. A run that hit its usage limit carries the run time, no token
// figures and, when the message named it, the seconds until the limit resets.
struct LaufVerbrauch {
    // Total tokens as the agent reported them.
    std::optional<std::int64_t> Tokens{};
    double Sekunden = 0;
    bool GrenzeErreicht = false;
    std::optional<std::int64_t> Eingabe{};
    std::optional<std::int64_t> CacheLesen{};
    std::optional<std::int64_t> CacheSchreiben{};
    std::optional<std::int64_t> Ausgabe{};
    // The token figures are estimated.
    bool Geschaetzt = false;
    std::optional<double> FreiInSekunden{};

    ORVANE_DATENSATZ(LaufVerbrauch, Tokens, Sekunden, GrenzeErreicht, Eingabe, CacheLesen, CacheSchreiben, Ausgabe,
                     Geschaetzt, FreiInSekunden)

    // The report of a run that failed on its usage limit.
    static LaufVerbrauch AnGrenze(double sekunden, std::optional<double> freiInSekunden) {
        return LaufVerbrauch{.Sekunden = sekunden, .GrenzeErreicht = true, .FreiInSekunden = freiInSekunden};
    }
};

}  // namespace orvane::modell
