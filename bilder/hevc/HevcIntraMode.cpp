/*
 * Recovers the luma mode from two neighbour modes and the parsed syntax values, then the chroma
 * mode from the luma mode.
 */
#include "bilder/hevc/HevcIntraMode.h"

#include <algorithm>

#include "bilder/hevc/HevcTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

std::array<int, 3> HevcIntraMode::BuildCandidateList(int a, int b) {
    if (a == b) {
        if (a < 2) return {0, 1, 26};
        // The adjacent angles wrap within 2 to 34: a = 10 adds 9 and 11, a = 34 adds 33 and 3.
        return {a, 2 + ((a + 29) % 32), 2 + ((a - 2 + 1) % 32)};
    }
    const int dritter = (a != 0 && b != 0) ? 0 : (a != 1 && b != 1) ? 1 : 26;
    return {a, b, dritter};
}

int HevcIntraMode::DeriveLuma(const std::array<int, 3>& kandidaten, bool ausListe, int mpmIdx, int rest) {
    if (ausListe) return kandidaten[static_cast<std::size_t>(std::clamp(mpmIdx, 0, 2))];
    auto sortiert = kandidaten;
    std::sort(sortiert.begin(), sortiert.end());
    int modus = rest;
    // Ascending order matters, as each candidate passed lifts the value by one: rest 9 with {0, 1,
    // 10} runs 10, 11, 12.
    for (int k : sortiert) {
        if (modus >= k) ++modus;
    }
    return modus;
}

int HevcIntraMode::DeriveChroma(int auswahl, int lumaModus) {
    if (auswahl == 4) return lumaModus;
    static constexpr int Modi[4] = {0, 26, 10, 1};
    const int modus = Modi[auswahl & 3];
    // The luma mode is already reachable through 4, so a duplicate choice stands for 34.
    return modus == lumaModus ? 34 : modus;
}

int HevcIntraMode::MapChroma422(int modus) {
    if (modus < 0 || modus > 34) throw plattform::UngueltigeDaten("HEVC: Intra-Modus ausser Reichweite.");
    return tabellen::Chroma422ModeMap[static_cast<std::size_t>(modus)];
}

}  // namespace orvane::bilder::hevc
