#pragma once

// The 4 × 4 transpose of 32-bit lanes in each 128-bit half of four AVX2 registers, for kernels
// that run two 4 × 4 blocks side by side: r[i] lane j becomes r[j] lane i, in each half.

#if defined(__x86_64__)
#include <immintrin.h>

namespace orvane::bilder {

__attribute__((target("avx2"), always_inline)) inline void Transponiere4x4(__m256i* r) {
    const __m256i t0 = _mm256_unpacklo_epi32(r[0], r[1]), t1 = _mm256_unpackhi_epi32(r[0], r[1]);
    const __m256i t2 = _mm256_unpacklo_epi32(r[2], r[3]), t3 = _mm256_unpackhi_epi32(r[2], r[3]);
    r[0] = _mm256_unpacklo_epi64(t0, t2);
    r[1] = _mm256_unpackhi_epi64(t0, t2);
    r[2] = _mm256_unpacklo_epi64(t1, t3);
    r[3] = _mm256_unpackhi_epi64(t1, t3);
}

}  // namespace orvane::bilder
#endif
