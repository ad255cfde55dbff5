/*
 * Blends rows of premultiplied 32-bit pixels, alpha in the top byte, over a destination row. The
 * wide routines in the unnamed namespace take whole blocks and return the index where they
 * stopped; the public routine goes on from there with narrower blocks or single pixels, so no
 * pixel is blended twice. Bahnen is the shared switch that decides which wide routines may run.
 * The Ende routines write nothing: they scan coverage and find where a full, empty or partial run
 * ends.
 */
#include "ui/grafik/Zeilenmischer.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "ui/grafik/Mischbahnen.h"
#include "ui/grafik/PixelFlaeche.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if ORVANE_RASTER_AVX2
#include <immintrin.h>
#endif

namespace orvane::ui {

namespace {

// Scales a byte channel to the range 0 to 1. In 32-bit floats 255 × Teil rounds to exactly 1, so
// an opaque byte stays fully opaque.
constexpr float Teil = 0.003921569f;

#if defined(__SSE2__)
// Kanal on four lanes: max against 0 first turns NaN into 0, then the clamp at 255 and truncation.
inline __m128i Kanal4(__m128 x) {
    // Adding 0.5 before the truncation rounds to the nearest integer: 163.75 becomes 164.25 and
    // then 164.
    __m128 v = _mm_add_ps(x, _mm_set1_ps(0.5f));
    // The operand order matters: _mm_max_ps returns its second operand when either one is NaN.
    // Swapped, a NaN would pass through here and come out of the minimum as 255.
    v = _mm_max_ps(v, _mm_setzero_ps());
    v = _mm_min_ps(v, _mm_set1_ps(255.0f));
    return _mm_cvttps_epi32(v);
}

// Source-over of four premultiplied colours (already scaled by coverage) onto four pixels; lanes
// where `lassen` is set keep the old pixel.
inline __m128i Mische4(__m128i p, __m128 r, __m128 g, __m128 b, __m128 a, __m128 lassen) {
    const __m128i ff = _mm_set1_epi32(0xFF);
    const __m128 voll = _mm_set1_ps(255.0f);
    // The part of the old pixel that shows through. Each channel becomes old × k + colour × 255:
    // an old red of 200 under r = 0.25, a = 0.5 gives 100 + 63.75, stored as 164.
    __m128 k = _mm_sub_ps(_mm_set1_ps(1.0f), a);
    // The shift is logical, so an alpha of 128 or more does not turn negative, and the top byte
    // needs no mask.
    __m128 pa = _mm_cvtepi32_ps(_mm_srli_epi32(p, 24));
    __m128 pr = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 16), ff));
    __m128 pg = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 8), ff));
    __m128 pb = _mm_cvtepi32_ps(_mm_and_si128(p, ff));
    __m128i na = Kanal4(_mm_add_ps(_mm_mul_ps(pa, k), _mm_mul_ps(a, voll)));
    __m128i nr = Kanal4(_mm_add_ps(_mm_mul_ps(pr, k), _mm_mul_ps(r, voll)));
    __m128i ng = Kanal4(_mm_add_ps(_mm_mul_ps(pg, k), _mm_mul_ps(g, voll)));
    __m128i nb = Kanal4(_mm_add_ps(_mm_mul_ps(pb, k), _mm_mul_ps(b, voll)));
    __m128i neu = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(na, 24), _mm_slli_epi32(nr, 16)),
                               _mm_or_si128(_mm_slli_epi32(ng, 8), nb));
    // A lane of `lassen` has all its bits set or none, so and/andnot picks whole pixels; SSE2 has
    // no blend instruction for this.
    __m128i l = _mm_castps_si128(lassen);
    return _mm_or_si128(_mm_and_si128(l, p), _mm_andnot_si128(l, neu));
}

