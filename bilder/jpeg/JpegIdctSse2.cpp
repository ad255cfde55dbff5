// The 8-bit inverse DCT in 16-bit lanes with SSE2, the baseline of x86-64: one register holds a
// row of eight samples, and each product pair of the kernel is one multiply-add into 32 bits.
// The odd part is written as four products per output (its shared terms multiplied out), which
// gives the same integers as the scalar kernel. With every input and every intermediate inside
// -32768..32767 no sum leaves 32 bits (at most 32,768 * 61,300 + 2^17 < 2^31), so the exact
// values come out and the samples equal TransformRoh's; other blocks are handed back.

#include "bilder/jpeg/JpegIdct.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvane::bilder::jpeg {

#if defined(__SSE2__)

namespace {

// Lane pairs (a, b) as 32-bit words for the multiply-add.
inline __m128i Paar(std::int16_t a, std::int16_t b) {
    return _mm_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint16_t>(a)) |
                          static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(b)) << 16));
}

// Bits 16..31 of (v + 32768) are zero exactly when v lies in -32768..32767.
inline __m128i Ueber16(__m128i v) { return _mm_add_epi32(v, _mm_set1_epi32(32768)); }

// One pass on eight lanes: x[k] holds input k of each lane as 16 bits; y[k] gets output k as
// 32 bits, low lanes 0..3 and high lanes 4..7, shifted right by n.
template <int N>
inline void Kern(const __m128i* x, __m128i (*y)[2]) {
    const __m128i c26a = Paar(10703, 4433), c26b = Paar(4433, -10704);
    const __m128i c04a = Paar(8192, 8192), c04b = Paar(8192, -8192);
    const __m128i o0a = Paar(11363, 9633), o0b = Paar(6437, 2260);
    const __m128i o1a = Paar(9633, -2259), o1b = Paar(-11362, -6436);
    const __m128i o2a = Paar(6437, -11362), o2b = Paar(2261, 9633);
    const __m128i o3a = Paar(2260, -6436), o3b = Paar(9633, -11363);
    const __m128i runde = _mm_set1_epi32(1 << (N - 1));
    for (int h = 0; h < 2; ++h) {
        const auto paar = [h](__m128i a, __m128i b) { return h == 0 ? _mm_unpacklo_epi16(a, b) : _mm_unpackhi_epi16(a, b); };
        const __m128i x04 = paar(x[0], x[4]), x26 = paar(x[2], x[6]);
        const __m128i x13 = paar(x[1], x[3]), x57 = paar(x[5], x[7]);
        const __m128i t0 = _mm_add_epi32(_mm_madd_epi16(x04, c04a), runde);
        const __m128i t1 = _mm_add_epi32(_mm_madd_epi16(x04, c04b), runde);
        const __m128i t2 = _mm_madd_epi16(x26, c26a), t3 = _mm_madd_epi16(x26, c26b);
        const __m128i e0 = _mm_add_epi32(t0, t2), e3 = _mm_sub_epi32(t0, t2);
        const __m128i e1 = _mm_add_epi32(t1, t3), e2 = _mm_sub_epi32(t1, t3);
        const __m128i o0 = _mm_add_epi32(_mm_madd_epi16(x13, o0a), _mm_madd_epi16(x57, o0b));
        const __m128i o1 = _mm_add_epi32(_mm_madd_epi16(x13, o1a), _mm_madd_epi16(x57, o1b));
        const __m128i o2 = _mm_add_epi32(_mm_madd_epi16(x13, o2a), _mm_madd_epi16(x57, o2b));
        const __m128i o3 = _mm_add_epi32(_mm_madd_epi16(x13, o3a), _mm_madd_epi16(x57, o3b));
        y[0][h] = _mm_srai_epi32(_mm_add_epi32(e0, o0), N);
        y[1][h] = _mm_srai_epi32(_mm_add_epi32(e1, o1), N);
        y[2][h] = _mm_srai_epi32(_mm_add_epi32(e2, o2), N);
        y[3][h] = _mm_srai_epi32(_mm_add_epi32(e3, o3), N);
        y[4][h] = _mm_srai_epi32(_mm_sub_epi32(e3, o3), N);
        y[5][h] = _mm_srai_epi32(_mm_sub_epi32(e2, o2), N);
        y[6][h] = _mm_srai_epi32(_mm_sub_epi32(e1, o1), N);
        y[7][h] = _mm_srai_epi32(_mm_sub_epi32(e0, o0), N);
    }
}

