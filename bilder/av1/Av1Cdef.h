#pragma once

// The constrained directional enhancement filter's sample side: the direction search on an 8x8
// luma block and the filter of one block from a source plane into a destination plane.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "bilder/av1/Av1FramePlane.h"
#include "plattform/Datensatz.h"

namespace orvane::bilder::av1 {

struct Av1CdefRichtung {
    std::int32_t Direction = 0;
    std::int64_t Variance = 0;
    ORVANE_DATENSATZ(Av1CdefRichtung, Direction, Variance)
};

// Unfiltered rows of a plane from FirstRow on, as 16-bit samples of Width per row: what CDEF
// reads while it filters the plane in place.
struct Av1CdefFenster {
    std::span<const std::int16_t> Samples;
    int Width = 0;
    int FirstRow = 0;
};

class Av1Cdef {
public:
    static Av1CdefRichtung Richtungssuche(std::span<const Av1Probe> samples, int width, int height, int x, int y,
                                          int bitDepth);
    // The search on an 8x8 block of 16-bit samples, rows stride apart.
    static Av1CdefRichtung Richtungssuche16(const std::int16_t* block, std::ptrdiff_t stride, int bitDepth);
    // The search on the two 8x8 blocks side by side from block on (16 samples per row), as
    // Richtungssuche16 on each; with AVX2 both in one pass.
    static std::array<Av1CdefRichtung, 2> Richtungssuche16Paar(const std::int16_t* bloecke, std::ptrdiff_t stride,
                                                               int bitDepth);
    // The same search with the standard's per-sample sums.
    static Av1CdefRichtung RichtungssucheEinfach(std::span<const Av1Probe> samples, int width, int height, int x, int y,
                                                 int bitDepth);
    static int PrimaerstaerkeNachVarianz(int priStr, std::int64_t variance) noexcept;
    static int ChromaRichtung(int subX, int subY, int dir) noexcept;
    static int Beschraenke(int diff, int threshold, int damping) noexcept;
    // Taps outside colStart..colEnd - 1 and rowStart..rowEnd - 1 (samples) are unavailable.
    static bool FiltereBlock(std::span<const Av1Probe> source, std::span<Av1Probe> destination, int width,
                             int height, int x0, int y0, int w, int h, int priStr, int secStr, int damping, int dir,
                             int bitDepth, int colStart, int rowStart, int colEnd, int rowEnd);
    // FiltereBlock reading the unfiltered rows from a window, writing into the plane itself;
    // the region starts at the frame's origin. False when the window lacks a row a tap can reach.
    static bool FiltereImFenster(const Av1CdefFenster& fenster, std::span<Av1Probe> destination, int height, int x0,
                                 int y0, int w, int h, int priStr, int secStr, int damping, int dir, int bitDepth,
                                 int colEnd, int rowEnd);
    // FiltereBlock for a block whose taps all lie inside the region (two samples of margin),
    // on 16-bit samples (at most 12 bits) and strengths below 256. The source is read up to
    // eight samples past each row of the block, so a plane needs 16 samples of tail padding.
    // Without wide vectors it keeps to the 128-bit kernel even where the processor has AVX2.
    static void FiltereInnenblock(const std::int16_t* source, std::ptrdiff_t sourceStride, Av1Probe* destination,
                                  std::ptrdiff_t destinationStride, int w, int h, int priStr, int secStr, int damping,
                                  int dir, int bitDepth, bool breiteVektoren = true) noexcept;
    // FiltereInnenblock on the blocks at one place of both chroma planes, which share every
    // parameter, their rows the same strides apart: as FiltereInnenblock on each, in one pass.
    static void FiltereInnenblockPaar(const std::array<const std::int16_t*, 2>& sources, std::ptrdiff_t sourceStride,
                                      const std::array<Av1Probe*, 2>& destinations, std::ptrdiff_t destinationStride, int w,
                                      int h, int priStr, int secStr, int damping, int dir, int bitDepth,
                                      bool breiteVektoren = true) noexcept;
    // FiltereInnenblockPaar for 4-wide blocks (at most 8 rows) from one source whose rows hold
    // both chroma planes' samples interleaved, the first plane's at even positions: one load
    // then brings four samples of each plane. The source is read up to 16 samples past each
    // interleaved row of the block.
    static void FiltereInnenblockVerschraenkt(const std::int16_t* source, std::ptrdiff_t sourceStride,
                                              const std::array<Av1Probe*, 2>& destinations, std::ptrdiff_t destinationStride,
                                              int w, int h, int priStr, int secStr, int damping, int dir, int bitDepth,
                                              bool breiteVektoren = true) noexcept;
    static int GanzzahligerLogarithmus(std::int64_t v) noexcept;
};

}  // namespace orvane::bilder::av1
