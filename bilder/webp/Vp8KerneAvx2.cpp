// The AVX2 forms of the lossy WebP kernels. The transform keeps the plain form's 32-bit lanes,
// with the 4 × 4 transposes inside each 128-bit half, so two side-by-side blocks share every
// instruction. The colour conversion runs in unsigned 16-bit lanes: each product shifted by 8 is
// the high half of the sample shifted up by 8 times the constant, and the sums stay below 2^16;
// the subtractions saturate at 0, which is where the plain form's clamp would put them anyway.

#include "bilder/webp/Vp8Kerne.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORVANE_VP8_AVX2 1
#include <immintrin.h>

#include "bilder/Transponiere4x4.h"
#else
#define ORVANE_VP8_AVX2 0
#endif

namespace orvane::bilder::webp {

#if ORVANE_VP8_AVX2

namespace {

#define ORVANE_AVX2 __attribute__((target("avx2"), always_inline)) inline

ORVANE_AVX2 __m256i Mal(__m256i a, int k) {
    return _mm256_srai_epi32(_mm256_mullo_epi32(a, _mm256_set1_epi32(k)), 16);
}
ORVANE_AVX2 __m256i Mul1(__m256i a) { return _mm256_add_epi32(Mal(a, 20091), a); }
ORVANE_AVX2 __m256i Mul2(__m256i a) { return Mal(a, 35468); }

// x[k] holds row k of the input (lane i: column i); gives the residual rows, columns in lanes.
ORVANE_AVX2 void Kern(__m256i* x) {
    {
        const __m256i a = _mm256_add_epi32(x[0], x[2]), b = _mm256_sub_epi32(x[0], x[2]);
        const __m256i c = _mm256_sub_epi32(Mul2(x[1]), Mul1(x[3]));
        const __m256i d = _mm256_add_epi32(Mul1(x[1]), Mul2(x[3]));
        x[0] = _mm256_add_epi32(a, d);
        x[1] = _mm256_add_epi32(b, c);
        x[2] = _mm256_sub_epi32(b, c);
        x[3] = _mm256_sub_epi32(a, d);
    }
    // Now x[k] lane i is tmp[k][i]; the second pass takes row r of tmp, so lane r after this.
    Transponiere4x4(x);
    const __m256i dc = _mm256_add_epi32(x[0], _mm256_set1_epi32(4));
    const __m256i a = _mm256_add_epi32(dc, x[2]), b = _mm256_sub_epi32(dc, x[2]);
    const __m256i c = _mm256_sub_epi32(Mul2(x[1]), Mul1(x[3]));
    const __m256i d = _mm256_add_epi32(Mul1(x[1]), Mul2(x[3]));
    x[0] = _mm256_srai_epi32(_mm256_add_epi32(a, d), 3);
    x[1] = _mm256_srai_epi32(_mm256_add_epi32(b, c), 3);
    x[2] = _mm256_srai_epi32(_mm256_sub_epi32(b, c), 3);
    x[3] = _mm256_srai_epi32(_mm256_sub_epi32(a, d), 3);
    // x[k] lane r is output column k of row r; back to rows.
    Transponiere4x4(x);
}

ORVANE_AVX2 __m128i Zeile(const std::int16_t* p) {
    return _mm_cvtepi16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

// A residual row of 32-bit lanes added to four prediction bytes, clamped to 0..255.
ORVANE_AVX2 __m128i Addiere(__m128i lo, __m128i hi, __m128i vorhersage) {
    const __m128i p = _mm_cvtepu8_epi16(vorhersage);
    return _mm_packus_epi16(_mm_adds_epi16(_mm_packs_epi32(lo, hi), p), p);
}

// Samples in the high byte of 16-bit lanes: mulhi by k then gives (sample * k) >> 8.
ORVANE_AVX2 __m256i Hoch(__m128i bytes) { return _mm256_slli_epi16(_mm256_cvtepu8_epi16(bytes), 8); }
ORVANE_AVX2 __m256i Mal16(__m256i a, int k) { return _mm256_mulhi_epu16(a, _mm256_set1_epi16(static_cast<short>(k))); }
ORVANE_AVX2 __m128i Bytes(__m256i w) {
    const __m256i s = _mm256_srli_epi16(w, 6);
    return _mm_packus_epi16(_mm256_castsi256_si128(s), _mm256_extracti128_si256(s, 1));
}

#undef ORVANE_AVX2

}  // namespace

__attribute__((target("avx2"))) void Vp8Kerne::TransformZweiAvx2(const std::int16_t* in, std::uint8_t* dst,
                                                                  std::size_t stride) {
    __m256i x[4];
    for (int k = 0; k < 4; ++k) x[k] = _mm256_set_m128i(Zeile(in + 16 + 4 * k), Zeile(in + 4 * k));
    Kern(x);
    for (std::size_t r = 0; r < 4; ++r) {
        std::uint8_t* z = dst + r * stride;
        const __m128i p = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(z));
        const __m128i aus = Addiere(_mm256_castsi256_si128(x[r]), _mm256_extracti128_si256(x[r], 1), p);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(z), aus);
    }
}

