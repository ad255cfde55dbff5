// The 8-bit inverse DCT with AVX2: eight columns, then (after a transpose) eight rows at once,
// each lane doing the 32-bit arithmetic of the scalar kernel in the same order, so the samples
// are the same. Blocks whose values could leave 32 bits are handed back to the scalar path.

#include "bilder/jpeg/JpegIdct.h"

#include "bilder/Transponiere8x8.h"
#include "bilder/jpeg/JpegVektor.h"

#if ORVANE_JPEG_AVX2
#include <immintrin.h>
#endif

namespace orvane::bilder::jpeg {

#if ORVANE_JPEG_AVX2

namespace {

// Same bound as the scalar path: inside it no sum of the kernel leaves 32 bits.
constexpr unsigned Grenze32 = 35000;

#define ORVANE_AVX2 __attribute__((target("avx2"), always_inline)) inline

// Mask of the lanes outside -Grenze32..Grenze32: (v + G) > 2G unsigned.
ORVANE_AVX2 __m256i Ausserhalb(__m256i v) {
    const auto vorzeichen = [](unsigned u) { return static_cast<int>(u + 0x80000000u); };
    const __m256i verschoben = _mm256_add_epi32(v, _mm256_set1_epi32(vorzeichen(Grenze32)));
    return _mm256_cmpgt_epi32(verschoben, _mm256_set1_epi32(vorzeichen(2 * Grenze32)));
}

ORVANE_AVX2 __m256i Mal(__m256i v, int k) { return _mm256_mullo_epi32(v, _mm256_set1_epi32(k)); }

// The kernel of JpegIdct on eight lanes: x[k] holds input k of each lane, y[k] gets output k.
ORVANE_AVX2 void Kern(const __m256i* x, int n, __m256i* y) {
    const __m256i t2 = _mm256_add_epi32(Mal(x[2], 10703), Mal(x[6], 4433));
    const __m256i t3 = _mm256_sub_epi32(Mal(x[2], 4433), Mal(x[6], 10704));
    const __m256i runde = _mm256_set1_epi32(1 << (n - 1));
    const __m256i t0 = _mm256_add_epi32(_mm256_slli_epi32(_mm256_add_epi32(x[0], x[4]), 13), runde);
    const __m256i t1 = _mm256_add_epi32(_mm256_slli_epi32(_mm256_sub_epi32(x[0], x[4]), 13), runde);
    const __m256i e0 = _mm256_add_epi32(t0, t2), e3 = _mm256_sub_epi32(t0, t2);
    const __m256i e1 = _mm256_add_epi32(t1, t3), e2 = _mm256_sub_epi32(t1, t3);
    const __m256i z = Mal(_mm256_add_epi32(_mm256_add_epi32(x[1], x[3]), _mm256_add_epi32(x[5], x[7])), 9633);
    const __m256i z3 = _mm256_sub_epi32(z, Mal(_mm256_add_epi32(x[1], x[5]), 3196));
    const __m256i z2 = _mm256_sub_epi32(z, Mal(_mm256_add_epi32(x[3], x[7]), 16069));
    const __m256i o0 = _mm256_add_epi32(_mm256_sub_epi32(Mal(x[1], 4926), Mal(x[7], 7373)), z3);
    const __m256i o1 = _mm256_add_epi32(_mm256_sub_epi32(Mal(x[3], 4177), Mal(x[5], 20995)), z2);
    const __m256i o2 = _mm256_sub_epi32(_mm256_sub_epi32(z3, Mal(x[3], 20995)), Mal(x[5], 4176));
    const __m256i o3 = _mm256_sub_epi32(_mm256_sub_epi32(z2, Mal(x[1], 7373)), Mal(x[7], 4927));
    y[0] = _mm256_srai_epi32(_mm256_add_epi32(e0, o0), n);
    y[1] = _mm256_srai_epi32(_mm256_add_epi32(e1, o1), n);
    y[2] = _mm256_srai_epi32(_mm256_add_epi32(e2, o2), n);
    y[3] = _mm256_srai_epi32(_mm256_add_epi32(e3, o3), n);
    y[4] = _mm256_srai_epi32(_mm256_sub_epi32(e3, o3), n);
    y[5] = _mm256_srai_epi32(_mm256_sub_epi32(e2, o2), n);
    y[6] = _mm256_srai_epi32(_mm256_sub_epi32(e1, o1), n);
    y[7] = _mm256_srai_epi32(_mm256_sub_epi32(e0, o0), n);
}

// The masked range-limit table of 8 bits as arithmetic: the low 10 bits read as a signed
// number, plus 128, saturated to 0..255 by the packs below.
ORVANE_AVX2 __m256i Begrenze(__m256i v) {
    return _mm256_add_epi32(_mm256_srai_epi32(_mm256_slli_epi32(v, 22), 22), _mm256_set1_epi32(128));
}

#undef ORVANE_AVX2

}  // namespace

__attribute__((target("avx2"))) bool JpegIdct::Transform8Avx2(const std::int32_t* in, std::uint8_t* out,
                                                               std::size_t stride) {
    __m256i x[8];
    __m256i ausserhalb = _mm256_setzero_si256();
    for (int k = 0; k < 8; ++k) {
        x[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 8 * k));
        ausserhalb = _mm256_or_si256(ausserhalb, Ausserhalb(x[k]));
    }
    if (!_mm256_testz_si256(ausserhalb, ausserhalb)) return false;
    // Columns: lane c is column c, and output k of every column is row k of the intermediate.
    __m256i w[8];
    Kern(x, 11, w);
    for (int k = 0; k < 8; ++k) ausserhalb = _mm256_or_si256(ausserhalb, Ausserhalb(w[k]));
    if (!_mm256_testz_si256(ausserhalb, ausserhalb)) return false;
    // Rows: after the transpose lane r is row r.
    Transponiere8x8(w);
    Kern(w, 18, x);
    for (int k = 0; k < 8; ++k) x[k] = Begrenze(x[k]);
    Transponiere8x8(x);
    // Rows 0..3 and 4..7 as bytes, each row's eight samples made contiguous.
    const __m256i ordnung = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    for (int h = 0; h < 2; ++h) {
        const __m256i a = _mm256_packs_epi32(x[4 * h], x[4 * h + 1]);
        const __m256i b = _mm256_packs_epi32(x[4 * h + 2], x[4 * h + 3]);
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(a, b), ordnung);
        const __m128i lo = _mm256_castsi256_si128(bytes), hi = _mm256_extracti128_si256(bytes, 1);
        std::uint8_t* o = out + static_cast<std::size_t>(4 * h) * stride;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o), lo);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o + stride), _mm_unpackhi_epi64(lo, lo));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o + 2 * stride), hi);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o + 3 * stride), _mm_unpackhi_epi64(hi, hi));
    }
    return true;
}

#else

bool JpegIdct::Transform8Avx2(const std::int32_t*, std::uint8_t*, std::size_t) { return false; }

#endif

}  // namespace orvane::bilder::jpeg
