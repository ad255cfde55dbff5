/*
 * Collects the already decoded neighbours of an intra block in one continuous line, running from
 * the bottom of the left column up to the corner and then along the top row. Gaps are filled along
 * that line, it is optionally smoothed, and only then is it split into top, left and corner. This
 * order matters, since the filters read across the corner and expect every entry to hold a value.
 */
#include "bilder/hevc/HevcReferenceSamples.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

namespace {

// Fills gaps from the neighbour before them in line order. With nothing available the whole line
// becomes mid-grey, 128 for 8 bits.
void Ersetze(std::int32_t* linie, const std::uint8_t* verfuegbar, std::size_t laenge, int bitDepth) {
    std::size_t erste = 0;
    while (erste < laenge && !verfuegbar[erste]) ++erste;
    if (erste == laenge) {
        std::fill_n(linie, laenge, 1 << (bitDepth - 1));
        return;
    }
    // Seeding entry 0 with the first available sample lets the forward loop carry it through the
    // whole leading gap.
    if (erste > 0) linie[0] = linie[erste];
    for (std::size_t i = 1; i < laenge; ++i) {
        if (!verfuegbar[i]) linie[i] = linie[i - 1];
    }
}

// The 1-2-1 filter; both end samples stay as they are. The unfiltered predecessor is kept in
// vorher because its slot is already overwritten: 10, 20, 40 turns the middle into (10 + 40 + 40 +
// 2) >> 2 = 23.
void Glaette(std::int32_t* linie, std::size_t laenge) {
    std::int32_t vorher = linie[0];
    for (std::size_t i = 1; i + 1 < laenge; ++i) {
        const std::int32_t jetzt = linie[i];
        linie[i] = (vorher + 2 * jetzt + linie[i + 1] + 2) >> 2;
        vorher = jetzt;
    }
}

bool GlaetteStark(std::int32_t* linie, int bitDepth) {
    // Line layout for N = 32: left[63] at 0, left[0] at 63, corner at 64, top[0] at 65, top[63] at 128.
    const int c = linie[64];
    // The three anchors are read before the loop writes; the corner and both line ends keep their
    // values.
    const int t = linie[128];
    const int l = linie[0];
    const int schwelle = 1 << (bitDepth - 5);
    // Each side must be nearly linear: corner plus end may differ from twice the middle by less
    // than schwelle, which is 8 for 8 bits. On false the line is unchanged, so the caller can
    // still apply the normal filter.
    if (std::abs(c + t - 2 * linie[64 + 32]) >= schwelle || std::abs(c + l - 2 * linie[64 - 32]) >= schwelle) return false;
    for (int x = 0; x < 63; ++x) {
        linie[65 + x] = ((63 - x) * c + (x + 1) * t + 32) >> 6;
        linie[63 - x] = ((63 - x) * c + (x + 1) * l + 32) >> 6;
    }
    return true;
}

}  // namespace

void HevcReferenceSamples::Substitute(std::vector<std::int32_t>& linie, const std::vector<std::uint8_t>& verfuegbar,
                                      int bitDepth) {
    Ersetze(linie.data(), verfuegbar.data(), linie.size(), bitDepth);
}

void HevcReferenceSamples::Smooth(std::vector<std::int32_t>& linie) { Glaette(linie.data(), linie.size()); }
bool HevcReferenceSamples::SmoothStrong(std::vector<std::int32_t>& linie, int bitDepth) {
    return GlaetteStark(linie.data(), bitDepth);
}

HevcReferenceSamples HevcReferenceSamples::Build(const std::int32_t* plane, int breite, int hoehe, int x0, int y0, int n,
                                                 const std::uint8_t* rekonstruiert, bool filterFlag, bool stark,
                                                 int bitDepth) {
    HevcReferenceSamples r;
    r.Top.resize(static_cast<std::size_t>(2 * n));
    r.Left.resize(static_cast<std::size_t>(2 * n));
    BuildInto(plane, breite, hoehe, x0, y0, n, rekonstruiert, 0, filterFlag, stark, bitDepth, r.Top.data(), r.Left.data(),
              r.Corner);
    return r;
}

void HevcReferenceSamples::BuildInto(const std::int32_t* plane, int breite, int hoehe, int x0, int y0, int n,
                                     const std::uint8_t* rekonstruiert, int markenLog2, bool filterFlag, bool stark,
                                     int bitDepth, std::int32_t* top, std::int32_t* left, std::int32_t& corner) {
    if (plane == nullptr) throw plattform::ArgumentFehler("plane darf nicht null sein.", "plane");
    if (rekonstruiert == nullptr) throw plattform::ArgumentFehler("isAvailable darf nicht null sein.", "isAvailable");
    // The limit of 32 matches the fixed local arrays of 4 * 32 + 1 entries.
    if (n < 1 || n > 32) throw plattform::ArgumentFehler("Ungueltige Blockgroesse " + std::to_string(n) + ".", "size");
    const std::size_t laenge = static_cast<std::size_t>(4 * n + 1);
    // Rounded up, so a partly covered square at the right edge has its own mark: width 10 with
    // markenLog2 = 2 gives 3 marks per row.
    const auto markenBreite = static_cast<std::size_t>((breite + (1 << markenLog2) - 1) >> markenLog2);
    auto marke = [&](int x, int y) {
        return rekonstruiert[static_cast<std::size_t>(y >> markenLog2) * markenBreite + static_cast<std::size_t>(x >> markenLog2)] != 0;
    };
    std::int32_t linie[4 * 32 + 1] = {};
    std::uint8_t verfuegbar[4 * 32 + 1] = {};
    std::size_t gefunden = 0;
    // The left column bottom-up, then the corner; each sample inside the plane and marked.
    if (x0 >= 1 && x0 - 1 < breite) {
        // For n = 4, i = 0 is row y0 + 7, i = 7 is row y0 and i = 8 is the corner at y0 - 1.
        for (int i = 0; i <= 2 * n; ++i) {
            const int y = y0 + 2 * n - 1 - i;
            if (y < 0 || y >= hoehe || !marke(x0 - 1, y)) continue;
            linie[i] = plane[static_cast<std::size_t>(y) * static_cast<std::size_t>(breite) + static_cast<std::size_t>(x0 - 1)];
            verfuegbar[i] = 1;
            ++gefunden;
        }
    }
    // The top row left to right, all in one plane row.
    if (y0 >= 1 && y0 - 1 < hoehe) {
        const std::int32_t* zeile = plane + static_cast<std::size_t>(y0 - 1) * static_cast<std::size_t>(breite);
        // Clipping the range to the plane here leaves only the mark to test inside the loop.
        const int ende = std::min(2 * n, breite - x0);
        for (int i = std::max(0, -x0); i < ende; ++i) {
            if (!marke(x0 + i, y0 - 1)) continue;
            linie[2 * n + 1 + i] = zeile[x0 + i];
            verfuegbar[2 * n + 1 + i] = 1;
            ++gefunden;
        }
    }
    if (gefunden < laenge) Ersetze(linie, verfuegbar, laenge, bitDepth);
    if (filterFlag) {
        if (!(stark && n == 32 && GlaetteStark(linie, bitDepth))) Glaette(linie, laenge);
    }
    corner = linie[2 * n];
    std::copy_n(linie + 2 * n + 1, 2 * n, top);
    // Undoes the bottom-up order, so left[0] lies beside row y0.
    for (int i = 0; i < 2 * n; ++i) left[i] = linie[2 * n - 1 - i];
}

}  // namespace orvane::bilder::hevc