// The first m (1 to 3) values from p in the low lanes, 0 above.
inline __m128 Rest(const float* p, std::int32_t m) {
    // p[1] and p[2] are read only when m reaches them, so nothing past the end of the row is
    // touched.
    return _mm_setr_ps(p[0], m > 1 ? p[1] : 0.0f, m > 2 ? p[2] : 0.0f, 0.0f);
}
inline __m128i Rest(const std::uint32_t* p, std::int32_t m) {
    return _mm_setr_epi32(static_cast<int>(p[0]), m > 1 ? static_cast<int>(p[1]) : 0, m > 2 ? static_cast<int>(p[2]) : 0, 0);
}
// The low m lanes of v to p.
inline void Zurueck(__m128i v, std::uint32_t* p, std::int32_t m) {
    // Only m pixels are written, because the memory after them may belong to something else. Each
    // shuffle brings the wanted lane to the bottom, the only one _mm_cvtsi128_si32 reads.
    p[0] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
    if (m > 1) p[1] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(v, 1)));
    if (m > 2) p[2] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(v, 2)));
}
#endif

#if ORVANE_RASTER_AVX2
// Farbig's blocks of eight; returns where the rest starts.
__attribute__((target("avx2"))) std::int32_t Farbig8(std::uint32_t* z, const float* f, const float* r, const float* g,
                                                     const float* b, const float* a, std::int32_t i, std::int32_t n) {
    const __m256 schwelle = _mm256_set1_ps(Zeilenmischer::Unmerklich);
    for (; i + 8 <= n; i += 8) {
        __m256 F = _mm256_loadu_ps(f + i);
        // The comparison is ordered: a NaN coverage gives false and its lane is blended, just as
        // in the scalar test `w < Unmerklich`.
        __m256 lassen = _mm256_cmp_ps(F, schwelle, _CMP_LT_OQ);
        // With all eight lanes below the threshold the destination is neither read nor written;
        // the loop still advances by eight.
        if (_mm256_movemask_ps(lassen) == 0xFF) continue;
        auto* q = reinterpret_cast<__m256i*>(z + i);
        __m256i p = _mm256_loadu_si256(q);
        _mm256_storeu_si256(q, Mische8(p, _mm256_mul_ps(_mm256_loadu_ps(r + i), F), _mm256_mul_ps(_mm256_loadu_ps(g + i), F),
                                       _mm256_mul_ps(_mm256_loadu_ps(b + i), F), _mm256_mul_ps(_mm256_loadu_ps(a + i), F),
                                       lassen));
    }
    return i;
}

// Voll's blocks of eight; returns where the rest starts.
__attribute__((target("avx2"))) std::int32_t Voll8(std::uint32_t* z, const float* f, float r, float g, float b, float a,
                                                   std::int32_t i, std::int32_t n) {
    const __m256 R = _mm256_set1_ps(r), G = _mm256_set1_ps(g), B = _mm256_set1_ps(b), A = _mm256_set1_ps(a);
    const __m256 schwelle = _mm256_set1_ps(Zeilenmischer::Unmerklich);
    for (; i + 8 <= n; i += 8) {
        // Two halves: the coverage row was just written four values per store.
        __m256 F = _mm256_set_m128(_mm_loadu_ps(f + i + 4), _mm_loadu_ps(f + i));
        __m256 lassen = _mm256_cmp_ps(F, schwelle, _CMP_LT_OQ);
        // Uncovered blocks are left before the destination is loaded, which keeps long empty
        // stretches cheap.
        if (_mm256_movemask_ps(lassen) == 0xFF) continue;
        auto* q = reinterpret_cast<__m256i*>(z + i);
        __m256i p = _mm256_loadu_si256(q);
        _mm256_storeu_si256(q, Mische8(p, _mm256_mul_ps(R, F), _mm256_mul_ps(G, F), _mm256_mul_ps(B, F),
                                       _mm256_mul_ps(A, F), lassen));
    }
    return i;
}

// Gleich's blocks of eight from i on; `alt` and `neu` are the last pixel before i and its blend.
__attribute__((target("avx2"))) std::int32_t Gleich8(std::uint32_t* z, float r, float g, float b, float a, std::int32_t i,
                                                    std::int32_t n, std::uint32_t& alt, std::uint32_t& neu) {
    const __m256 R = _mm256_set1_ps(r), G = _mm256_set1_ps(g), B = _mm256_set1_ps(b), A = _mm256_set1_ps(a);
    // An empty keep mask: there is no coverage here, so every lane takes its blended value.
    const __m256 keins = _mm256_setzero_ps();
    for (; i + 8 <= n; i += 8) {
        auto* q = reinterpret_cast<__m256i*>(z + i);
        __m256i p = _mm256_loadu_si256(q);
        // The byte mask has 32 bits, so -1 means that all eight pixels equal `alt`. Their blend is
        // then `neu` by definition and needs no arithmetic.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(p, _mm256_set1_epi32(static_cast<int>(alt)))) == -1) {
            _mm256_storeu_si256(q, _mm256_set1_epi32(static_cast<int>(neu)));
            continue;
        }
        __m256i v = Mische8(p, R, G, B, A, keins);
        _mm256_storeu_si256(q, v);
        // The pair must stay matched: `neu` is the blend of `alt`. The old value therefore comes
        // from the register p, since z already holds the blended pixels. Both are references, so
        // the caller's narrower loop goes on with the same pair.
        alt = static_cast<std::uint32_t>(_mm256_extract_epi32(p, 7));
        neu = static_cast<std::uint32_t>(_mm256_extract_epi32(v, 7));
    }
    return i;
}

