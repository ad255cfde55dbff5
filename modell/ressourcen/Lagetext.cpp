/*
 * Formats a time span as German text, computing in whole ticks so that no floating-point rounding
 * interferes.
 */
#include "modell/ressourcen/Lagetext.h"

namespace orvane::modell {

std::string Lagetext::Dauer(plattform::Dauer dauer) {
    constexpr std::int64_t tickeJeMinute = 600'000'000;
    const std::int64_t ticks = dauer.AlleTicks();
    std::int64_t minuten = 0;
    // Any remainder adds a minute: 600,000,001 ticks give 2.
    if (ticks > 0) minuten = ticks / tickeJeMinute + (ticks % tickeJeMinute != 0 ? 1 : 0);
    if (minuten < 60) return std::to_string(minuten) + " Min.";
    return std::to_string(minuten / 60) + " Std. " + std::to_string(minuten % 60) + " Min.";
}

}  // namespace orvane::modell