__attribute__((target("avx2"))) void Vp8Kerne::TransformAvx2(const std::int16_t* in, std::uint8_t* dst,
                                                              std::size_t stride) {
    __m256i x[4];
    for (int k = 0; k < 4; ++k) x[k] = _mm256_castsi128_si256(Zeile(in + 4 * k));
    Kern(x);
    for (std::size_t r = 0; r < 4; ++r) {
        std::uint8_t* z = dst + r * stride;
        std::int32_t vorher;
        std::memcpy(&vorher, z, 4);
        const __m128i aus = Addiere(_mm256_castsi256_si128(x[r]), _mm_setzero_si128(), _mm_cvtsi32_si128(vorher));
        const std::int32_t nachher = _mm_cvtsi128_si32(aus);
        std::memcpy(z, &nachher, 4);
    }
}

__attribute__((target("avx2"))) std::size_t Vp8Kerne::RgbaZeileAvx2(const std::uint8_t* y, const std::uint8_t* u,
                                                                     const std::uint8_t* v, std::size_t breite,
                                                                     std::uint8_t* rgba) {
    std::size_t x = 0;
    for (; x + 16 <= breite; x += 16) {
        const __m128i uu = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(u + x / 2));
        const __m128i vv = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + x / 2));
        const __m256i luma = Mal16(Hoch(_mm_loadu_si128(reinterpret_cast<const __m128i*>(y + x))), 19077);
        const __m256i us = Hoch(_mm_unpacklo_epi8(uu, uu));
        const __m256i vs = Hoch(_mm_unpacklo_epi8(vv, vv));
        const __m256i r = _mm256_subs_epu16(_mm256_add_epi16(luma, Mal16(vs, 26149)), _mm256_set1_epi16(14234));
        const __m256i g = _mm256_subs_epu16(
            _mm256_subs_epu16(_mm256_add_epi16(luma, _mm256_set1_epi16(8708)), Mal16(us, 6419)), Mal16(vs, 13320));
        const __m256i b = _mm256_subs_epu16(_mm256_add_epi16(luma, Mal16(us, 33050)), _mm256_set1_epi16(17685));
        const __m128i r8 = Bytes(r), g8 = Bytes(g), b8 = Bytes(b);
        const __m128i rg0 = _mm_unpacklo_epi8(r8, g8), rg1 = _mm_unpackhi_epi8(r8, g8);
        const __m128i ba0 = _mm_unpacklo_epi8(b8, _mm_set1_epi8(-1)), ba1 = _mm_unpackhi_epi8(b8, _mm_set1_epi8(-1));
        __m128i* aus = reinterpret_cast<__m128i*>(rgba + 4 * x);
        _mm_storeu_si128(aus, _mm_unpacklo_epi16(rg0, ba0));
        _mm_storeu_si128(aus + 1, _mm_unpackhi_epi16(rg0, ba0));
        _mm_storeu_si128(aus + 2, _mm_unpacklo_epi16(rg1, ba1));
        _mm_storeu_si128(aus + 3, _mm_unpackhi_epi16(rg1, ba1));
    }
    return x;
}

