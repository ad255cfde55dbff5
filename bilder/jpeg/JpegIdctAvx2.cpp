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

// The even part's DC terms, then every output: x[0] and x[4] with the pair t2, t3 and the odd
// outputs o, rounded and shifted by n.
struct Ungerade {
    __m256i O0, O1, O2, O3;
};
ORVANE_AVX2 void Ausgabe(const __m256i* x, __m256i t2, __m256i t3, Ungerade o, int n, __m256i* y) {
    const __m256i runde = _mm256_set1_epi32(1 << (n - 1));
    const __m256i t0 = _mm256_add_epi32(_mm256_slli_epi32(_mm256_add_epi32(x[0], x[4]), 13), runde);
    const __m256i t1 = _mm256_add_epi32(_mm256_slli_epi32(_mm256_sub_epi32(x[0], x[4]), 13), runde);
    const __m256i e0 = _mm256_add_epi32(t0, t2), e3 = _mm256_sub_epi32(t0, t2);
    const __m256i e1 = _mm256_add_epi32(t1, t3), e2 = _mm256_sub_epi32(t1, t3);
    const __m256i o0 = o.O0, o1 = o.O1, o2 = o.O2, o3 = o.O3;
    y[0] = _mm256_srai_epi32(_mm256_add_epi32(e0, o0), n);
    y[1] = _mm256_srai_epi32(_mm256_add_epi32(e1, o1), n);
    y[2] = _mm256_srai_epi32(_mm256_add_epi32(e2, o2), n);
    y[3] = _mm256_srai_epi32(_mm256_add_epi32(e3, o3), n);
    y[4] = _mm256_srai_epi32(_mm256_sub_epi32(e3, o3), n);
    y[5] = _mm256_srai_epi32(_mm256_sub_epi32(e2, o2), n);
    y[6] = _mm256_srai_epi32(_mm256_sub_epi32(e1, o1), n);
    y[7] = _mm256_srai_epi32(_mm256_sub_epi32(e0, o0), n);
}

// The kernel of JpegIdct on eight lanes: x[k] holds input k of each lane, y[k] gets output k.
ORVANE_AVX2 void Kern(const __m256i* x, int n, __m256i* y) {
    const __m256i t2 = _mm256_add_epi32(Mal(x[2], 10703), Mal(x[6], 4433));
    const __m256i t3 = _mm256_sub_epi32(Mal(x[2], 4433), Mal(x[6], 10704));
    const __m256i z = Mal(_mm256_add_epi32(_mm256_add_epi32(x[1], x[3]), _mm256_add_epi32(x[5], x[7])), 9633);
    const __m256i z3 = _mm256_sub_epi32(z, Mal(_mm256_add_epi32(x[1], x[5]), 3196));
    const __m256i z2 = _mm256_sub_epi32(z, Mal(_mm256_add_epi32(x[3], x[7]), 16069));
    const __m256i o0 = _mm256_add_epi32(_mm256_sub_epi32(Mal(x[1], 4926), Mal(x[7], 7373)), z3);
    const __m256i o1 = _mm256_add_epi32(_mm256_sub_epi32(Mal(x[3], 4177), Mal(x[5], 20995)), z2);
    const __m256i o2 = _mm256_sub_epi32(_mm256_sub_epi32(z3, Mal(x[3], 20995)), Mal(x[5], 4176));
    const __m256i o3 = _mm256_sub_epi32(_mm256_sub_epi32(z2, Mal(x[1], 7373)), Mal(x[7], 4927));
    Ausgabe(x, t2, t3, {o0, o1, o2, o3}, n, y);
}

// Lane j of the eight 32-bit lanes holds (a[j], b[j]) as 16-bit values, for madd: masks and
// shifts, which leave the shuffle port to the transposes.
ORVANE_AVX2 __m256i Paare(__m256i a, __m256i b) {
    return _mm256_or_si256(_mm256_and_si256(a, _mm256_set1_epi32(0xFFFF)), _mm256_slli_epi32(b, 16));
}

ORVANE_AVX2 __m256i Mal(__m256i paare, int a, int b) {
    const auto k = static_cast<int>((static_cast<unsigned>(b) << 16) | (static_cast<unsigned>(a) & 0xFFFFu));
    return _mm256_madd_epi16(paare, _mm256_set1_epi32(k));
}

// The same kernel for 16-bit inputs, its sums regrouped by input so that each product
// pair is one madd: the odd outputs are z, z2 and z3 written out, and the even terms t2 and t3
// are pairs already. With these bounds no partial sum leaves 32 bits on either grouping, so the
// outputs are the same integers.
ORVANE_AVX2 void Kern16(const __m256i* x, int n, __m256i* y) {
    const __m256i p26 = Paare(x[2], x[6]), p13 = Paare(x[1], x[3]), p57 = Paare(x[5], x[7]);
    const __m256i t2 = Mal(p26, 10703, 4433);
    const __m256i t3 = Mal(p26, 4433, -10704);
    const __m256i o0 = _mm256_add_epi32(Mal(p13, 11363, 9633), Mal(p57, 6437, 2260));
    const __m256i o1 = _mm256_add_epi32(Mal(p13, 9633, -2259), Mal(p57, -11362, -6436));
    const __m256i o2 = _mm256_add_epi32(Mal(p13, 6437, -11362), Mal(p57, 2261, 9633));
    const __m256i o3 = _mm256_add_epi32(Mal(p13, 2260, -6436), Mal(p57, 9633, -11363));
    Ausgabe(x, t2, t3, {o0, o1, o2, o3}, n, y);
}

// Whether all eight registers hold 16-bit values: v + 32768 below 2^16 in every lane.
ORVANE_AVX2 bool In16(const __m256i* v) {
    const __m256i versatz = _mm256_set1_epi32(0x8000);
    __m256i oder = _mm256_setzero_si256();
    for (int k = 0; k < 8; ++k) oder = _mm256_or_si256(oder, _mm256_add_epi32(v[k], versatz));
    return _mm256_testz_si256(oder, _mm256_set1_epi32(static_cast<int>(0xFFFF0000u)));
}

// One pass: the pair kernel for 16-bit inputs, else the 32-bit one where the inputs allow it;
// false when they do not.
ORVANE_AVX2 bool Pass(const __m256i* x, int n, __m256i* y) {
    if (In16(x)) {
        Kern16(x, n, y);
        return true;
    }
    __m256i ausserhalb = _mm256_setzero_si256();
    for (int k = 0; k < 8; ++k) ausserhalb = _mm256_or_si256(ausserhalb, Ausserhalb(x[k]));
    if (!_mm256_testz_si256(ausserhalb, ausserhalb)) return false;
    Kern(x, n, y);
    return true;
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
    for (int k = 0; k < 8; ++k) x[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 8 * k));
    // Columns: lane c is column c, and output k of every column is row k of the intermediate.
    __m256i w[8];
    if (!Pass(x, 11, w)) return false;
    // Rows: after the transpose lane r is row r.
    Transponiere8x8(w);
    if (!Pass(w, 18, x)) return false;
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
