// The 4:2:0 row with AVX2: the filter sums in 16-bit lanes (at most 16 * 255 + 8), the colour
// terms in 32-bit lanes with the products and shifts the tables are built from, the clamp by
// saturating packs, and the three channels interleaved by byte shuffles.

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

// 3 * near + far of the eight columns that start at nah and fern.
ORVANE_AVX2 __m128i Spalten(const std::uint8_t* nah, const std::uint8_t* fern) {
    const __m128i a = _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(nah)));
    const __m128i b = _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(fern)));
    return _mm_add_epi16(_mm_add_epi16(a, _mm_add_epi16(a, a)), b);
}

// The sixteen filtered chroma samples of columns j..j+7, in pixel order, as two sets of eight.
ORVANE_AVX2 void Chroma(const std::uint8_t* nah, const std::uint8_t* fern, std::size_t j, __m256i& lo, __m256i& hi) {
    const __m128i vor = Spalten(nah + j - 1, fern + j - 1);
    const __m128i jetzt = Spalten(nah + j, fern + j);
    const __m128i nach = Spalten(nah + j + 1, fern + j + 1);
    const __m128i drei = _mm_add_epi16(jetzt, _mm_add_epi16(jetzt, jetzt));
    const __m128i gerade = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(drei, vor), _mm_set1_epi16(8)), 4);
    const __m128i ungerade = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(drei, nach), _mm_set1_epi16(7)), 4);
    lo = _mm256_cvtepu16_epi32(_mm_unpacklo_epi16(gerade, ungerade));
    hi = _mm256_cvtepu16_epi32(_mm_unpackhi_epi16(gerade, ungerade));
}

// (k * v + 32768) >> 16 in each lane: the rounded colour terms of the tables.
ORVANE_AVX2 __m256i Term(__m256i v, int k) {
    return _mm256_srai_epi32(_mm256_add_epi32(_mm256_mullo_epi32(v, _mm256_set1_epi32(k)), _mm256_set1_epi32(32768)), 16);
}

struct Kanaele {
    __m256i R, G, B;
};

ORVANE_AVX2 Kanaele Farbe(__m256i y, __m256i cb, __m256i cr) {
    const __m256i mitte = _mm256_set1_epi32(128);
    const __m256i b = _mm256_sub_epi32(cb, mitte), r = _mm256_sub_epi32(cr, mitte);
    const __m256i g = _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(b, _mm256_set1_epi32(-22554)),
                                                        _mm256_mullo_epi32(r, _mm256_set1_epi32(-46802))),
                                       _mm256_set1_epi32(32768));
    return {_mm256_add_epi32(y, Term(r, 91881)), _mm256_add_epi32(y, _mm256_srai_epi32(g, 16)),
            _mm256_add_epi32(y, Term(b, 116130))};
}

// Sixteen lanes clamped to 0..255, in order.
ORVANE_AVX2 __m128i Bytes(__m256i lo, __m256i hi) {
    const __m256i p = _mm256_permute4x64_epi64(_mm256_packs_epi32(lo, hi), 0xD8);
    return _mm_packus_epi16(_mm256_castsi256_si128(p), _mm256_extracti128_si256(p, 1));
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
    for (; j + 9 <= z.Chroma; j += 8) {
        __m256i bLo, bHi, rLo, rHi;
        Chroma(z.CbNah, z.CbFern, j, bLo, bHi);
        Chroma(z.CrNah, z.CrFern, j, rLo, rHi);
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z.Y + 2 * j));
        const Kanaele a = Farbe(_mm256_cvtepu8_epi32(y), bLo, rLo);
        const Kanaele b = Farbe(_mm256_cvtepu8_epi32(_mm_srli_si128(y, 8)), bHi, rHi);
        const __m128i r = Bytes(a.R, b.R), g = Bytes(a.G, b.G), bl = Bytes(a.B, b.B);
        __m128i* aus = reinterpret_cast<__m128i*>(rgb + 6 * j);
        for (int v = 0; v < 3; ++v)
            _mm_storeu_si128(aus + v, _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(r, Maske(3 * v)),
                                                                _mm_shuffle_epi8(g, Maske(3 * v + 1))),
                                                   _mm_shuffle_epi8(bl, Maske(3 * v + 2))));
    }
    return j;
}

#else

std::size_t JpegZweiZwei::WandleAvx2(const Zeilen&, std::uint8_t*) { return 1; }

#endif

}  // namespace orvane::bilder::jpeg
