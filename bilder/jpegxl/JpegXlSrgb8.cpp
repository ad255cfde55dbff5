#include "bilder/jpegxl/JpegXlSrgb8.h"

#include <bit>
#include <cmath>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ORVANE_JXL_SRGB8_AVX2 1
#endif

#include "bilder/jpegxl/JpegXlFarbe.h"

namespace orvane::bilder {

namespace {

#if defined(ORVANE_JXL_SRGB8_AVX2)
// m^(5/12) for m in [1, 2) as a polynomial in t = 2m − 3, coefficient i of t^i.
constexpr float Polynom[7] = {1.1840535402297974f,     0.16445311903953552f,   -0.01598871871829033f,  0.00280300946906209f,
                              -0.0006028343923389912f, 0.00016360750305466354f, -4.205508957966231e-05f};
// 255 · 1.055 · 2^(5e/12) for the exponents e = −9 .. −1 of the power segment (0.0031308, 1).
constexpr float Skala[9] = {19.995403289794922f, 26.69066047668457f,  35.62775802612305f,  47.557350158691406f, 63.4814453125f,
                            84.73756408691406f,  113.11107635498047f, 150.9851837158203f, 201.54103088378906f};

__attribute__((target("avx2"))) inline __m256 Linear(__m256 a, float b, __m256 t) {
    return _mm256_add_ps(a, _mm256_mul_ps(_mm256_set1_ps(b), t));
}

// Eight samples without a branch, so that the three channels of a pixel group run side by side;
// aus collects the lanes out of range, unsicher those the estimate cannot decide.
__attribute__((target("avx2"))) inline __m256 Acht(__m256 x, __m256& aus, __m256& unsicher) {
    const __m256i bits = _mm256_castps_si256(x);
    // The largest magnitude's bits: above those of 1e12 for a value beyond, an infinity or NaN.
    aus = _mm256_castsi256_ps(_mm256_max_epu32(_mm256_castps_si256(aus), _mm256_and_si256(bits, _mm256_set1_epi32(0x7fffffff))));
    // The toe: 255 · 12.92 · x + 0.5.
    const __m256 fuss = _mm256_add_ps(_mm256_mul_ps(x, _mm256_set1_ps(255 * 12.92f)), _mm256_set1_ps(0.5f));
    // The power segment: exponent and mantissa of x, the polynomial in Estrin's order. Lanes
    // outside the segment read any of the nine factors; the selects below replace their estimate.
    const __m256i e = _mm256_sub_epi32(_mm256_srli_epi32(bits, 23), _mm256_set1_epi32(127 - 9));
    const __m256 m = _mm256_castsi256_ps(_mm256_or_si256(_mm256_and_si256(bits, _mm256_set1_epi32(0x007fffff)), _mm256_set1_epi32(0x3f800000)));
    const __m256 t = _mm256_sub_ps(_mm256_add_ps(m, m), _mm256_set1_ps(3.0f));
    const __m256 t2 = _mm256_mul_ps(t, t), t4 = _mm256_mul_ps(t2, t2);
    const __m256 p01 = Linear(_mm256_set1_ps(Polynom[0]), Polynom[1], t), p23 = Linear(_mm256_set1_ps(Polynom[2]), Polynom[3], t);
    const __m256 p45 = Linear(_mm256_set1_ps(Polynom[4]), Polynom[5], t);
    const __m256 p = _mm256_add_ps(_mm256_add_ps(p01, _mm256_mul_ps(t2, p23)),
                                   _mm256_mul_ps(t4, _mm256_add_ps(p45, _mm256_mul_ps(t2, _mm256_set1_ps(Polynom[6])))));
    __m256 k = _mm256_permutevar8x32_ps(_mm256_loadu_ps(Skala), e);
    k = _mm256_blendv_ps(k, _mm256_set1_ps(Skala[8]), _mm256_castsi256_ps(_mm256_cmpeq_epi32(e, _mm256_set1_epi32(8))));
    const __m256 potenz = _mm256_add_ps(_mm256_mul_ps(k, p), _mm256_set1_ps(0.5f - 255 * 0.055f));
    const __m256 s = _mm256_blendv_ps(potenz, fuss, _mm256_cmp_ps(x, _mm256_set1_ps(0.0031308f), _CMP_LE_OQ));
    const __m256 voll = _mm256_cmp_ps(x, _mm256_set1_ps(1.0f), _CMP_GE_OQ);
    const __m256 stufe = _mm256_blendv_ps(_mm256_min_ps(_mm256_max_ps(_mm256_floor_ps(s), _mm256_setzero_ps()), _mm256_set1_ps(255.0f)),
                                          _mm256_set1_ps(255.0f), voll);
    const __m256 u = _mm256_set1_ps(JpegXlSrgb8::Unschaerfe);
    const __m256 nah = _mm256_cmp_ps(_mm256_and_ps(_mm256_sub_ps(s, _mm256_round_ps(s, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC)),
                                                   _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff))),
                                     u, _CMP_LT_OQ);
    // Also estimates far outside 0..255 near a whole number count as undecided, a rare case not
    // worth a test of its own.
    unsicher = _mm256_or_ps(unsicher, _mm256_andnot_ps(voll, nah));
    return stufe;
}

