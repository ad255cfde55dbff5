#include "bilder/hevc/HevcContextModels.h"

#include "bilder/hevc/HevcTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

std::array<std::vector<HevcCabacContext>, HevcContextModels::Anzahl> HevcContextModels::Build(int sliceQp) {
    std::array<std::vector<HevcCabacContext>, Anzahl> felder;
    std::size_t pos = 0;
    for (int e = 0; e < Anzahl; ++e) {
        const std::size_t anzahl = tabellen::CabacInitCounts[static_cast<std::size_t>(e)];
        for (std::size_t i = 0; i < anzahl; ++i) {
            felder[static_cast<std::size_t>(e)].push_back(HevcCabacContext::Initialize(tabellen::CabacInitValues[pos + i], sliceQp));
        }
        pos += anzahl;
    }
    return felder;
}

HevcContextModels::HevcContextModels(int sliceQp) : felder_(Build(sliceQp)) {}

void HevcContextModels::IndexAusserReichweite() {
    throw plattform::UngueltigeDaten("HEVC: Kontextindex ausser Reichweite.");
}

}  // namespace orvane::bilder::hevc
