#pragma once
// Row routines of the rasteriser: source-over of a row of coverage values with one colour or with
// a row of sampled colours, four pixels at a time where SSE2 is available. Every lane performs the
// same 32-bit float operations in the same order as MischePixel, so the pixels are identical to
// blending one pixel after the other. Where the processor has AVX2 or AVX-512, rows take eight or
// sixteen pixels at a time with the same operations per lane.
#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) && defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define ORVANE_RASTER_AVX2 1
#else
#define ORVANE_RASTER_AVX2 0
#endif

namespace orvane::ui {

struct Zeilenmischer {
    // Coverage below this is not blended.
    static constexpr float Unmerklich = 0.001953125f;
    // Pixels per block of the row routines (16, 8 or 4): set at start from the processor; tests
    // lower it to compare the narrower routines.
    static std::int32_t Bahnen;

    // z[i] = wert for i < n.
    static void Fuelle(std::uint32_t* z, std::uint32_t wert, std::int32_t n);
    // The same for `hoehe` rows of `n` pixels, row j starting at z + j × schritt.
    static void Fuelle(std::uint32_t* z, std::ptrdiff_t schritt, std::uint32_t wert, std::int32_t n, std::int32_t hoehe);
    // z[i] = source-over of f[i] × (r, g, b, a); pixels with f[i] < Unmerklich stay.
    static void Voll(std::uint32_t* z, const float* f, float r, float g, float b, float a, std::int32_t n);
    // Voll on `zeilen` rows `abstand` pixels apart, all with the coverage f.
    static void Voll(std::uint32_t* z, std::ptrdiff_t abstand, std::int32_t zeilen, const float* f, float r, float g,
                     float b, float a, std::int32_t n);
    // Voll with every f[i] = 1: z[i] = source-over of (r, g, b, a). A pixel equal to the one
    // before it takes the value blended for that one (the blend depends on nothing else), so
    // translucent paint over a plain background costs little more than a fill.
    static void Gleich(std::uint32_t* z, float r, float g, float b, float a, std::int32_t n);
    // The same one pixel after the other, for comparison.
    static void GleichEinfach(std::uint32_t* z, float r, float g, float b, float a, std::int32_t n);
    // The same with colour i taken from the four channel rows.
    static void Farbig(std::uint32_t* z, const float* f, const float* r, const float* g, const float* b,
                       const float* a, std::int32_t n);
    // Source-over of a row of premultiplied layer pixels, each channel × 0.003921569 × (werte[i] × o,
    // or o without values); zero pixels and factors that are not above 0 are skipped.
    static void Ebene(std::uint32_t* z, const std::uint32_t* quelle, const float* werte, float o, std::int32_t n);
    // A row of premultiplied image pixels drawn over z: opaque pixels are copied, zero pixels
    // stay, the others are blended with each channel × f.
    static void Bild(std::uint32_t* z, const std::uint32_t* quelle, float f, std::int32_t n);
    // The same one pixel after the other, for comparison.
    static void BildEinfach(std::uint32_t* z, const std::uint32_t* quelle, float f, std::int32_t n);
    // f[i] *= maske[i] × 0.003921569.
    static void Maskiere(float* f, const std::uint8_t* maske, std::int32_t n);
    // Index of the first i ≥ von with f[i] ≠ 1 (n when there is none).
    static std::int32_t EndeVoll(const float* f, std::int32_t von, std::int32_t n);
    // Index of the first i ≥ von with f[i] ≥ Unmerklich or NaN (n when there is none).
    static std::int32_t EndeLeer(const float* f, std::int32_t von, std::int32_t n);
    // Index of the first i ≥ von with f[i] = 1 or f[i] < Unmerklich (n when there is none).
    static std::int32_t EndeTeilweise(const float* f, std::int32_t von, std::int32_t n);
};

}  // namespace orvane::ui
