#pragma once

// The loop-restoration filters' sample side: the Wiener filter and the self-guided filter on
// one block inside its 64-row stripe. Rows outside the stripe come from the deblocked plane,
// rows inside it from the CDEF output.

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "bilder/av1/Av1FramePlane.h"
#include "plattform/Datensatz.h"

namespace orvane::bilder::av1 {

struct Av1Streifen {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::int32_t PlaneEndX = 0;
    std::int32_t PlaneEndY = 0;
    ORVANE_DATENSATZ(Av1Streifen, Start, End, PlaneEndX, PlaneEndY)
};

// The two planes a block reads (same size, row-major) and the plane it writes.
struct Av1Restaurierungsquelle {
    std::span<const Av1Probe> Deblocked;
    std::span<const Av1Probe> Cdef;
    std::span<Av1Probe> Restored;
    int Width = 0;
    int Height = 0;
};

// One plane to restore with its unit grid: the plane is restored in place, rows and columns
// up to PlaneEndY and PlaneEndX. Deblocked holds the deblocked samples of the two rows on each
// side of every stripe seam, as Nahtzeilen lays them out.
struct Av1Restaurierungsebene {
    std::span<const Av1Probe> Deblocked;
    std::span<Av1Probe> Samples;
    int Width = 0;
    int Height = 0;
    int SubX = 0;
    int SubY = 0;
    int PlaneEndX = 0;
    int PlaneEndY = 0;
    int UnitSize = 0;
    int UnitRows = 1;
    int UnitCols = 1;
    std::span<const std::uint8_t> Types;
    std::span<const std::array<std::int32_t, 6>> Wiener;
    std::span<const std::int32_t> SgrSet;
    std::span<const std::array<std::int32_t, 2>> SgrXqd;
};

class Av1LoopRestoration {
public:
    // (r, e) of pass 0 or 1 of a self-guided parameter set; r = 0 switches the pass off.
    static std::pair<int, int> Satzparameter(int set, int pass);
    static std::array<int, 7> WienerKoeffizienten(std::span<const std::int32_t> three);
    static std::int32_t Streifenwert(const Av1Restaurierungsquelle& q, const Av1Streifen& s, int x, int y);
    static bool BereichGueltig(const Av1Restaurierungsquelle& q, int x, int y, int w, int h);
    static void WienerImStreifen(const Av1Restaurierungsquelle& q, const Av1Streifen& s, int x, int y, int w, int h,
                                 std::span<const int> vTaps, std::span<const int> hTaps, int bitDepth);
    // F of one pass over the w x h block, row-major; empty when the pass is off.
    static std::vector<std::int32_t> BoxfilterImStreifen(const Av1Restaurierungsquelle& q, const Av1Streifen& s, int x,
                                                         int y, int w, int h, int set, int pass, int bitDepth);
    static void SelbstgefuehrterFilterImStreifen(const Av1Restaurierungsquelle& q, const Av1Streifen& s, int x, int y,
                                                 int w, int h, int set, int w0, int w1, int bitDepth);
    // The deblocked rows restoration reads, from a plane of width x height samples: four rows
    // of width per stripe seam, seam m (at the top of stripe m, which starts at plane row
    // m * (64 >> subY) - (8 >> subY)) in rows 4m .. 4m + 3, the two rows above the seam and the
    // two below it; rows outside the plane are zero. A few rows per stripe instead of a copy of
    // the plane, whose huge pages every seam would touch.
    static std::vector<Av1Probe> Nahtzeilen(const Av1Probe* plane, int width, int height, int subY);
    // The whole plane, stripe by stripe and unit by unit, each unit's source read once into a
    // window; no copy of the plane.
    static void RestauriereEbene(const Av1Restaurierungsebene& e, int bitDepth);
    // The same from a copy of the plane, block by block through the filters above; here
    // Deblocked holds the whole deblocked plane, at the plane's size.
    static void RestauriereBlockweise(const Av1Restaurierungsebene& e, int bitDepth);
};

}  // namespace orvane::bilder::av1