// Farbig's and Voll's blocks of sixteen; return where the rest starts.
__attribute__((target("avx512f"))) std::int32_t Farbig16(std::uint32_t* z, const float* f, const float* r, const float* g,
                                                         const float* b, const float* a, std::int32_t n) {
    const __m512 schwelle = _mm512_set1_ps(Zeilenmischer::Unmerklich);
    // There is no start index as in Farbig8, because this routine runs first on a row.
    std::int32_t i = 0;
    for (; i + 16 <= n; i += 16) {
        __m512 F = _mm512_loadu_ps(f + i);
        // AVX-512 comparisons give one bit per lane instead of a full-width mask, so 0xFFFF stands
        // for sixteen skipped pixels.
        __mmask16 lassen = _mm512_cmp_ps_mask(F, schwelle, _CMP_LT_OQ);
        if (lassen == 0xFFFF) continue;
        __m512i p = _mm512_loadu_si512(z + i);
        _mm512_storeu_si512(z + i, Mische16(p, _mm512_mul_ps(_mm512_loadu_ps(r + i), F), _mm512_mul_ps(_mm512_loadu_ps(g + i), F),
                                            _mm512_mul_ps(_mm512_loadu_ps(b + i), F), _mm512_mul_ps(_mm512_loadu_ps(a + i), F),
                                            lassen));
    }
    return i;
}

// Takes the same steps as Farbig16, but with one colour spread over all lanes, so only the
// coverage is loaded per block.
__attribute__((target("avx512f"))) std::int32_t Voll16(std::uint32_t* z, const float* f, float r, float g, float b, float a,
                                                       std::int32_t n) {
    const __m512 R = _mm512_set1_ps(r), G = _mm512_set1_ps(g), B = _mm512_set1_ps(b), A = _mm512_set1_ps(a);
    const __m512 schwelle = _mm512_set1_ps(Zeilenmischer::Unmerklich);
    std::int32_t i = 0;
    for (; i + 16 <= n; i += 16) {
        __m512 F = _mm512_loadu_ps(f + i);
        __mmask16 lassen = _mm512_cmp_ps_mask(F, schwelle, _CMP_LT_OQ);
        if (lassen == 0xFFFF) continue;
        __m512i p = _mm512_loadu_si512(z + i);
        _mm512_storeu_si512(z + i, Mische16(p, _mm512_mul_ps(R, F), _mm512_mul_ps(G, F), _mm512_mul_ps(B, F),
                                            _mm512_mul_ps(A, F), lassen));
    }
    return i;
}

