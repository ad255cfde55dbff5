/*
 * Lays the context arrays of all syntax elements end to end in one block and initialises every
 * context for the slice QP.
 */
#include "bilder/hevc/HevcContextModels.h"

#include "bilder/hevc/HevcTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

const std::array<int, HevcContextModels::Anzahl> HevcContextModels::Anzahlen = [] {
    std::array<int, Anzahl> a{};
    for (std::size_t e = 0; e < a.size(); ++e) a[e] = tabellen::CabacInitCounts[e];
    return a;
}();

// Running sum of the counts: counts of 1, 2 and 3 would start at 0, 1 and 3. The order must be
// that of Element and of the init values.
const std::array<std::size_t, HevcContextModels::Anzahl> HevcContextModels::Anfaenge = [] {
    std::array<std::size_t, Anzahl> a{};
    std::size_t pos = 0;
    for (std::size_t e = 0; e < a.size(); ++e) {
        a[e] = pos;
        pos += tabellen::CabacInitCounts[e];
    }
    return a;
}();

HevcContextModels::HevcContextModels(int sliceQp) {
    // The loop uses one index for both the contexts and the init values, so their sizes must
    // agree.
    static_assert(Gesamt == std::tuple_size_v<decltype(tabellen::CabacInitValues)>);
    for (std::size_t i = 0; i < Gesamt; ++i) felder_[i] = HevcCabacContext::Initialize(tabellen::CabacInitValues[i], sliceQp);
}

void HevcContextModels::IndexAusserReichweite() {
    throw plattform::UngueltigeDaten("HEVC: Kontextindex ausser Reichweite.");
}

}  // namespace orvane::bilder::hevc
