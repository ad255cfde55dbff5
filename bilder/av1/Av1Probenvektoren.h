#pragma once

// Plane samples in and out of 32-bit vector lanes, four or eight at a time: the kernels compute
// in 32 bits whatever the planes store, so loads widen and stores narrow at the edges. Stores
// saturate, which keeps samples that a kernel has already clipped to the bit depth unchanged.

#include "bilder/av1/Av1FramePlane.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace orvane::bilder::av1 {

__attribute__((target("sse4.1"), always_inline)) inline __m128i LadeProben4(const Av1Probe* z) noexcept {
    if constexpr (sizeof(Av1Probe) == 2) return _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(z)));
    else return _mm_loadu_si128(reinterpret_cast<const __m128i*>(z));
}

__attribute__((target("sse4.1"), always_inline)) inline void SpeichereProben4(Av1Probe* z, __m128i v) noexcept {
    if constexpr (sizeof(Av1Probe) == 2) _mm_storel_epi64(reinterpret_cast<__m128i*>(z), _mm_packus_epi32(v, v));
    else _mm_storeu_si128(reinterpret_cast<__m128i*>(z), v);
}

__attribute__((target("avx2"), always_inline)) inline __m256i LadeProben8(const Av1Probe* z) noexcept {
    if constexpr (sizeof(Av1Probe) == 2) return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(z)));
    else return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(z));
}

__attribute__((target("avx2"), always_inline)) inline void SpeichereProben8(Av1Probe* z, __m256i v) noexcept {
    if constexpr (sizeof(Av1Probe) == 2)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(z),
                         _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
    else _mm256_storeu_si256(reinterpret_cast<__m256i*>(z), v);
}

}  // namespace orvane::bilder::av1
#endif
