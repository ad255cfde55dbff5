#pragma once
// Source-over of premultiplied colours (already scaled by coverage) onto eight or sixteen pixels,
// lane by lane the operations of MischePixel; shared by the row routines and the image sampler,
// which blends its colours straight into the row.
#include "ui/grafik/Zeilenmischer.h"

#if ORVANE_RASTER_AVX2
#include <immintrin.h>

namespace orvane::ui {

// MischePixel's channel rounding and blend on eight lanes.
__attribute__((target("avx2"))) inline __m256i Kanal8(__m256 x) {
    __m256 v = _mm256_add_ps(x, _mm256_set1_ps(0.5f));
    v = _mm256_max_ps(v, _mm256_setzero_ps());
    v = _mm256_min_ps(v, _mm256_set1_ps(255.0f));
    return _mm256_cvttps_epi32(v);
}

__attribute__((target("avx2"))) inline __m256i Mische8(__m256i p, __m256 r, __m256 g, __m256 b, __m256 a, __m256 lassen) {
    const __m256i ff = _mm256_set1_epi32(0xFF);
    const __m256 voll = _mm256_set1_ps(255.0f);
    __m256 k = _mm256_sub_ps(_mm256_set1_ps(1.0f), a);
    __m256 pa = _mm256_cvtepi32_ps(_mm256_srli_epi32(p, 24));
    __m256 pr = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(p, 16), ff));
    __m256 pg = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(p, 8), ff));
    __m256 pb = _mm256_cvtepi32_ps(_mm256_and_si256(p, ff));
    __m256i na = Kanal8(_mm256_add_ps(_mm256_mul_ps(pa, k), _mm256_mul_ps(a, voll)));
    __m256i nr = Kanal8(_mm256_add_ps(_mm256_mul_ps(pr, k), _mm256_mul_ps(r, voll)));
    __m256i ng = Kanal8(_mm256_add_ps(_mm256_mul_ps(pg, k), _mm256_mul_ps(g, voll)));
    __m256i nb = Kanal8(_mm256_add_ps(_mm256_mul_ps(pb, k), _mm256_mul_ps(b, voll)));
    __m256i neu = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(na, 24), _mm256_slli_epi32(nr, 16)),
                                  _mm256_or_si256(_mm256_slli_epi32(ng, 8), nb));
    __m256i l = _mm256_castps_si256(lassen);
    return _mm256_or_si256(_mm256_and_si256(l, p), _mm256_andnot_si256(l, neu));
}

// Mische8 where every lane's alpha is exactly 1 and none is left: then 1 − a is 0, the old pixel
// adds old × 0 = +0 to each channel and drops out, and the new alpha is Kanal(255) = 255.
__attribute__((target("avx2"))) inline __m256i Deckend8(__m256 r, __m256 g, __m256 b) {
    const __m256 voll = _mm256_set1_ps(255.0f);
    __m256i nr = Kanal8(_mm256_mul_ps(r, voll)), ng = Kanal8(_mm256_mul_ps(g, voll)), nb = Kanal8(_mm256_mul_ps(b, voll));
    return _mm256_or_si256(_mm256_or_si256(_mm256_set1_epi32(static_cast<int>(0xFF000000u)), _mm256_slli_epi32(nr, 16)),
                           _mm256_or_si256(_mm256_slli_epi32(ng, 8), nb));
}

// The same on sixteen lanes; lanes set in `lassen` keep the old pixel.
__attribute__((target("avx512f"))) inline __m512i Kanal16(__m512 x) {
    __m512 v = _mm512_add_ps(x, _mm512_set1_ps(0.5f));
    v = _mm512_max_ps(v, _mm512_setzero_ps());
    v = _mm512_min_ps(v, _mm512_set1_ps(255.0f));
    return _mm512_cvttps_epi32(v);
}

__attribute__((target("avx512f"))) inline __m512i Mische16(__m512i p, __m512 r, __m512 g, __m512 b, __m512 a,
                                                           __mmask16 lassen) {
    const __m512i ff = _mm512_set1_epi32(0xFF);
    const __m512 voll = _mm512_set1_ps(255.0f);
    __m512 k = _mm512_sub_ps(_mm512_set1_ps(1.0f), a);
    __m512 pa = _mm512_cvtepi32_ps(_mm512_srli_epi32(p, 24));
    __m512 pr = _mm512_cvtepi32_ps(_mm512_and_si512(_mm512_srli_epi32(p, 16), ff));
    __m512 pg = _mm512_cvtepi32_ps(_mm512_and_si512(_mm512_srli_epi32(p, 8), ff));
    __m512 pb = _mm512_cvtepi32_ps(_mm512_and_si512(p, ff));
    __m512i na = Kanal16(_mm512_add_ps(_mm512_mul_ps(pa, k), _mm512_mul_ps(a, voll)));
    __m512i nr = Kanal16(_mm512_add_ps(_mm512_mul_ps(pr, k), _mm512_mul_ps(r, voll)));
    __m512i ng = Kanal16(_mm512_add_ps(_mm512_mul_ps(pg, k), _mm512_mul_ps(g, voll)));
    __m512i nb = Kanal16(_mm512_add_ps(_mm512_mul_ps(pb, k), _mm512_mul_ps(b, voll)));
    __m512i neu = _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi32(na, 24), _mm512_slli_epi32(nr, 16)),
                                  _mm512_or_si512(_mm512_slli_epi32(ng, 8), nb));
    return _mm512_mask_blend_epi32(lassen, neu, p);
}

// Deckend8 on sixteen lanes.
__attribute__((target("avx512f"))) inline __m512i Deckend16(__m512 r, __m512 g, __m512 b) {
    const __m512 voll = _mm512_set1_ps(255.0f);
    __m512i nr = Kanal16(_mm512_mul_ps(r, voll)), ng = Kanal16(_mm512_mul_ps(g, voll)), nb = Kanal16(_mm512_mul_ps(b, voll));
    return _mm512_or_si512(_mm512_or_si512(_mm512_set1_epi32(static_cast<int>(0xFF000000u)), _mm512_slli_epi32(nr, 16)),
                           _mm512_or_si512(_mm512_slli_epi32(ng, 8), nb));
}

}  // namespace orvane::ui
#endif
