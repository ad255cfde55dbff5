// The 4:2:0 row with AVX2: the filter sums in 16-bit lanes (at most 16 * 255 + 8), the colour
// terms as multiply-adds of 16-bit (Cb, Cr) pairs into 32 bits with the rounding and shift the
// tables are built with, the clamp by saturating packs, and the three channels interleaved by
// byte shuffles.

#include <array>

#include "bilder/jpeg/JpegVektor.h"
#include "bilder/jpeg/JpegZweiZwei.h"

#if ORVANE_JPEG_AVX2
#include <immintrin.h>
#endif

namespace orvane::bilder::jpeg {

#if ORVANE_JPEG_AVX2

namespace {

#define ORVANE_AVX2 __attribute__((target("avx2"), always_inline)) inline

// 3 * near + far of the sixteen columns that start at nah and fern.
ORVANE_AVX2 __m256i Spalten(const std::uint8_t* nah, const std::uint8_t* fern) {
    const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(nah)));
    const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(fern)));
    return _mm256_add_epi16(_mm256_add_epi16(a, _mm256_add_epi16(a, a)), b);
}

// The thirty-two filtered chroma samples of columns j..j+15 in pixel order, less 128, in 16-bit
// lanes: pixels 0..15 in erste, 16..31 in zweite.
ORVANE_AVX2 void Chroma(const std::uint8_t* nah, const std::uint8_t* fern, std::size_t j, __m256i& erste,
                        __m256i& zweite) {
    const __m256i vor = Spalten(nah + j - 1, fern + j - 1);
    const __m256i jetzt = Spalten(nah + j, fern + j);
    const __m256i nach = Spalten(nah + j + 1, fern + j + 1);
    const __m256i drei = _mm256_add_epi16(jetzt, _mm256_add_epi16(jetzt, jetzt));
    const __m256i gerade = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(drei, vor), _mm256_set1_epi16(8)), 4);
    const __m256i ungerade = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(drei, nach), _mm256_set1_epi16(7)), 4);
    // The interleave works within the 128-bit halves: columns 0..3 and 8..11 in lo, 4..7 and 12..15 in hi.
    const __m256i lo = _mm256_unpacklo_epi16(gerade, ungerade), hi = _mm256_unpackhi_epi16(gerade, ungerade);
    const __m256i mitte = _mm256_set1_epi16(128);
    erste = _mm256_sub_epi16(_mm256_permute2x128_si256(lo, hi, 0x20), mitte);
    zweite = _mm256_sub_epi16(_mm256_permute2x128_si256(lo, hi, 0x31), mitte);
}

// Lane pairs (a, b) as 32-bit words for the multiply-add.
ORVANE_AVX2 __m256i Paar(std::int16_t a, std::int16_t b) {
    return _mm256_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint16_t>(a)) |
                             static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(b)) << 16));
}

// (k.first * b + k.second * r + 32768) >> 16 for the sixteen pixels whose (b, r) pairs are
// interleaved in br0 (low half of each 128-bit lane) and br1 (high half); the pack puts them back
// in pixel order.
ORVANE_AVX2 __m256i Term(__m256i br0, __m256i br1, __m256i k) {
    const __m256i runde = _mm256_set1_epi32(32768);
    return _mm256_packs_epi32(_mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(br0, k), runde), 16),
                              _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(br1, k), runde), 16));
}

struct Kanaele {
    __m256i R, G, B;
};

// The 16.16 factors above 32767 split into whole multiples of 65536, which leave the shift
// exactly: 91881 = 65536 + 26345, -46802 = -65536 + 18734, 116130 = 2 * 65536 - 14942.
ORVANE_AVX2 Kanaele Farbe(__m256i y, __m256i b, __m256i r) {
    const __m256i br0 = _mm256_unpacklo_epi16(b, r), br1 = _mm256_unpackhi_epi16(b, r);
    return {_mm256_add_epi16(_mm256_add_epi16(y, r), Term(br0, br1, Paar(0, 26345))),
            _mm256_add_epi16(_mm256_sub_epi16(y, r), Term(br0, br1, Paar(-22554, 18734))),
            _mm256_add_epi16(_mm256_add_epi16(y, _mm256_add_epi16(b, b)), Term(br0, br1, Paar(-14942, 0)))};
}

// Sixteen lanes clamped to 0..255, in order.
ORVANE_AVX2 __m128i Bytes(__m256i v) {
    return _mm_packus_epi16(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
}

// Shuffle masks: output vector v, channel c takes byte (16v + i) / 3 of its channel where
// (16v + i) % 3 == c.
struct Masken {
    alignas(16) std::array<std::array<std::uint8_t, 16>, 9> M{};
    constexpr Masken() {
        for (int v = 0; v < 3; ++v)
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < 16; ++i) {
                    const int g = 16 * v + i;
                    M[static_cast<std::size_t>(3 * v + c)][static_cast<std::size_t>(i)] =
                        g % 3 == c ? static_cast<std::uint8_t>(g / 3) : std::uint8_t{0x80};
                }
    }
};
constexpr Masken Mischung;

ORVANE_AVX2 __m128i Maske(int i) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(Mischung.M[static_cast<std::size_t>(i)].data()));
}

#undef ORVANE_AVX2

}  // namespace

__attribute__((target("avx2"))) std::size_t JpegZweiZwei::WandleAvx2(const Zeilen& z, std::uint8_t* rgb) {
    std::size_t j = 1;
    for (; j + 17 <= z.Chroma; j += 16) {
        __m256i b[2], r[2];
        Chroma(z.CbNah, z.CbFern, j, b[0], b[1]);
        Chroma(z.CrNah, z.CrFern, j, r[0], r[1]);
        for (std::size_t h = 0; h < 2; ++h) {
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z.Y + 2 * j + 16 * h));
            const Kanaele k = Farbe(_mm256_cvtepu8_epi16(y), b[h], r[h]);
            const __m128i rot = Bytes(k.R), gruen = Bytes(k.G), blau = Bytes(k.B);
            __m128i* aus = reinterpret_cast<__m128i*>(rgb + 6 * j + 48 * h);
            for (int v = 0; v < 3; ++v)
                _mm_storeu_si128(aus + v, _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(rot, Maske(3 * v)),
                                                                    _mm_shuffle_epi8(gruen, Maske(3 * v + 1))),
                                                       _mm_shuffle_epi8(blau, Maske(3 * v + 2))));
        }
    }
    return j;
}

#else

std::size_t JpegZweiZwei::WandleAvx2(const Zeilen&, std::uint8_t*) { return 1; }

#endif

}  // namespace orvane::bilder::jpeg
