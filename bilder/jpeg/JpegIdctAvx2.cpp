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

// Lane pairs (a, b) as 32-bit words for the multiply-add.
ORVANE_AVX2 __m256i Paar(std::int16_t a, std::int16_t b) {
    return _mm256_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint16_t>(a)) |
                             static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(b)) << 16));
}

// Bits 16..31 of (v + 32768) are zero exactly when v lies in -32768..32767.
ORVANE_AVX2 __m256i Ueber16(__m256i v) { return _mm256_add_epi32(v, _mm256_set1_epi32(32768)); }

// Columns 0..3 (h 0) or 4..7 (h 1) of a and b as (a, b) pairs of 16-bit lanes.
ORVANE_AVX2 __m256i Verschraenkt(__m256i a, __m256i b, int h) {
    return h == 0 ? _mm256_unpacklo_epi16(a, b) : _mm256_unpackhi_epi16(a, b);
}

// The 16-bit kernel of Transform8Sse2 on two blocks at once, one in each 128-bit half; every
// instruction works within the halves.
template <int N>
ORVANE_AVX2 void Kern16(const __m256i* x, __m256i (*y)[2]) {
    const __m256i c26a = Paar(10703, 4433), c26b = Paar(4433, -10704);
    const __m256i c04a = Paar(8192, 8192), c04b = Paar(8192, -8192);
    const __m256i o0a = Paar(11363, 9633), o0b = Paar(6437, 2260);
    const __m256i o1a = Paar(9633, -2259), o1b = Paar(-11362, -6436);
    const __m256i o2a = Paar(6437, -11362), o2b = Paar(2261, 9633);
    const __m256i o3a = Paar(2260, -6436), o3b = Paar(9633, -11363);
    const __m256i runde = _mm256_set1_epi32(1 << (N - 1));
    for (int h = 0; h < 2; ++h) {
        const __m256i x04 = Verschraenkt(x[0], x[4], h), x26 = Verschraenkt(x[2], x[6], h);
        const __m256i x13 = Verschraenkt(x[1], x[3], h), x57 = Verschraenkt(x[5], x[7], h);
        const __m256i t0 = _mm256_add_epi32(_mm256_madd_epi16(x04, c04a), runde);
        const __m256i t1 = _mm256_add_epi32(_mm256_madd_epi16(x04, c04b), runde);
        const __m256i t2 = _mm256_madd_epi16(x26, c26a), t3 = _mm256_madd_epi16(x26, c26b);
        const __m256i e0 = _mm256_add_epi32(t0, t2), e3 = _mm256_sub_epi32(t0, t2);
        const __m256i e1 = _mm256_add_epi32(t1, t3), e2 = _mm256_sub_epi32(t1, t3);
        const __m256i o0 = _mm256_add_epi32(_mm256_madd_epi16(x13, o0a), _mm256_madd_epi16(x57, o0b));
        const __m256i o1 = _mm256_add_epi32(_mm256_madd_epi16(x13, o1a), _mm256_madd_epi16(x57, o1b));
        const __m256i o2 = _mm256_add_epi32(_mm256_madd_epi16(x13, o2a), _mm256_madd_epi16(x57, o2b));
        const __m256i o3 = _mm256_add_epi32(_mm256_madd_epi16(x13, o3a), _mm256_madd_epi16(x57, o3b));
        y[0][h] = _mm256_srai_epi32(_mm256_add_epi32(e0, o0), N);
        y[1][h] = _mm256_srai_epi32(_mm256_add_epi32(e1, o1), N);
        y[2][h] = _mm256_srai_epi32(_mm256_add_epi32(e2, o2), N);
        y[3][h] = _mm256_srai_epi32(_mm256_add_epi32(e3, o3), N);
        y[4][h] = _mm256_srai_epi32(_mm256_sub_epi32(e3, o3), N);
        y[5][h] = _mm256_srai_epi32(_mm256_sub_epi32(e2, o2), N);
        y[6][h] = _mm256_srai_epi32(_mm256_sub_epi32(e1, o1), N);
        y[7][h] = _mm256_srai_epi32(_mm256_sub_epi32(e0, o0), N);
    }
}

#undef ORVANE_AVX2

}  // namespace

__attribute__((target("avx2"))) bool JpegIdct::Transform8PaarAvx2(const std::int32_t* a, const std::int32_t* b,
                                                                   std::uint8_t* output, std::size_t stride) {
    // Row k of both blocks as 16 bits: block a in the low half, b in the high one.
    __m256i x[8];
    __m256i weit = _mm256_setzero_si256();
    for (int k = 0; k < 8; ++k) {
        const __m256i ra = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 8 * k));
        const __m256i rb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 8 * k));
        weit = _mm256_or_si256(weit, _mm256_or_si256(Ueber16(ra), Ueber16(rb)));
        x[k] = _mm256_permute4x64_epi64(_mm256_packs_epi32(ra, rb), 0xD8);
    }
    const __m256i hoch = _mm256_set1_epi32(static_cast<std::int32_t>(0xFFFF0000u));
    if (!_mm256_testz_si256(weit, hoch)) return false;
    __m256i y[8][2];
    Kern16<11>(x, y);
    for (int k = 0; k < 8; ++k) {
        weit = _mm256_or_si256(weit, _mm256_or_si256(Ueber16(y[k][0]), Ueber16(y[k][1])));
        x[k] = _mm256_packs_epi32(y[k][0], y[k][1]);
    }
    if (!_mm256_testz_si256(weit, hoch)) return false;
    Transponiere8x8Haelften(x);
    Kern16<18>(x, y);
    for (int k = 0; k < 8; ++k) {
        const __m256i v = _mm256_packs_epi32(y[k][0], y[k][1]);
        x[k] = _mm256_add_epi16(_mm256_srai_epi16(_mm256_slli_epi16(v, 6), 6), _mm256_set1_epi16(128));
    }
    Transponiere8x8Haelften(x);
    // Rows r and r + 1 of both blocks, reordered so that each row of a is followed by that of b.
    for (int r = 0; r < 8; r += 2) {
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(x[r], x[r + 1]), 0xD8);
        std::uint8_t* o = output + static_cast<std::size_t>(r) * stride;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm256_castsi256_si128(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + stride), _mm256_extracti128_si256(bytes, 1));
    }
    return true;
}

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
bool JpegIdct::Transform8PaarAvx2(const std::int32_t*, const std::int32_t*, std::uint8_t*, std::size_t) { return false; }

#endif

}  // namespace orvane::bilder::jpeg