// Ebene's blocks of sixteen; returns where the rest starts.
__attribute__((target("avx512f"))) std::int32_t Ebene16(std::uint32_t* z, const std::uint32_t* quelle, const float* werte,
                                                        float o, std::int32_t n) {
    const __m512i ff = _mm512_set1_epi32(0xFF);
    const __m512 teil = _mm512_set1_ps(Teil), O = _mm512_set1_ps(o), null = _mm512_setzero_ps();
    std::int32_t i = 0;
    for (; i + 16 <= n; i += 16) {
        __m512i p = _mm512_loadu_si512(quelle + i);
        // Without `werte` the layer opacity alone is the factor; the null test keeps the pointer
        // from being read.
        __m512 F = werte ? _mm512_mul_ps(_mm512_loadu_ps(werte + i), O) : O;
        // Skip where the pixel is 0 or the factor is not above 0 (also NaN).
        __mmask16 lassen = static_cast<__mmask16>(_mm512_cmpeq_epi32_mask(p, _mm512_setzero_si512()) |
                                                  static_cast<__mmask16>(~_mm512_cmp_ps_mask(F, null, _CMP_GT_OS)));
        if (lassen == 0xFFFF) continue;
        // Byte × teil × F has to keep this order of multiplication. Float products round after
        // each step, so regrouping could make a pixel differ from the scalar loop in Ebene.
        __m512 a = _mm512_mul_ps(_mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_srli_epi32(p, 24)), teil), F);
        __m512 r = _mm512_mul_ps(_mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_and_si512(_mm512_srli_epi32(p, 16), ff)), teil), F);
        __m512 g = _mm512_mul_ps(_mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_and_si512(_mm512_srli_epi32(p, 8), ff)), teil), F);
        __m512 b = _mm512_mul_ps(_mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_and_si512(p, ff)), teil), F);
        _mm512_storeu_si512(z + i, Mische16(_mm512_loadu_si512(z + i), r, g, b, a, lassen));
    }
    return i;
}

// Bild's blocks of eight; returns where the rest starts.
__attribute__((target("avx2"))) std::int32_t Bild8(std::uint32_t* z, const std::uint32_t* quelle, float f, std::int32_t n) {
    const __m256i ff = _mm256_set1_epi32(0xFF);
    const __m256 F = _mm256_set1_ps(f);
    std::int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(quelle + i));
        // Only a pixel that is 0 as a whole counts as empty. One with alpha 0 but colour bits set
        // is still blended, and its colour is added to the destination.
        __m256i leer = _mm256_cmpeq_epi32(s, _mm256_setzero_si256());
        if (_mm256_movemask_ps(_mm256_castsi256_ps(leer)) == 0xFF) continue;
        auto* q = reinterpret_cast<__m256i*>(z + i);
        __m256i alpha = _mm256_srli_epi32(s, 24);
        __m256i deckend = _mm256_cmpeq_epi32(alpha, ff);
        // A block of opaque pixels replaces the destination without reading it, and f plays no
        // part.
        if (_mm256_movemask_ps(_mm256_castsi256_ps(deckend)) == 0xFF) {
            _mm256_storeu_si256(q, s);
            continue;
        }
        __m256 r = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(s, 16), ff)), F);
        __m256 g = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(s, 8), ff)), F);
        __m256 b = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_and_si256(s, ff)), F);
        __m256 a = _mm256_mul_ps(_mm256_cvtepi32_ps(alpha), F);
        __m256i neu = Mische8(_mm256_loadu_si256(q), r, g, b, a, _mm256_castsi256_ps(leer));
        // In a mixed block the opaque lanes went through the blend too; here they are overwritten
        // with the source, so f does not alter them. Empty lanes already kept the old pixel
        // through the `leer` mask.
        _mm256_storeu_si256(q, _mm256_blendv_epi8(neu, s, deckend));
    }
    return i;
}

std::int32_t Bahnenzahl() {
    // Bahnen is set during static initialisation, possibly before the runtime has gathered the
    // processor's features, so they are gathered explicitly before the first query.
    __builtin_cpu_init();
    // The sixteen-lane routines shuffle bytes (AVX-512BW) beside the AVX-512F arithmetic.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return 16;
    return __builtin_cpu_supports("avx2") ? 8 : 4;
}
#else
std::int32_t Bahnenzahl() { return 4; }
#endif

}  // namespace

// Holds the widest block allowed, not the only one: a row at 16 still ends in narrower steps.
// Raising it above what the processor supports would run illegal instructions. Below 8 the wide
// routines are off, but the SSE2 blocks run regardless of its value.
std::int32_t Zeilenmischer::Bahnen = Bahnenzahl();

void Zeilenmischer::Fuelle(std::uint32_t* z, std::uint32_t wert, std::int32_t n) {
    // A negative n would turn into a huge count in the cast to size_t below.
    if (n <= 0) return;
    // The C library's wide fill picks the widest stores the processor has at run time.
    if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
        // The bits are copied rather than converted, because wchar_t may be signed and `wert`
        // often has its top bit set, as in an opaque pixel.
        wchar_t w;
        std::memcpy(&w, &wert, sizeof w);
        std::wmemset(reinterpret_cast<wchar_t*>(z), w, static_cast<std::size_t>(n));
    } else {
        // Taken where wchar_t is narrower than a pixel, as on Windows with its 16 bits.
        std::fill_n(z, n, wert);
    }
}

