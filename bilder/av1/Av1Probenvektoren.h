#pragma once

// Plane samples in and out of 32-bit vector lanes, four or eight at a time: the kernels that
// compute in 32 bits widen the planes' 16-bit samples as they load them and narrow them as
// they store them. Stores saturate, which keeps samples a kernel has clipped to the bit depth
// unchanged.

#include <cstdint>
#include <type_traits>

#include "bilder/av1/Av1FramePlane.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace orvane::bilder::av1 {

static_assert(std::is_same_v<Av1Probe, std::uint16_t>, "the loads below read 16-bit samples");

__attribute__((target("sse4.1"), always_inline)) inline __m128i LadeProben4(const Av1Probe* z) noexcept {
    return _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(z)));
}

__attribute__((target("sse4.1"), always_inline)) inline void SpeichereProben4(Av1Probe* z, __m128i v) noexcept {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(z), _mm_packus_epi32(v, v));
}

__attribute__((target("avx2"), always_inline)) inline __m256i LadeProben8(const Av1Probe* z) noexcept {
    return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(z)));
}

__attribute__((target("avx2"), always_inline)) inline void SpeichereProben8(Av1Probe* z, __m256i v) noexcept {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z), _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
}

}  // namespace orvane::bilder::av1
#endif
