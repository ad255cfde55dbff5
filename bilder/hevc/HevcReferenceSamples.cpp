#include "bilder/hevc/HevcReferenceSamples.h"

#include <cstdlib>

#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

void HevcReferenceSamples::Substitute(std::vector<std::int32_t>& linie, const std::vector<std::uint8_t>& verfuegbar,
                                      int bitDepth) {
    const std::size_t laenge = linie.size();
    std::size_t erste = 0;
    while (erste < laenge && !verfuegbar[erste]) ++erste;
    if (erste == laenge) {
        for (auto& s : linie) s = 1 << (bitDepth - 1);
        return;
    }
    if (erste > 0) linie[0] = linie[erste];
    for (std::size_t i = 1; i < laenge; ++i) {
        if (!verfuegbar[i]) linie[i] = linie[i - 1];
    }
}

void HevcReferenceSamples::Smooth(std::vector<std::int32_t>& linie) {
    const std::vector<std::int32_t> alt = linie;
    for (std::size_t i = 1; i + 1 < alt.size(); ++i) linie[i] = (alt[i - 1] + 2 * alt[i] + alt[i + 1] + 2) >> 2;
}

bool HevcReferenceSamples::SmoothStrong(std::vector<std::int32_t>& linie, int bitDepth) {
    // Line layout for N = 32: left[63] at 0, left[0] at 63, corner at 64, top[0] at 65, top[63] at 128.
    const int c = linie[64];
    const int t = linie[128];
    const int l = linie[0];
    const int schwelle = 1 << (bitDepth - 5);
    if (std::abs(c + t - 2 * linie[64 + 32]) >= schwelle || std::abs(c + l - 2 * linie[64 - 32]) >= schwelle) return false;
    for (int x = 0; x < 63; ++x) {
        linie[static_cast<std::size_t>(65 + x)] = ((63 - x) * c + (x + 1) * t + 32) >> 6;
        linie[static_cast<std::size_t>(63 - x)] = ((63 - x) * c + (x + 1) * l + 32) >> 6;
    }
    return true;
}

HevcReferenceSamples HevcReferenceSamples::Build(const std::int32_t* plane, int breite, int hoehe, int x0, int y0, int n,
                                                 const std::uint8_t* rekonstruiert, bool filterFlag, bool stark,
                                                 int bitDepth) {
    if (plane == nullptr) throw plattform::ArgumentFehler("plane darf nicht null sein.", "plane");
    if (rekonstruiert == nullptr) throw plattform::ArgumentFehler("isAvailable darf nicht null sein.", "isAvailable");
    const std::size_t laenge = static_cast<std::size_t>(4 * n + 1);
    std::vector<std::int32_t> linie(laenge, 0);
    std::vector<std::uint8_t> verfuegbar(laenge, 0);
    auto hole = [&](std::size_t i, int x, int y) {
        if (x < 0 || y < 0 || x >= breite || y >= hoehe) return;
        const std::size_t stelle = static_cast<std::size_t>(y) * static_cast<std::size_t>(breite) + static_cast<std::size_t>(x);
        if (!rekonstruiert[stelle]) return;
        linie[i] = plane[stelle];
        verfuegbar[i] = 1;
    };
    for (int i = 0; i < 2 * n; ++i) hole(static_cast<std::size_t>(i), x0 - 1, y0 + 2 * n - 1 - i);
    hole(static_cast<std::size_t>(2 * n), x0 - 1, y0 - 1);
    for (int i = 0; i < 2 * n; ++i) hole(static_cast<std::size_t>(2 * n + 1 + i), x0 + i, y0 - 1);
    Substitute(linie, verfuegbar, bitDepth);
    if (filterFlag) {
        if (!(stark && n == 32 && SmoothStrong(linie, bitDepth))) Smooth(linie);
    }
    HevcReferenceSamples r;
    r.Corner = linie[static_cast<std::size_t>(2 * n)];
    r.Top.assign(linie.begin() + 2 * n + 1, linie.end());
    r.Left.resize(static_cast<std::size_t>(2 * n));
    for (int i = 0; i < 2 * n; ++i) r.Left[static_cast<std::size_t>(i)] = linie[static_cast<std::size_t>(2 * n - 1 - i)];
    return r;
}

}  // namespace orvane::bilder::hevc