// `schritt` counts pixels, not bytes, and pixels between the rows stay untouched: n = 3, schritt =
// 100, hoehe = 2 writes z[0] to z[2] and z[100] to z[102]. A height of 0 or less writes nothing.
void Zeilenmischer::Fuelle(std::uint32_t* z, std::ptrdiff_t schritt, std::uint32_t wert, std::int32_t n,
                           std::int32_t hoehe) {
    if (n <= 0) return;
    // A few pixels a row (a caret, a narrow region) cost less as plain stores than as calls.
    if (n <= 16) {
        for (std::int32_t j = 0; j < hoehe; ++j, z += schritt)
            for (std::int32_t i = 0; i < n; ++i) z[i] = wert;
        return;
    }
    for (std::int32_t j = 0; j < hoehe; ++j, z += schritt) Fuelle(z, wert, n);
}

void Zeilenmischer::Voll(std::uint32_t* z, const float* f, float r, float g, float b, float a, std::int32_t n) {
    // The index runs through all stages. For n = 29 at sixteen lanes, Voll16 takes pixels 0 to 15,
    // Voll8 16 to 23, the SSE2 loop 24 to 27 and the register block pixel 28.
    std::int32_t i = 0;
#if ORVANE_RASTER_AVX2
    // The wide routines are called only when a block fits: a stroke blends mostly a few pixels at a time.
    if (Bahnen >= 16 && n >= 16) i = Voll16(z, f, r, g, b, a, n);
    if (Bahnen >= 8 && n - i >= 8) i = Voll8(z, f, r, g, b, a, i, n);
#endif
#if defined(__SSE2__)
    const __m128 R = _mm_set1_ps(r), G = _mm_set1_ps(g), B = _mm_set1_ps(b), A = _mm_set1_ps(a);
    const __m128 schwelle = _mm_set1_ps(Unmerklich);
    // Returns false without setting `aus` when all four lanes are below the threshold, so callers
    // may store the result only after true.
    auto block = [&](__m128i p, __m128 F, __m128i& aus) {
        __m128 lassen = _mm_cmplt_ps(F, schwelle);
        if (_mm_movemask_ps(lassen) == 0xF) return false;
        aus = Mische4(p, _mm_mul_ps(R, F), _mm_mul_ps(G, F), _mm_mul_ps(B, F), _mm_mul_ps(A, F), lassen);
        return true;
    };
    for (; i + 4 <= n; i += 4) {
        auto* q = reinterpret_cast<__m128i*>(z + i);
        __m128i neu;
        if (block(_mm_loadu_si128(q), _mm_loadu_ps(f + i), neu)) _mm_storeu_si128(q, neu);
    }
    // The last one to three pixels as one block built in registers (a vector load of values
    // just copied would wait for the copies); the padding lanes have coverage 0.
    if (i < n) {
        __m128i neu;
        if (block(Rest(z + i, n - i), Rest(f + i, n - i), neu)) Zurueck(neu, z + i, n - i);
        // Marks the row as finished; otherwise the scalar loop would blend the last pixels a
        // second time.
        i = n;
    }
#endif
    // Does the work only in builds without SSE2; with it, i has already reached n.
    for (; i < n; ++i) {
        float w = f[i];
        if (w < Unmerklich) continue;
        MischePixel(z[i], r * w, g * w, b * w, a * w);
    }
}