// Whether the largest magnitude's bits that Acht collected lie beyond 1e12.
__attribute__((target("avx2"))) inline bool Ausserhalb(__m256 aus) {
    const __m256i b = _mm256_castps_si256(aus);
    const __m256i grenze = _mm256_set1_epi32(std::bit_cast<std::int32_t>(1e12f));
    return !_mm256_testz_si256(_mm256_cmpgt_epi32(b, grenze), _mm256_cmpgt_epi32(b, grenze));
}

// The plain form of eight values, as integers.
__attribute__((target("avx2"))) inline __m256i SchlichtAcht(__m256 x) {
    alignas(32) float v[8];
    alignas(32) std::int32_t z[8];
    _mm256_store_ps(v, x);
    JpegXlSrgb8::Schlicht(v, 8, z);
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(z));
}

__attribute__((target("avx2"))) bool SchnellAvx2(const float* v, std::size_t n, std::int32_t* z) {
    __m256 aus = _mm256_setzero_ps();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256 unsicher = _mm256_setzero_ps();
        const __m256 x = _mm256_loadu_ps(v + i);
        const __m256 s = Acht(x, aus, unsicher);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(z + i), _mm256_testz_ps(unsicher, unsicher) ? _mm256_cvttps_epi32(s) : SchlichtAcht(x));
    }
    for (; i < n; ++i) {
        if (!(std::fabs(v[i]) <= 1e12f)) return false;
        JpegXlSrgb8::Schlicht(v + i, 1, z + i);
    }
    return !Ausserhalb(aus);
}

template <int GMaske, int BMaske>
__attribute__((target("avx2"))) inline __m256i Verschraenke(__m256i R, __m256i G, __m256i B, __m256i i) {
    const __m256i rg = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(R, i), _mm256_permutevar8x32_epi32(G, i), GMaske);
    return _mm256_blend_epi32(rg, _mm256_permutevar8x32_epi32(B, i), BMaske);
}

// One row of the opsin matrix times (l, m, s), then the scale.
__attribute__((target("avx2"))) inline __m256 Zeile(float a, float b, float c, __m256 l, __m256 m, __m256 s, __m256 skala) {
    return _mm256_mul_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(a), l), _mm256_mul_ps(_mm256_set1_ps(b), m)), _mm256_mul_ps(_mm256_set1_ps(c), s)),
        skala);
}

