#pragma once

// The deblocking filter's sample side: strengths from the filter level, the edge masks and the
// narrow and wide filters across one edge position.

#include <cstdint>
#include <span>

#include "bilder/av1/Av1FramePlane.h"
#include "plattform/Datensatz.h"

namespace orvane::bilder::av1 {

struct Av1Filterstaerke {
    std::int32_t Limit = 0;
    std::int32_t Blimit = 0;
    std::int32_t Thresh = 0;
    ORVANE_DATENSATZ(Av1Filterstaerke, Limit, Blimit, Thresh)
};

struct Av1Filtermasken {
    bool HevMask = false;
    bool FilterMask = false;
    bool FlatMask = false;
    bool FlatMask2 = false;
    ORVANE_DATENSATZ(Av1Filtermasken, HevMask, FilterMask, FlatMask, FlatMask2)
};

class Av1Deblocking {
public:
    static Av1Filterstaerke Staerke(int level, int sharpness) noexcept;
    static int Filtergroesse(int size, int prevSize, int plane) noexcept;
    static int Filterlaenge(int filterSize, int plane) noexcept;
    static bool Erreichbar(int width, int height, int x, int y, int dx, int dy, int filterLength) noexcept;
    // Samples at k steps from the edge: p(k) = before (k >= 1), q(k) = from it (k >= 0).
    static Av1Filtermasken Masken(const Av1Probe* edge, std::ptrdiff_t step, int filterSize, int filterLength,
                                  const Av1Filterstaerke& s, int bitDepth) noexcept;
    // Masken for four neighbouring lines, line i starting at edge + i * next; vector code where
    // the processor has it. Reads only what the scalar masks read, except that lines across a
    // vertical edge (step 1) are read in runs of four, for which the caller vouches.
    static void Masken4(const Av1Probe* edge, std::ptrdiff_t step, std::ptrdiff_t next, int filterSize, int filterLength,
                        const Av1Filterstaerke& s, int bitDepth, Av1Filtermasken* out) noexcept;
    // Eight neighbouring lines, line i at edge + i * next, masks and filters in wide vectors where
    // the processor has AVX2 (false otherwise, and nothing is done). The caller vouches for the
    // reach: across a vertical edge (step 1) eight samples on either side of every line are read
    // and written back; across a horizontal one only the taps the masks read.
    static bool FiltereAcht(Av1Probe* edge, std::ptrdiff_t step, std::ptrdiff_t next, int filterSize, int plane,
                            const Av1Filterstaerke& s, int bitDepth) noexcept;
    // FiltereAcht for sixteen lines in 16-bit lanes, for bit depths up to 10 (false otherwise, and
    // for processors without AVX2; nothing is done then). The same reach as FiltereAcht.
    static bool FiltereSechzehn(Av1Probe* edge, std::ptrdiff_t step, std::ptrdiff_t next, int filterSize, int plane,
                                const Av1Filterstaerke& s, int bitDepth) noexcept;
    // Filters one position; true when a filter changed the samples.
    static bool FiltereKante(std::span<Av1Probe> samples, int width, int height, int x, int y, int dx, int dy,
                             int filterSize, int plane, const Av1Filterstaerke& s, int bitDepth);
    // FiltereKante on count neighbouring lines along the edge from (x, y).
    static void FiltereKanten(std::span<Av1Probe> samples, int width, int height, int x, int y, int dx, int dy,
                              int count, int filterSize, int plane, const Av1Filterstaerke& s, int bitDepth);
    static void SchmalerFilter(Av1Probe* edge, std::ptrdiff_t step, bool hevMask, int bitDepth) noexcept;
    static void BreiterFilter(Av1Probe* edge, std::ptrdiff_t step, int plane, int log2Size) noexcept;
};

}  // namespace orvane::bilder::av1