// r[i] lane j becomes r[j] lane i, for 16-bit lanes.
inline void Transponiere(__m128i* r) {
    const __m128i a0 = _mm_unpacklo_epi16(r[0], r[1]), a1 = _mm_unpackhi_epi16(r[0], r[1]);
    const __m128i a2 = _mm_unpacklo_epi16(r[2], r[3]), a3 = _mm_unpackhi_epi16(r[2], r[3]);
    const __m128i a4 = _mm_unpacklo_epi16(r[4], r[5]), a5 = _mm_unpackhi_epi16(r[4], r[5]);
    const __m128i a6 = _mm_unpacklo_epi16(r[6], r[7]), a7 = _mm_unpackhi_epi16(r[6], r[7]);
    const __m128i b0 = _mm_unpacklo_epi32(a0, a2), b1 = _mm_unpackhi_epi32(a0, a2);
    const __m128i b2 = _mm_unpacklo_epi32(a1, a3), b3 = _mm_unpackhi_epi32(a1, a3);
    const __m128i b4 = _mm_unpacklo_epi32(a4, a6), b5 = _mm_unpackhi_epi32(a4, a6);
    const __m128i b6 = _mm_unpacklo_epi32(a5, a7), b7 = _mm_unpackhi_epi32(a5, a7);
    r[0] = _mm_unpacklo_epi64(b0, b4);
    r[1] = _mm_unpackhi_epi64(b0, b4);
    r[2] = _mm_unpacklo_epi64(b1, b5);
    r[3] = _mm_unpackhi_epi64(b1, b5);
    r[4] = _mm_unpacklo_epi64(b2, b6);
    r[5] = _mm_unpackhi_epi64(b2, b6);
    r[6] = _mm_unpacklo_epi64(b3, b7);
    r[7] = _mm_unpackhi_epi64(b3, b7);
}

bool Leer(__m128i v) { return _mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_setzero_si128())) == 0xFFFF; }

}  // namespace

bool JpegIdct::Transform8Sse2(const std::int32_t* in, std::uint8_t* out, std::size_t stride) {
    // Rows of the input as 16 bits; lane c is column c.
    __m128i x[8];
    __m128i weit = _mm_setzero_si128();
    for (int k = 0; k < 8; ++k) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8 * k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8 * k + 4));
        weit = _mm_or_si128(weit, _mm_or_si128(Ueber16(a), Ueber16(b)));
        x[k] = _mm_packs_epi32(a, b);
    }
    const __m128i hoch = _mm_set1_epi32(static_cast<std::int32_t>(0xFFFF0000u));
    if (!Leer(_mm_and_si128(weit, hoch))) return false;
    // Columns, with the shift of the first pass.
    __m128i y[8][2];
    Kern<11>(x, y);
    for (int k = 0; k < 8; ++k) {
        weit = _mm_or_si128(weit, _mm_or_si128(Ueber16(y[k][0]), Ueber16(y[k][1])));
        x[k] = _mm_packs_epi32(y[k][0], y[k][1]);
    }
    if (!Leer(_mm_and_si128(weit, hoch))) return false;
    // Rows: after the transpose lane r is row r. The results stay below 2^13 in magnitude.
    Transponiere(x);
    Kern<18>(x, y);
    for (int k = 0; k < 8; ++k) {
        // The masked range-limit table of 8 bits: the low 10 bits as a signed number, plus 128,
        // clamped by the unsigned pack.
        const __m128i v = _mm_packs_epi32(y[k][0], y[k][1]);
        x[k] = _mm_add_epi16(_mm_srai_epi16(_mm_slli_epi16(v, 6), 6), _mm_set1_epi16(128));
    }
    Transponiere(x);
    for (int r = 0; r < 8; r += 2) {
        const __m128i bytes = _mm_packus_epi16(x[r], x[r + 1]);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + static_cast<std::size_t>(r) * stride), bytes);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + static_cast<std::size_t>(r + 1) * stride),
                         _mm_unpackhi_epi64(bytes, bytes));
    }
    return true;
}

#else

bool JpegIdct::Transform8Sse2(const std::int32_t*, std::uint8_t*, std::size_t) { return false; }

#endif

}  // namespace orvane::bilder::jpeg