namespace {

// Eight columns of eight rows, r[i] the eight bytes of row i in its low half: q[k] gets columns
// 2k and 2k + 1, rows 0..7 each, as its two halves.
void Transponiere8(const __m128i* r, __m128i* q) {
    const __m128i a0 = _mm_unpacklo_epi8(r[0], r[1]), a1 = _mm_unpacklo_epi8(r[2], r[3]);
    const __m128i a2 = _mm_unpacklo_epi8(r[4], r[5]), a3 = _mm_unpacklo_epi8(r[6], r[7]);
    const __m128i b0 = _mm_unpacklo_epi16(a0, a1), b1 = _mm_unpackhi_epi16(a0, a1);
    const __m128i b2 = _mm_unpacklo_epi16(a2, a3), b3 = _mm_unpackhi_epi16(a2, a3);
    q[0] = _mm_unpacklo_epi32(b0, b2);
    q[1] = _mm_unpackhi_epi32(b0, b2);
    q[2] = _mm_unpacklo_epi32(b1, b3);
    q[3] = _mm_unpackhi_epi32(b1, b3);
}

// The inverse: q[k] holds columns 2k and 2k + 1 of eight rows; r[i] gets row i in its low half.
void Zurueck8(const __m128i* q, __m128i* r) {
    // Columns 2k and 2k + 1 interleaved per row: words are (column 2k, column 2k + 1) of row i.
    __m128i w[4];
    for (int k = 0; k < 4; ++k) w[k] = _mm_unpacklo_epi8(q[k], _mm_srli_si128(q[k], 8));
    const __m128i d0 = _mm_unpacklo_epi16(w[0], w[1]), d1 = _mm_unpackhi_epi16(w[0], w[1]);
    const __m128i d2 = _mm_unpacklo_epi16(w[2], w[3]), d3 = _mm_unpackhi_epi16(w[2], w[3]);
    const __m128i e0 = _mm_unpacklo_epi32(d0, d2), e1 = _mm_unpackhi_epi32(d0, d2);
    const __m128i e2 = _mm_unpacklo_epi32(d1, d3), e3 = _mm_unpackhi_epi32(d1, d3);
    const __m128i zeilen[4] = {e0, e1, e2, e3};
    for (int k = 0; k < 4; ++k) {
        r[2 * k] = zeilen[k];
        r[2 * k + 1] = _mm_srli_si128(zeilen[k], 8);
    }
}

}  // namespace

void Vp8Kerne::SpaltenLaden(const std::uint8_t* p, std::size_t stride, int zeilen, std::int16_t* t) {
    const __m128i null = _mm_setzero_si128();
    const auto n = static_cast<std::size_t>(zeilen);
    for (std::size_t h = 0; h < n; h += 8) {
        __m128i r[8], q[4];
        for (std::size_t i = 0; i < 8; ++i)
            r[i] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + (h + i) * stride));
        Transponiere8(r, q);
        for (std::size_t k = 0; k < 4; ++k) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(t + 2 * k * n + h), _mm_unpacklo_epi8(q[k], null));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(t + (2 * k + 1) * n + h), _mm_unpackhi_epi8(q[k], null));
        }
    }
}

void Vp8Kerne::SpaltenSpeichern(std::uint8_t* p, std::size_t stride, int zeilen, const std::int16_t* t) {
    const auto n = static_cast<std::size_t>(zeilen);
    for (std::size_t h = 0; h < n; h += 8) {
        __m128i q[4], r[8];
        for (std::size_t k = 0; k < 4; ++k)
            q[k] = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 2 * k * n + h)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + (2 * k + 1) * n + h)));
        Zurueck8(q, r);
        for (std::size_t i = 0; i < 8; ++i) _mm_storel_epi64(reinterpret_cast<__m128i*>(p + (h + i) * stride), r[i]);
    }
}

#else

void Vp8Kerne::SpaltenLaden(const std::uint8_t* p, std::size_t stride, int zeilen, std::int16_t* t) {
    SpaltenLadenSkalar(p, stride, zeilen, t);
}
void Vp8Kerne::SpaltenSpeichern(std::uint8_t* p, std::size_t stride, int zeilen, const std::int16_t* t) {
    SpaltenSpeichernSkalar(p, stride, zeilen, t);
}
void Vp8Kerne::TransformZweiAvx2(const std::int16_t* in, std::uint8_t* dst, std::size_t stride) {
    TransformSkalar(in, dst, stride);
    TransformSkalar(in + 16, dst + 4, stride);
}
void Vp8Kerne::TransformAvx2(const std::int16_t* in, std::uint8_t* dst, std::size_t stride) {
    TransformSkalar(in, dst, stride);
}
std::size_t Vp8Kerne::RgbaZeileAvx2(const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, std::size_t,
                                    std::uint8_t*) {
    return 0;
}

#endif

}  // namespace orvane::bilder::webp