void Zeilenmischer::Voll(std::uint32_t* z, std::ptrdiff_t abstand, std::int32_t zeilen, const float* f, float r,
                         float g, float b, float a, std::int32_t n) {
#if defined(__SSE2__)
    // Narrow pieces stay out of the general path, which would repeat the coverage test and the
    // colour scaling in every row.
    if (n > 0 && n <= 8) {
        // A piece of up to two blocks (the edge of a shape): the coverage is the same in every
        // row, so each block's factors and scaled colour are made once.
        const __m128 schwelle = _mm_set1_ps(Unmerklich);
        __m128 lassen[2], fr[2], fg[2], fb[2], fa[2];
        std::int32_t breite[2] = {0, 0};
        // Starts as false so that a second block that does not exist (n ≤ 4) is passed over like
        // one without coverage; its other arrays are never filled and must not be read.
        bool mischen[2] = {false, false};
        for (std::int32_t k = 0; k < 2 && 4 * k < n; ++k) {
            // For n = 6 the first block has m = 4 and the second m = 2, the latter padded with
            // coverage 0.
            std::int32_t m = std::min(4, n - 4 * k);
            __m128 F = m == 4 ? _mm_loadu_ps(f + 4 * k) : Rest(f + 4 * k, m);
            lassen[k] = _mm_cmplt_ps(F, schwelle);
            mischen[k] = _mm_movemask_ps(lassen[k]) != 0xF;
            breite[k] = m;
            fr[k] = _mm_mul_ps(_mm_set1_ps(r), F);
            fg[k] = _mm_mul_ps(_mm_set1_ps(g), F);
            fb[k] = _mm_mul_ps(_mm_set1_ps(b), F);
            fa[k] = _mm_mul_ps(_mm_set1_ps(a), F);
        }
        for (std::int32_t y = 0; y < zeilen; ++y, z += abstand)
            for (std::int32_t k = 0; k < 2; ++k) {
                if (!mischen[k]) continue;
                std::uint32_t* q = z + 4 * k;
                if (breite[k] == 4) {
                    auto* v = reinterpret_cast<__m128i*>(q);
                    // The destination is loaded anew in each row because the background may
                    // differ; only the colour side is shared.
                    _mm_storeu_si128(v, Mische4(_mm_loadu_si128(v), fr[k], fg[k], fb[k], fa[k], lassen[k]));
                } else {
                    Zurueck(Mische4(Rest(q, breite[k]), fr[k], fg[k], fb[k], fa[k], lassen[k]), q, breite[k]);
                }
            }
        return;
    }
#endif
    // Wider pieces, and all pieces in builds without SSE2, go row by row through the single-row
    // Voll.
    for (std::int32_t y = 0; y < zeilen; ++y, z += abstand) Voll(z, f, r, g, b, a, n);
}

void Zeilenmischer::Gleich(std::uint32_t* z, float r, float g, float b, float a, std::int32_t n) {
    if (n <= 0) return;
    // Reads z[0], which is why an empty row has to return first.
    std::uint32_t alt = z[0], neu = alt;
    // Blends a copy, not z[0] itself. The loops below still visit pixel 0 and would otherwise
    // blend it twice.
    MischePixel(neu, r, g, b, a);
    std::int32_t i = 0;
#if ORVANE_RASTER_AVX2
    if (Bahnen >= 8 && n >= 8) i = Gleich8(z, r, g, b, a, i, n, alt, neu);
#endif
#if defined(__SSE2__)
    const __m128 R = _mm_set1_ps(r), G = _mm_set1_ps(g), B = _mm_set1_ps(b), A = _mm_set1_ps(a);
    const __m128 keins = _mm_setzero_ps();
    for (; i + 4 <= n; i += 4) {
        auto* q = reinterpret_cast<__m128i*>(z + i);
        __m128i p = _mm_loadu_si128(q);
        // Compares with the last pixel before this block, so a plain background is filled from the
        // first block on. A block with even one differing pixel is blended as a whole.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(p, _mm_set1_epi32(static_cast<int>(alt)))) == 0xFFFF) {
            _mm_storeu_si128(q, _mm_set1_epi32(static_cast<int>(neu)));
            continue;
        }
        __m128i v = Mische4(p, R, G, B, A, keins);
        _mm_storeu_si128(q, v);
        // Lane 3 is the last pixel of the block: its old value comes from p and its blend from v,
        // which keeps the pair matched for the next block.
        alt = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(p, 3)));
        neu = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(v, 3)));
    }
#endif
    for (; i < n; ++i) {
        if (z[i] != alt) {
            // The old value must be remembered before MischePixel overwrites it.
            alt = z[i];
            MischePixel(z[i], r, g, b, a);
            neu = z[i];
        } else {
            z[i] = neu;
        }
    }
}

void Zeilenmischer::GleichEinfach(std::uint32_t* z, float r, float g, float b, float a, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) MischePixel(z[i], r, g, b, a);
}