// XybNachLinear's operations in the same order, without contraction, then Acht and the
// interleaving: output vector o holds samples 8o .. 8o + 7, sample s being channel s % 3 of pixel s / 3.
__attribute__((target("avx2"))) bool AusXybAvx2(const float* __restrict X, const float* __restrict Y, const float* __restrict B,
                                                std::size_t n, const JpegXlImageInfo& info, std::int32_t* __restrict z) {
    const JpegXlFarbe::Opsin o = JpegXlFarbe::OpsinKonstanten(info);
    const __m256i i0 = _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2), i1 = _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5),
                  i2 = _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7);
    const __m256 skala = _mm256_set1_ps(o.skala);
    __m256 aus = _mm256_setzero_ps();
    std::size_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256 xv = _mm256_loadu_ps(X + x), yv = _mm256_loadu_ps(Y + x), bv = _mm256_loadu_ps(B + x);
        const __m256 l0 = _mm256_sub_ps(_mm256_add_ps(yv, xv), _mm256_set1_ps(o.cb0));
        const __m256 n0 = _mm256_sub_ps(_mm256_sub_ps(yv, xv), _mm256_set1_ps(o.cb1));
        const __m256 s0 = _mm256_sub_ps(bv, _mm256_set1_ps(o.cb2));
        const __m256 l = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(l0, l0), l0), _mm256_set1_ps(o.b0));
        const __m256 mm = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(n0, n0), n0), _mm256_set1_ps(o.b1));
        const __m256 s = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(s0, s0), s0), _mm256_set1_ps(o.b2));
        const __m256 r = Zeile(o.m0, o.m1, o.m2, l, mm, s, skala), g = Zeile(o.m3, o.m4, o.m5, l, mm, s, skala),
                     b = Zeile(o.m6, o.m7, o.m8, l, mm, s, skala);
        __m256 ur = _mm256_setzero_ps(), ug = _mm256_setzero_ps(), ub = _mm256_setzero_ps();
        const __m256 sr = Acht(r, aus, ur), sg = Acht(g, aus, ug), sb = Acht(b, aus, ub);
        __m256i R = _mm256_cvttps_epi32(sr), G = _mm256_cvttps_epi32(sg), Bl = _mm256_cvttps_epi32(sb);
        // A group of eight with an undecided lane, about one in a hundred, takes the plain form.
        if (!_mm256_testz_ps(_mm256_or_ps(ur, _mm256_or_ps(ug, ub)), _mm256_castsi256_ps(_mm256_set1_epi32(-1)))) {
            if (!_mm256_testz_ps(ur, ur)) R = SchlichtAcht(r);
            if (!_mm256_testz_ps(ug, ug)) G = SchlichtAcht(g);
            if (!_mm256_testz_ps(ub, ub)) Bl = SchlichtAcht(b);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(z + 3 * x), Verschraenke<0x92, 0x24>(R, G, Bl, i0));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(z + 3 * x + 8), Verschraenke<0x24, 0x49>(R, G, Bl, i1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(z + 3 * x + 16), Verschraenke<0x49, 0x92>(R, G, Bl, i2));
    }
    if (Ausserhalb(aus)) return false;
    for (; x < n; ++x) {
        float lin[3] = {X[x], Y[x], B[x]};
        JpegXlFarbe::XybNachLinear(&lin[0], &lin[1], &lin[2], 1, info);
        for (std::size_t c = 0; c < 3; ++c)
            if (!(std::fabs(lin[c]) <= 1e12f)) return false;
        JpegXlSrgb8::Schlicht(lin, 3, z + 3 * x);
    }
    return true;
}

bool HatAvx2() noexcept {
    static const bool ja = __builtin_cpu_supports("avx2");
    return ja;
}
#endif

}  // namespace

void JpegXlSrgb8::Schlicht(const float* linear, std::size_t n, std::int32_t* z) {
    static const JpegXlFarbkodierung srgb;
    float v[8];
    for (std::size_t i = 0; i < n; i += 8) {
        const std::size_t k = n - i < 8 ? n - i : 8;
        for (std::size_t j = 0; j < k; ++j) v[j] = linear[i + j];
        JpegXlFarbe::KodiereEbene(srgb, v, k, 255);
        for (std::size_t j = 0; j < k; ++j) {
            const float a = v[j] > 0 ? v[j] : 0.0f;
            const float c = a < 1 ? a : 1.0f;
            z[i + j] = static_cast<std::int32_t>(static_cast<double>(c) * 255.0 + 0.5);
        }
    }
}

bool JpegXlSrgb8::Schnell(const float* linear, std::size_t n, std::int32_t* z) {
#if defined(ORVANE_JXL_SRGB8_AVX2)
    if (HatAvx2()) return SchnellAvx2(linear, n, z);
#endif
    (void)linear, (void)n, (void)z;
    return false;
}

bool JpegXlSrgb8::AusXyb(const float* x, const float* y, const float* b, std::size_t n, const JpegXlImageInfo& info,
                         std::int32_t* z) {
#if defined(ORVANE_JXL_SRGB8_AVX2)
    if (HatAvx2()) return AusXybAvx2(x, y, b, n, info, z);
#endif
    (void)x, (void)y, (void)b, (void)n, (void)info, (void)z;
    return false;
}

}  // namespace orvane::bilder