// There is no four-lane stage here: Bild8 leaves at most seven pixels to BildEinfach, which takes
// the whole row when n < 8 or Bahnen is below 8.
void Zeilenmischer::Bild(std::uint32_t* z, const std::uint32_t* quelle, float f, std::int32_t n) {
    std::int32_t i = 0;
#if ORVANE_RASTER_AVX2
    if (Bahnen >= 8 && n >= 8) i = Bild8(z, quelle, f, n);
#endif
    BildEinfach(z + i, quelle + i, f, n - i);
}

void Zeilenmischer::BildEinfach(std::uint32_t* z, const std::uint32_t* quelle, float f, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) {
        const std::uint32_t s = quelle[i];
        if ((s >> 24) == 255) {
            z[i] = s;
        } else if (s != 0) {
            // The blend expects channels from 0 to 1, so f must also carry the scale from bytes:
            // with f = 1/255 a byte of 51 goes in as 0.2.
            MischePixel(z[i], static_cast<float>((s >> 16) & 0xFF) * f, static_cast<float>((s >> 8) & 0xFF) * f,
                        static_cast<float>(s & 0xFF) * f, static_cast<float>(s >> 24) * f);
        }
    }
}

void Zeilenmischer::Farbig(std::uint32_t* z, const float* f, const float* r, const float* g, const float* b,
                           const float* a, std::int32_t n) {
    std::int32_t i = 0;
#if ORVANE_RASTER_AVX2
    if (Bahnen >= 16 && n >= 16) i = Farbig16(z, f, r, g, b, a, n);
    // Tests what Farbig16 left over, not n: after 16 of 20 pixels only four remain, and they go to
    // the SSE2 loop.
    if (Bahnen >= 8 && n - i >= 8) i = Farbig8(z, f, r, g, b, a, i, n);
#endif
#if defined(__SSE2__)
    const __m128 schwelle = _mm_set1_ps(Unmerklich);
    auto block = [&](__m128i p, __m128 F, __m128 rr, __m128 gg, __m128 bb, __m128 aa, __m128i& aus) {
        __m128 lassen = _mm_cmplt_ps(F, schwelle);
        if (_mm_movemask_ps(lassen) == 0xF) return false;
        aus = Mische4(p, _mm_mul_ps(rr, F), _mm_mul_ps(gg, F), _mm_mul_ps(bb, F), _mm_mul_ps(aa, F), lassen);
        return true;
    };
    for (; i + 4 <= n; i += 4) {
        auto* q = reinterpret_cast<__m128i*>(z + i);
        __m128i neu;
        // The four colour rows are loaded before the coverage is tested, so they must hold n
        // readable values even where the coverage is 0.
        if (block(_mm_loadu_si128(q), _mm_loadu_ps(f + i), _mm_loadu_ps(r + i), _mm_loadu_ps(g + i), _mm_loadu_ps(b + i),
                  _mm_loadu_ps(a + i), neu))
            _mm_storeu_si128(q, neu);
    }
    if (i < n) {
        std::int32_t m = n - i;
        __m128i neu;
        if (block(Rest(z + i, m), Rest(f + i, m), Rest(r + i, m), Rest(g + i, m), Rest(b + i, m), Rest(a + i, m), neu))
            Zurueck(neu, z + i, m);
        i = n;
    }
#endif
    for (; i < n; ++i) {
        float w = f[i];
        if (w < Unmerklich) continue;
        MischePixel(z[i], r[i] * w, g[i] * w, b[i] * w, a[i] * w);
    }
}

// After the sixteen-lane blocks this goes straight to four lanes, so Bahnen = 8 and Bahnen = 4
// take the same path. The last one to three pixels are blended singly.
void Zeilenmischer::Ebene(std::uint32_t* z, const std::uint32_t* quelle, const float* werte, float o,
                          std::int32_t n) {
    std::int32_t i = 0;
#if ORVANE_RASTER_AVX2
    if (Bahnen >= 16 && n >= 16) i = Ebene16(z, quelle, werte, o, n);
#endif
#if defined(__SSE2__)
    const __m128i ff = _mm_set1_epi32(0xFF);
    const __m128 teil = _mm_set1_ps(Teil), O = _mm_set1_ps(o), null = _mm_setzero_ps();
    for (; i + 4 <= n; i += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(quelle + i));
        __m128 F = werte ? _mm_mul_ps(_mm_loadu_ps(werte + i), O) : O;
        // Skip where the pixel is 0 or the factor is not above 0 (also NaN).
        __m128 lassen = _mm_or_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(p, _mm_setzero_si128())),
                                  _mm_andnot_ps(_mm_cmpgt_ps(F, null), _mm_castsi128_ps(_mm_set1_epi32(-1))));
        if (_mm_movemask_ps(lassen) == 0xF) continue;
        __m128 a = _mm_mul_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(p, 24)), teil), F);
        __m128 r = _mm_mul_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 16), ff)), teil), F);
        __m128 g = _mm_mul_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 8), ff)), teil), F);
        __m128 b = _mm_mul_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(p, ff)), teil), F);
        auto* q = reinterpret_cast<__m128i*>(z + i);
        _mm_storeu_si128(q, Mische4(_mm_loadu_si128(q), r, g, b, a, lassen));
    }
#endif
    for (; i < n; ++i) {
        std::uint32_t p = quelle[i];
        if (p == 0) continue;
        // A coverage of 0.5 with o = 0.5 gives 0.25, so an opaque layer pixel leaves three
        // quarters of the old one.
        float f = werte ? werte[i] * o : o;
        // Written as a negation so that NaN is skipped too. Unmerklich does not apply here: a
        // factor of 0.001 is still blended.
        if (!(f > 0.0f)) continue;
        MischePixel(z[i], static_cast<float>((p >> 16) & 0xFF) * Teil * f, static_cast<float>((p >> 8) & 0xFF) * Teil * f,
                    static_cast<float>(p & 0xFF) * Teil * f, static_cast<float>(p >> 24) * Teil * f);
    }
}

void Zeilenmischer::Maskiere(float* f, const std::uint8_t* maske, std::int32_t n) {
    // A mask byte of 255 multiplies by exactly 1, so full coverage stays equal to 1.0f and
    // EndeVoll still recognises it; 0 brings any finite coverage to 0.
    for (std::int32_t i = 0; i < n; ++i) f[i] = f[i] * (static_cast<float>(maske[i]) * Teil);
}

std::int32_t Zeilenmischer::EndeVoll(const float* f, std::int32_t i, std::int32_t n) {
#if defined(__SSE2__)
    // The blocks only find the group of four in which the run ends; the scalar loop then finds the
    // exact index and also covers the tail. For 1, 1, 1, 1, 1, 0.5 the block loop stops at 4 and
    // the result is 5.
    const __m128 eins = _mm_set1_ps(1.0f);
    for (; i + 4 <= n; i += 4)
        if (_mm_movemask_ps(_mm_cmpneq_ps(_mm_loadu_ps(f + i), eins)) != 0) break;
#endif
    while (i < n && f[i] == 1.0f) ++i;
    return i;
}

std::int32_t Zeilenmischer::EndeLeer(const float* f, std::int32_t i, std::int32_t n) {
#if defined(__SSE2__)
    // NaN is not less than the threshold, so it ends an empty run, in the blocks as in the scalar
    // loop.
    const __m128 schwelle = _mm_set1_ps(Unmerklich);
    for (; i + 4 <= n; i += 4)
        if (_mm_movemask_ps(_mm_cmplt_ps(_mm_loadu_ps(f + i), schwelle)) != 0xF) break;
#endif
    while (i < n && f[i] < Unmerklich) ++i;
    return i;
}

std::int32_t Zeilenmischer::EndeTeilweise(const float* f, std::int32_t i, std::int32_t n) {
#if defined(__SSE2__)
    // Both comparisons are false for NaN, which therefore counts as partial. Every value is thus
    // exactly one of full, empty or partial, and a caller that picks the Ende routine matching
    // f[i] moves forward by at least one pixel.
    const __m128 eins = _mm_set1_ps(1.0f), schwelle = _mm_set1_ps(Unmerklich);
    for (; i + 4 <= n; i += 4) {
        __m128 F = _mm_loadu_ps(f + i);
        if (_mm_movemask_ps(_mm_or_ps(_mm_cmpeq_ps(F, eins), _mm_cmplt_ps(F, schwelle))) != 0) break;
    }
#endif
    while (i < n && f[i] != 1.0f && !(f[i] < Unmerklich)) ++i;
    return i;
}

}  // namespace orvane::ui
