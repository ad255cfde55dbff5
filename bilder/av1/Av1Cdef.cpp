#include "bilder/av1/Av1Cdef.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "bilder/av1/Av1Tabellen.h"

namespace orvane::bilder::av1 {

namespace {

constexpr std::array<std::int64_t, 9> DivTable = {0, 840, 420, 280, 210, 168, 140, 120, 105};
constexpr std::array<std::array<int, 2>, 2> CdefPriTaps = {{{4, 2}, {3, 3}}};
constexpr std::array<std::array<int, 2>, 2> CdefSecTaps = {{{2, 1}, {2, 1}}};
static_assert(CdefSecTaps[0] == std::array{2, 1} && CdefSecTaps[1] == std::array{2, 1},
              "the wide kernel weighs the secondary taps by 2 and 1 without a product");

struct Tap {
    int Dy, Dx, Staerke, Gewicht, Shift;
};
using Abgriffe = std::array<Tap, 12>;

std::int64_t Quadrat(std::int32_t v) { return std::int64_t{v} * v; }

// The first direction of the largest cost, and its variance against the opposite direction.
template <typename T>
Av1CdefRichtung BesteRichtung(const std::array<T, 8>& cost) {
    Av1CdefRichtung r;
    T best = 0;
    for (int i = 0; i < 8; ++i)
        if (cost[static_cast<std::size_t>(i)] > best) {
            best = cost[static_cast<std::size_t>(i)];
            r.Direction = i;
        }
    r.Variance = (std::int64_t{best} - cost[static_cast<std::size_t>((r.Direction + 4) & 7)]) >> 10;
    return r;
}

// The direction with the largest cost and its variance, from the eight directions' sums.
Av1CdefRichtung AusTeilsummen(const std::array<std::array<std::int32_t, 15>, 8>& partial) {
    std::array<std::int64_t, 8> cost{};
    for (int i = 0; i < 8; ++i) {
        cost[2] += Quadrat(partial[2][static_cast<std::size_t>(i)]);
        cost[6] += Quadrat(partial[6][static_cast<std::size_t>(i)]);
    }
    cost[2] *= DivTable[8];
    cost[6] *= DivTable[8];
    for (int i = 0; i < 7; ++i) {
        const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(14 - i);
        cost[0] += (Quadrat(partial[0][a]) + Quadrat(partial[0][b])) * DivTable[a + 1];
        cost[4] += (Quadrat(partial[4][a]) + Quadrat(partial[4][b])) * DivTable[a + 1];
    }
    cost[0] += Quadrat(partial[0][7]) * DivTable[8];
    cost[4] += Quadrat(partial[4][7]) * DivTable[8];
    for (std::size_t i = 1; i < 8; i += 2) {
        for (std::size_t j = 0; j < 5; ++j) cost[i] += Quadrat(partial[i][3 + j]);
        cost[i] *= DivTable[8];
        for (std::size_t j = 0; j < 3; ++j)
            cost[i] += (Quadrat(partial[i][j]) + Quadrat(partial[i][10 - j])) * DivTable[2 * j + 2];
    }
    return BesteRichtung(cost);
}

// The six taps per k: primary along dir, secondary along dir -/+ 2, each at both signs.
Abgriffe AbgriffeFuer(int priStr, int secStr, int damping, int dir, int bitDepth) {
    const int coeffShift = std::clamp(bitDepth - 8, 0, 4);
    const auto tapRow = static_cast<std::size_t>((priStr >> coeffShift) & 1);
    const auto& d = tabellen::CdefDirections;
    const int priShift = priStr > 0 ? std::min(std::max(0, damping - Av1Cdef::GanzzahligerLogarithmus(priStr)), 30) : 0;
    const int secShift = secStr > 0 ? std::min(std::max(0, damping - Av1Cdef::GanzzahligerLogarithmus(secStr)), 30) : 0;
    Abgriffe taps{};
    std::size_t anzahl = 0;
    for (std::size_t k = 0; k < 2; ++k)
        for (int vorzeichen = -1; vorzeichen <= 1; vorzeichen += 2) {
            const auto& o = d[static_cast<std::size_t>(dir & 7)][k];
            taps[anzahl++] = {vorzeichen * o[0], vorzeichen * o[1], priStr, CdefPriTaps[tapRow][k], priShift};
            for (int versatz : {-2, 2}) {
                const auto& o2 = d[static_cast<std::size_t>((dir + versatz) & 7)][k];
                taps[anzahl++] = {vorzeichen * o2[0], vorzeichen * o2[1], secStr, CdefSecTaps[tapRow][k], secShift};
            }
        }
    return taps;
}

#if defined(__SSE2__)
// The sums of the eight directions as 15 entries in two vectors of 16-bit lanes (entries 0..7
// and 8..15): the eight values of a block row are at most 8 bits, so no sum leaves 16 bits.
struct Summen16 {
    __m128i Lo[8] = {}, Hi[8] = {};
};

// Adds x to the entries from lane s on; s is an immediate per instance.
template <int s>
inline void AbLane(__m128i x, __m128i& lo, __m128i& hi) {
    lo = _mm_add_epi16(lo, _mm_slli_si128(x, 2 * s));
    hi = _mm_add_epi16(hi, _mm_srli_si128(x, 2 * (8 - s)));
}

template <int i>
inline void ZeileInSummen(__m128i v, Summen16& t) {
    __m128i r = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
    r = _mm_shufflehi_epi16(_mm_shufflelo_epi16(r, 0x1B), 0x1B);
    const __m128i paar = _mm_packs_epi32(_mm_madd_epi16(v, _mm_set1_epi16(1)), _mm_setzero_si128());
    const __m128i paarRueck = _mm_shufflelo_epi16(paar, 0x1B);
    AbLane<i>(v, t.Lo[0], t.Hi[0]);
    AbLane<i>(paar, t.Lo[1], t.Hi[1]);
    AbLane<i>(paarRueck, t.Lo[3], t.Hi[3]);
    AbLane<i>(r, t.Lo[4], t.Hi[4]);
    AbLane<3 - i / 2>(v, t.Lo[5], t.Hi[5]);
    t.Lo[6] = _mm_add_epi16(t.Lo[6], v);
    AbLane<i / 2>(v, t.Lo[7], t.Hi[7]);
}

template <std::size_t... i>
void AlleZeilen(const __m128i (&zeilen)[8], Summen16& t, std::index_sequence<i...>) {
    (ZeileInSummen<static_cast<int>(i)>(zeilen[i], t), ...);
}

#if defined(__x86_64__)
bool HatAvx2() noexcept {
    static const bool ja = __builtin_cpu_supports("avx2");
    return ja;
}

// Each direction's weight per entry of its sums: Div_Table of the entry's sample count, zero
// where a direction has no entry. Direction 2 (row sums) is weighed apart.
constexpr std::array<std::array<std::int32_t, 16>, 8> Gewichte = [] {
    std::array<std::array<std::int32_t, 16>, 8> g{};
    for (std::size_t k = 0; k < 15; ++k) g[0][k] = g[4][k] = static_cast<std::int32_t>(DivTable[std::min(k, 14 - k) + 1]);
    for (std::size_t k = 0; k < 8; ++k) g[6][k] = 105;
    for (std::size_t i = 1; i < 8; i += 2) {
        for (std::size_t j = 0; j < 5; ++j) g[i][3 + j] = 105;
        for (std::size_t j = 0; j < 3; ++j) g[i][j] = g[i][10 - j] = static_cast<std::int32_t>(DivTable[2 * j + 2]);
    }
    return g;
}();

// BesteRichtung on the eight costs of a vector, without a branch per direction: the largest
// cost in every lane, then the first lane that holds it. Costs are not negative, so where all
// are zero it is direction 0, as there.
__attribute__((target("avx2"), always_inline)) inline Av1CdefRichtung BesteRichtungAvx2(__m256i kosten) {
    __m256i hoechst = _mm256_max_epi32(kosten, _mm256_permute2x128_si256(kosten, kosten, 1));
    hoechst = _mm256_max_epi32(hoechst, _mm256_shuffle_epi32(hoechst, _MM_SHUFFLE(1, 0, 3, 2)));
    hoechst = _mm256_max_epi32(hoechst, _mm256_shuffle_epi32(hoechst, _MM_SHUFFLE(2, 3, 0, 1)));
    const auto treffer = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(kosten, hoechst))));
    alignas(32) std::array<std::int32_t, 8> cost{};
    _mm256_store_si256(reinterpret_cast<__m256i*>(cost.data()), kosten);
    Av1CdefRichtung r;
    r.Direction = std::countr_zero(treffer);
    const auto d = static_cast<std::size_t>(r.Direction);
    r.Variance = (std::int64_t{cost[d]} - cost[(d + 4) & 7]) >> 10;
    return r;
}

// The eight costs in 32-bit lanes. A sum of n samples of at most 128 in magnitude squares to at
// most n times their squares, and its weight is 840 / n, so a whole cost stays below
// 840 * 64 * 128^2 < 2^31.
__attribute__((target("avx2"))) Av1CdefRichtung KostenAvx2(const Summen16& t, const __m128i (&zeilen)[8]) {
    __m256i k[8];
    for (std::size_t d = 0; d < 8; ++d) {
        if (d == 2) continue;
        const __m256i lo = _mm256_cvtepi16_epi32(t.Lo[d]), hi = _mm256_cvtepi16_epi32(t.Hi[d]);
        const __m256i wLo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Gewichte[d].data()));
        const __m256i wHi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Gewichte[d].data() + 8));
        k[d] = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_mullo_epi32(lo, lo), wLo),
                                _mm256_mullo_epi32(_mm256_mullo_epi32(hi, hi), wHi));
    }
    {
        const __m128i eins = _mm_set1_epi16(1);
        __m128i m[8];
        for (std::size_t i = 0; i < 8; ++i) m[i] = _mm_madd_epi16(zeilen[i], eins);
        const __m128i r0 = _mm_hadd_epi32(_mm_hadd_epi32(m[0], m[1]), _mm_hadd_epi32(m[2], m[3]));
        const __m128i r1 = _mm_hadd_epi32(_mm_hadd_epi32(m[4], m[5]), _mm_hadd_epi32(m[6], m[7]));
        const __m256i r = _mm256_set_m128i(r1, r0);
        k[2] = _mm256_mullo_epi32(_mm256_mullo_epi32(r, r), _mm256_set1_epi32(105));
    }
    const __m256i a01 = _mm256_hadd_epi32(k[0], k[1]), a23 = _mm256_hadd_epi32(k[2], k[3]);
    const __m256i a45 = _mm256_hadd_epi32(k[4], k[5]), a67 = _mm256_hadd_epi32(k[6], k[7]);
    const __m256i b0 = _mm256_hadd_epi32(a01, a23), b1 = _mm256_hadd_epi32(a45, a67);
    const __m256i summe = _mm256_add_epi32(_mm256_permute2x128_si256(b0, b1, 0x20), _mm256_permute2x128_si256(b0, b1, 0x31));
    return BesteRichtungAvx2(summe);
}
#endif
#endif

}  // namespace

int Av1Cdef::GanzzahligerLogarithmus(std::int64_t v) noexcept {
    return v > 1 ? 63 - std::countl_zero(static_cast<std::uint64_t>(v)) : 0;
}

#if defined(__SSE2__)
namespace {

// The search on the block's eight rows, centred on zero as 16-bit lanes.
Av1CdefRichtung AusZeilen(const __m128i (&zeilen)[8]) {
    Summen16 t;
    AlleZeilen(zeilen, t, std::make_index_sequence<8>{});
#if defined(__x86_64__)
    if (HatAvx2()) return KostenAvx2(t, zeilen);
#endif
    std::array<std::array<std::int32_t, 15>, 8> partial{};
    for (std::size_t d = 0; d < 8; ++d) {
        if (d == 2) continue;
        alignas(16) std::array<std::int16_t, 16> e{};
        _mm_store_si128(reinterpret_cast<__m128i*>(e.data()), t.Lo[d]);
        _mm_store_si128(reinterpret_cast<__m128i*>(e.data() + 8), t.Hi[d]);
        for (std::size_t k = 0; k < 15; ++k) partial[d][k] = e[k];
    }
    for (std::size_t i = 0; i < 8; ++i) {
        alignas(16) std::array<std::int16_t, 8> e{};
        _mm_store_si128(reinterpret_cast<__m128i*>(e.data()), zeilen[i]);
        std::int32_t summe = 0;
        for (const std::int16_t v : e) summe += v;
        partial[2][i] = summe;
    }
    return AusTeilsummen(partial);
}

}  // namespace
#endif

Av1CdefRichtung Av1Cdef::Richtungssuche16(const std::int16_t* block, std::ptrdiff_t stride, int bitDepth) {
    const int shift = std::clamp(bitDepth, 8, 12) - 8;
#if defined(__SSE2__)
    __m128i zeilen[8];
    const __m128i anzahl = _mm_cvtsi32_si128(shift), mitte = _mm_set1_epi16(128);
    for (std::size_t i = 0; i < 8; ++i)
        zeilen[i] = _mm_sub_epi16(
            _mm_sra_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + static_cast<std::ptrdiff_t>(i) * stride)), anzahl),
            mitte);
    return AusZeilen(zeilen);
#else
    (void)shift;
    std::array<std::int32_t, 64> b{};
    for (std::size_t i = 0; i < 8; ++i)
        for (std::size_t j = 0; j < 8; ++j) b[i * 8 + j] = block[static_cast<std::ptrdiff_t>(i) * stride + static_cast<std::ptrdiff_t>(j)];
    return Richtungssuche(b, 8, 8, 0, 0, bitDepth);
#endif
}

#if defined(__SSE2__) && defined(__x86_64__)
namespace {

// Two neighbouring blocks at once: the 128-bit lanes of a 256-bit vector hold one block each,
// and every step of the one-block search (byte shifts, shuffles, pair sums) stays within its
// lane, so the sums come out as the one-block search's, side by side. One direction at a time
// over the eight rows, so its two sums and the rows stay in registers.
// Adds x to the entries from lane s on. Schmal: x has entries in lanes 0..3 only, so a shift
// by fewer than 5 lanes moves nothing into the upper vector.
template <int s, bool schmal = false>
__attribute__((target("avx2"), always_inline)) inline void AbLanePaar(__m256i x, __m256i& lo, __m256i& hi) {
    if constexpr (s == 0) {
        lo = _mm256_add_epi16(lo, x);
    } else {
        lo = _mm256_add_epi16(lo, _mm256_slli_si256(x, 2 * s));
        if constexpr (!schmal || s >= 5) hi = _mm256_add_epi16(hi, _mm256_srli_si256(x, 2 * (8 - s)));
    }
}

// What the directions add up of the block's rows: the rows, their pair sums (four entries) and
// the sums of rows 2q and 2q + 1.
struct ZeilenPaar {
    __m256i Zeile[8], Paar[8], Doppel[4];
};
// The weighed squares of a direction's entries (0..7 in lo, 8.. in hi), per lane four 32-bit
// values that add up to its cost. Entries k and n - k (n = 14 for directions 0 and 4, 10 for
// the odd ones) have one weight: each such pair goes next to each other, so one multiply-add
// squares and adds both and one product per pair of entries weighs them.
template <bool ungerade>
__attribute__((target("avx2"), always_inline)) inline __m256i GewogeneQuadrate(__m256i lo, __m256i hi) {
    if constexpr (!ungerade) {
        // Entries 14 - j (upper lane 6 - j) beside entry j, for j up to 6; entry 7 stands alone.
        const __m256i zurueck = _mm256_shuffle_epi8(
            hi, _mm256_broadcastsi128_si256(_mm_setr_epi8(12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1, -1, -1)));
        const __m256i a = _mm256_unpacklo_epi16(lo, zurueck), b = _mm256_unpackhi_epi16(lo, zurueck);
        return _mm256_add_epi32(_mm256_mullo_epi32(_mm256_madd_epi16(a, a), _mm256_setr_epi32(840, 420, 280, 210, 840, 420, 280, 210)),
                                _mm256_mullo_epi32(_mm256_madd_epi16(b, b), _mm256_setr_epi32(168, 140, 120, 105, 168, 140, 120, 105)));
    } else {
        // Entries 10, 9, 8 beside 0, 1, 2; entries 3..7 all weigh 105, 4..7 squared in pairs
        // of their own.
        const __m256i zurueck =
            _mm256_shuffle_epi8(hi, _mm256_broadcastsi128_si256(_mm_setr_epi8(4, 5, 2, 3, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)));
        const __m256i a = _mm256_unpacklo_epi16(lo, zurueck);
        return _mm256_add_epi32(_mm256_mullo_epi32(_mm256_madd_epi16(a, a), _mm256_setr_epi32(420, 210, 140, 105, 420, 210, 140, 105)),
                                _mm256_mullo_epi32(_mm256_madd_epi16(lo, lo), _mm256_setr_epi32(0, 0, 105, 105, 0, 0, 105, 105)));
    }
}

// Per lane four 32-bit values that add up to the block's cost in direction d. Directions 4 and 3
// get their entries in reverse order, as directions 0 and 1 with the rows taken bottom up: their
// weights are symmetric, so the costs stay the same, and no row needs reversing.
template <int d, std::size_t... i>
__attribute__((target("avx2"), always_inline)) inline __m256i KostenIn(const ZeilenPaar& z, std::index_sequence<i...>) {
    __m256i lo = _mm256_setzero_si256(), hi = _mm256_setzero_si256();
    if constexpr (d == 0) (AbLanePaar<static_cast<int>(i)>(z.Zeile[i], lo, hi), ...);
    if constexpr (d == 4) (AbLanePaar<7 - static_cast<int>(i)>(z.Zeile[i], lo, hi), ...);
    if constexpr (d == 1) (AbLanePaar<static_cast<int>(i), true>(z.Paar[i], lo, hi), ...);
    if constexpr (d == 3) (AbLanePaar<7 - static_cast<int>(i), true>(z.Paar[i], lo, hi), ...);
    if constexpr (d == 5) {
        AbLanePaar<3>(z.Doppel[0], lo, hi);
        AbLanePaar<2>(z.Doppel[1], lo, hi);
        AbLanePaar<1>(z.Doppel[2], lo, hi);
        AbLanePaar<0>(z.Doppel[3], lo, hi);
    }
    if constexpr (d == 7) {
        AbLanePaar<0>(z.Doppel[0], lo, hi);
        AbLanePaar<1>(z.Doppel[1], lo, hi);
        AbLanePaar<2>(z.Doppel[2], lo, hi);
        AbLanePaar<3>(z.Doppel[3], lo, hi);
    }
    // Direction 6 (column sums) has eight entries of one weight: squared in pairs, weighed once.
    if constexpr (d == 6) {
        lo = _mm256_add_epi16(_mm256_add_epi16(z.Doppel[0], z.Doppel[1]), _mm256_add_epi16(z.Doppel[2], z.Doppel[3]));
        return _mm256_mullo_epi32(_mm256_madd_epi16(lo, lo), _mm256_set1_epi32(105));
    }
    return GewogeneQuadrate<d % 2 == 1>(lo, hi);
}

__attribute__((target("avx2"))) std::array<Av1CdefRichtung, 2> RichtungssuchePaarAvx2(const std::int16_t* bloecke,
                                                                                      std::ptrdiff_t stride, int shift) {
    ZeilenPaar z;
    __m256i (&zeilen)[8] = z.Zeile;
    const __m128i anzahl = _mm_cvtsi32_si128(shift);
    const __m256i mitte = _mm256_set1_epi16(128);
    for (std::size_t i = 0; i < 8; ++i)
        zeilen[i] = _mm256_sub_epi16(
            _mm256_sra_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bloecke + static_cast<std::ptrdiff_t>(i) * stride)), anzahl),
            mitte);
    __m256i m[8];
    for (std::size_t i = 0; i < 8; ++i) {
        m[i] = _mm256_madd_epi16(zeilen[i], _mm256_set1_epi16(1));
        z.Paar[i] = _mm256_packs_epi32(m[i], _mm256_setzero_si256());
    }
    for (std::size_t q = 0; q < 4; ++q) z.Doppel[q] = _mm256_add_epi16(zeilen[2 * q], zeilen[2 * q + 1]);
    constexpr auto acht = std::make_index_sequence<8>{};
    __m256i k2;
    {
        // Direction 2 sums whole rows.
        const __m256i r0 = _mm256_hadd_epi32(_mm256_hadd_epi32(m[0], m[1]), _mm256_hadd_epi32(m[2], m[3]));
        const __m256i r1 = _mm256_hadd_epi32(_mm256_hadd_epi32(m[4], m[5]), _mm256_hadd_epi32(m[6], m[7]));
        // A row sum of eight samples fits 16 bits: packed, squared in pairs, weighed once.
        const __m256i r = _mm256_packs_epi32(r0, r1);
        k2 = _mm256_mullo_epi32(_mm256_madd_epi16(r, r), _mm256_set1_epi32(105));
    }
    const __m256i a01 = _mm256_hadd_epi32(KostenIn<0>(z, acht), KostenIn<1>(z, acht));
    const __m256i a23 = _mm256_hadd_epi32(k2, KostenIn<3>(z, acht));
    const __m256i b0 = _mm256_hadd_epi32(a01, a23);
    const __m256i a45 = _mm256_hadd_epi32(KostenIn<4>(z, acht), KostenIn<5>(z, acht));
    const __m256i a67 = _mm256_hadd_epi32(KostenIn<6>(z, acht), KostenIn<7>(z, acht));
    const __m256i b1 = _mm256_hadd_epi32(a45, a67);
    return {BesteRichtungAvx2(_mm256_permute2x128_si256(b0, b1, 0x20)), BesteRichtungAvx2(_mm256_permute2x128_si256(b0, b1, 0x31))};
}

}  // namespace
#endif

std::array<Av1CdefRichtung, 2> Av1Cdef::Richtungssuche16Paar(const std::int16_t* bloecke, std::ptrdiff_t stride,
                                                             int bitDepth) {
#if defined(__SSE2__) && defined(__x86_64__)
    if (HatAvx2()) return RichtungssuchePaarAvx2(bloecke, stride, std::clamp(bitDepth, 8, 12) - 8);
#endif
    return {Richtungssuche16(bloecke, stride, bitDepth), Richtungssuche16(bloecke + 8, stride, bitDepth)};
}

namespace {

// Whether the 8x8 block at (x, y) lies inside a plane of width x height samples.
bool BlockImBild(std::span<const Av1Probe> samples, int width, int height, int x, int y) noexcept {
    return x >= 0 && y >= 0 && x + 8 <= width && y + 8 <= height &&
           samples.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

Av1CdefRichtung Av1Cdef::Richtungssuche(std::span<const Av1Probe> samples, int width, int height, int x, int y,
                                        int bitDepth) {
    if (!BlockImBild(samples, width, height, x, y)) return {};
    const int shift = std::clamp(bitDepth, 8, 12) - 8;
    std::array<std::array<std::int32_t, 15>, 8> partial{};
#if defined(__SSE2__)
    __m128i zeilen[8];
    const __m128i anzahl = _mm_cvtsi32_si128(shift), mitte = _mm_set1_epi32(128);
    for (std::size_t i = 0; i < 8; ++i) {
        const Av1Probe* zeile = samples.data() + static_cast<std::ptrdiff_t>(y + static_cast<int>(i)) * width + x;
        // Eight 16-bit samples widened to two halves of 32-bit lanes.
        const __m128i acht = _mm_loadu_si128(reinterpret_cast<const __m128i*>(zeile));
        const __m128i links = _mm_unpacklo_epi16(acht, _mm_setzero_si128()), rechts = _mm_unpackhi_epi16(acht, _mm_setzero_si128());
        const __m128i a = _mm_sub_epi32(_mm_sra_epi32(links, anzahl), mitte);
        const __m128i b = _mm_sub_epi32(_mm_sra_epi32(rechts, anzahl), mitte);
        zeilen[i] = _mm_packs_epi32(a, b);
    }
    return AusZeilen(zeilen);
#else
    // Each row adds to a run of neighbouring entries in every direction's sums, so the loops
    // over a row are fixed-length vector adds.
    for (int i = 0; i < 8; ++i) {
        const Av1Probe* zeile = samples.data() + static_cast<std::ptrdiff_t>(y + i) * width + x;
        std::array<std::int32_t, 8> v{}, rueck{};
        std::array<std::int32_t, 4> paar{};
        for (std::size_t j = 0; j < 8; ++j) v[j] = (zeile[j] >> shift) - 128;
        for (std::size_t j = 0; j < 8; ++j) rueck[j] = v[7 - j];
        for (std::size_t k = 0; k < 4; ++k) paar[k] = v[2 * k] + v[2 * k + 1];
        const auto ui = static_cast<std::size_t>(i), halb = ui / 2;
        std::int32_t summe = 0;
        for (std::size_t j = 0; j < 8; ++j) {
            summe += v[j];
            partial[0][ui + j] += v[j];
            partial[4][ui + j] += rueck[j];
            partial[5][3 - halb + j] += v[j];
            partial[6][j] += v[j];
            partial[7][halb + j] += v[j];
        }
        for (std::size_t k = 0; k < 4; ++k) {
            partial[1][ui + k] += paar[k];
            partial[3][ui + k] += paar[3 - k];
        }
        partial[2][ui] = summe;
    }
#endif
    return AusTeilsummen(partial);
}

Av1CdefRichtung Av1Cdef::RichtungssucheEinfach(std::span<const Av1Probe> samples, int width, int height, int x, int y,
                                              int bitDepth) {
    if (!BlockImBild(samples, width, height, x, y)) return {};
    const int shift = std::clamp(bitDepth, 8, 12) - 8;
    // Eight samples of at most 12 bits: the partial sums fit 32 bits, the costs take 64.
    std::array<std::array<std::int32_t, 15>, 8> partial{};
    for (int i = 0; i < 8; ++i) {
        const Av1Probe* zeile = samples.data() + static_cast<std::ptrdiff_t>(y + i) * width + x;
        for (int j = 0; j < 8; ++j) {
            const std::int32_t v = (zeile[j] >> shift) - 128;
            partial[0][static_cast<std::size_t>(i + j)] += v;
            partial[1][static_cast<std::size_t>(i + j / 2)] += v;
            partial[2][static_cast<std::size_t>(i)] += v;
            partial[3][static_cast<std::size_t>(3 + i - j / 2)] += v;
            partial[4][static_cast<std::size_t>(7 + i - j)] += v;
            partial[5][static_cast<std::size_t>(3 - i / 2 + j)] += v;
            partial[6][static_cast<std::size_t>(j)] += v;
            partial[7][static_cast<std::size_t>(i / 2 + j)] += v;
        }
    }
    return AusTeilsummen(partial);
}

int Av1Cdef::PrimaerstaerkeNachVarianz(int priStr, std::int64_t variance) noexcept {
    if (variance <= 0) return 0;
    if (variance < 64) return (priStr * 4 + 8) >> 4;
    return (priStr * (4 + std::min(GanzzahligerLogarithmus(variance >> 6), 12)) + 8) >> 4;
}

int Av1Cdef::ChromaRichtung(int subX, int subY, int dir) noexcept {
    return tabellen::CdefUvDir[static_cast<std::size_t>(std::clamp(subX, 0, 1))][static_cast<std::size_t>(std::clamp(subY, 0, 1))]
                              [static_cast<std::size_t>(dir & 7)];
}

int Av1Cdef::Beschraenke(int diff, int threshold, int damping) noexcept {
    if (threshold <= 0) return 0;
    const int adj = std::max(0, damping - GanzzahligerLogarithmus(threshold));
    const int betrag = std::abs(diff);
    const int v = std::min(betrag, std::max(0, threshold - (betrag >> std::min(adj, 30))));
    return diff < 0 ? -v : v;
}

namespace {

// The standard's filter of one block. Source row y starts at source + (y - sourceFirstRow) *
// width; only rows a tap of the block can reach inside the region are read.
template <typename Sample>
void FiltereSchlicht(const Sample* source, int sourceFirstRow, Av1Probe* destination, int width, int x0, int y0, int w,
                     int h, int priStr, int secStr, int damping, int dir, int bitDepth, int colStart, int rowStart,
                     int colEnd, int rowEnd) {
    const Abgriffe taps = AbgriffeFuer(priStr, secStr, damping, dir, bitDepth);
    const std::size_t anzahl = taps.size();
    auto beschraenke = [](int diff, int threshold, int shift) {
        if (threshold <= 0) return 0;
        const int betrag = diff < 0 ? -diff : diff;
        const int v = std::min(betrag, std::max(0, threshold - (betrag >> shift)));
        return diff < 0 ? -v : v;
    };
    auto lies = [&](int y, int x) -> int {
        return source[static_cast<std::ptrdiff_t>(y - sourceFirstRow) * width + x];
    };
    // Taps reach at most two samples: a block that far inside the region needs no checks.
    const bool innen = x0 - 2 >= colStart && y0 - 2 >= rowStart && x0 + w + 2 <= colEnd && y0 + h + 2 <= rowEnd;
    for (int i = 0; i < h; ++i) {
        const int y = y0 + i;
        for (int j = 0; j < w; ++j) {
            const int x = x0 + j;
            const int wert = lies(y, x);
            int summe = 0, hoch = wert, tief = wert;
            for (std::size_t t = 0; t < anzahl; ++t) {
                const Tap& tp = taps[t];
                const int yy = y + tp.Dy, xx = x + tp.Dx;
                if (!innen && (yy < rowStart || yy >= rowEnd || xx < colStart || xx >= colEnd)) continue;
                const int p = lies(yy, xx);
                summe += tp.Gewicht * beschraenke(p - wert, tp.Staerke, tp.Shift);
                hoch = std::max(hoch, p);
                tief = std::min(tief, p);
            }
            destination[static_cast<std::ptrdiff_t>(y) * width + x] =
                std::clamp(wert + ((8 + summe - (summe < 0 ? 1 : 0)) >> 4), tief, hoch);
        }
    }
}

}  // namespace

#if defined(__x86_64__)
namespace {
__attribute__((target("avx2"))) void RandblockAvx2(const Av1CdefFenster& fenster, Av1Probe* destination, int x0, int y0,
                                                   int w, int h, int priStr, int secStr, int damping, int dir, int bitDepth,
                                                   int colEnd, int rowEnd);
}  // namespace
#endif

bool Av1Cdef::FiltereBlock(std::span<const Av1Probe> source, std::span<Av1Probe> destination, int width, int height,
                           int x0, int y0, int w, int h, int priStr, int secStr, int damping, int dir, int bitDepth,
                           int colStart, int rowStart, int colEnd, int rowEnd) {
    const auto n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (x0 < 0 || y0 < 0 || x0 + w > width || y0 + h > height || source.size() < n || destination.size() < n) return false;
    colStart = std::max(colStart, 0);
    rowStart = std::max(rowStart, 0);
    colEnd = std::min(colEnd, width);
    rowEnd = std::min(rowEnd, height);
    // Without strengths every sample keeps its value, which the destination already holds.
    if (priStr <= 0 && secStr <= 0) {
        if (source.data() != destination.data())
            for (int i = 0; i < h; ++i)
                for (int j = 0; j < w; ++j) {
                    const std::size_t k = static_cast<std::size_t>(y0 + i) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x0 + j);
                    destination[k] = source[k];
                }
        return true;
    }
    FiltereSchlicht(source.data(), 0, destination.data(), width, x0, y0, w, h, priStr, secStr, damping, dir, bitDepth,
                    colStart, rowStart, colEnd, rowEnd);
    return true;
}

bool Av1Cdef::FiltereImFenster(const Av1CdefFenster& fenster, std::span<Av1Probe> destination, int height, int x0,
                               int y0, int w, int h, int priStr, int secStr, int damping, int dir, int bitDepth,
                               int colEnd, int rowEnd) {
    const int width = fenster.Width;
    const auto n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    colEnd = std::min(colEnd, width);
    rowEnd = std::min(rowEnd, height);
    // The window must hold every row a tap of the block can reach inside the region.
    const int brauchtVon = std::max(y0 - 2, 0), brauchtBis = std::max(std::min(y0 + h + 2, rowEnd), y0 + h);
    if (x0 < 0 || y0 < 0 || w < 0 || h < 0 || x0 + w > width || y0 + h > height || destination.size() < n ||
        width <= 0 || brauchtVon < fenster.FirstRow ||
        static_cast<std::size_t>(std::max(brauchtBis - fenster.FirstRow, 0)) * static_cast<std::size_t>(width) > fenster.Samples.size())
        return false;
    if (priStr <= 0 && secStr <= 0) return true;
#if defined(__x86_64__)
    if ((w == 4 || w == 8) && h <= 8 && x0 + w <= colEnd && y0 + h <= rowEnd && bitDepth <= 12 && priStr < 256 &&
        secStr < 256 && HatAvx2()) {
        RandblockAvx2(fenster, destination.data(), x0, y0, w, h, priStr, secStr, damping, dir, bitDepth, colEnd, rowEnd);
        return true;
    }
#endif
    FiltereSchlicht(fenster.Samples.data(), fenster.FirstRow, destination.data(), width, x0, y0, w, h, priStr, secStr,
                    damping, dir, bitDepth, 0, 0, colEnd, rowEnd);
    return true;
}

namespace {

#if defined(__x86_64__)
// What the wide kernel needs of the taps: per k and sign the offsets of the primary tap and the
// two secondary ones (t = 6k + 3 * sign + {0, 1, 2}), and per kind its strength, shift and weights.
// KernFuer writes every member; they carry no initialisers, whose clearing pass would cost
// about as much as the taps themselves, once per block.
struct Kernabgriffe {
    std::array<std::ptrdiff_t, 12> Versatz;
    std::array<int, 2> Staerke, Shift;
    std::array<std::array<int, 2>, 2> Gewicht;  // [k][kind]
};

// Spalte: the distance of neighbouring samples of a row (2 where two planes' rows are interleaved).
Kernabgriffe KernFuer(int priStr, int secStr, int damping, int dir, int bitDepth, std::ptrdiff_t stride,
                      std::ptrdiff_t spalte = 1) noexcept {
    const int coeffShift = std::clamp(bitDepth - 8, 0, 4);
    const auto tapRow = static_cast<std::size_t>((priStr >> coeffShift) & 1);
    Kernabgriffe a;
    a.Staerke = {priStr, secStr};
    a.Shift = {priStr > 0 ? std::min(std::max(0, damping - Av1Cdef::GanzzahligerLogarithmus(priStr)), 30) : 0,
               secStr > 0 ? std::min(std::max(0, damping - Av1Cdef::GanzzahligerLogarithmus(secStr)), 30) : 0};
    const auto& d = tabellen::CdefDirections;
    const auto& pri = d[static_cast<std::size_t>(dir & 7)];
    const auto& sec1 = d[static_cast<std::size_t>((dir - 2) & 7)];
    const auto& sec2 = d[static_cast<std::size_t>((dir + 2) & 7)];
    for (std::size_t k = 0; k < 2; ++k) {
        const std::ptrdiff_t o[3] = {pri[k][0] * stride + pri[k][1] * spalte, sec1[k][0] * stride + sec1[k][1] * spalte,
                                     sec2[k][0] * stride + sec2[k][1] * spalte};
        for (std::size_t j = 0; j < 3; ++j) {
            a.Versatz[6 * k + j] = -o[j];
            a.Versatz[6 * k + 3 + j] = o[j];
        }
        a.Gewicht[k] = {CdefPriTaps[tapRow][k], CdefSecTaps[tapRow][k]};
    }
    return a;
}

// Sixteen samples from rows z, z + a1, z + a2 and z + a3: eight from each of the first two, or
// four from each of the four.
__attribute__((target("avx2"), always_inline)) inline __m256i Lade16(const std::int16_t* z, bool vierer, std::ptrdiff_t a1,
                                                                    std::ptrdiff_t a2, std::ptrdiff_t a3) {
    if (!vierer)
        return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(z))),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(z + a1)), 1);
    const __m128i a = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(z)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(z + a1)));
    const __m128i b = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(z + a2)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(z + a3)));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(a), b, 1);
}

// The inner-block filter on sixteen samples at once: two rows of eight, or four rows of four.
// With Rand, taps that read Unerreichbar lie outside the region: they add nothing and leave the
// range alone.
constexpr std::int16_t Unerreichbar = 0x7FFF;

// The blocks one kernel call filters with one set of taps: one, or the two chroma planes' blocks
// at the same place, whose rows lie the same strides apart.
struct Kernbloecke {
    std::array<const std::int16_t*, 2> Quelle;
    std::array<Av1Probe*, 2> Ziel;
    int Anzahl;
};

// Arten says which kinds of taps have a strength: 1 primary, 2 secondary, 3 both. With one kind
// alone the taps' range needs neither those of the other kind nor the final clip: the active
// taps' weights add up to 12, so (8 + sum - (sum < 0)) >> 4 moves a sample by at most 12/16 of
// its largest constrained difference, rounded towards it, and a constrained difference is never
// larger than the difference itself: the result lies between the sample and its active taps.
// Verschraenkt (with eight-wide rows): each source row holds four samples of both chroma planes
// interleaved, the results go to Ziel[0] and Ziel[1], four per row each.
template <bool Rand, bool vierer, int Arten, bool Verschraenkt = false>
__attribute__((target("avx2"), always_inline)) inline void InnenblockKern(const Kernbloecke& bloecke, std::ptrdiff_t sourceStride,
                                                    std::ptrdiff_t destinationStride, int h, const Kernabgriffe& taps) {
    const int zeilen = vierer ? 4 : 2;
    const __m256i null = _mm256_setzero_si256(), acht = _mm256_set1_epi16(8);
    constexpr bool beide = Arten == 3;
    const __m256i staerke[2] = {_mm256_set1_epi16(static_cast<std::int16_t>(taps.Staerke[0])),
                                _mm256_set1_epi16(static_cast<std::int16_t>(taps.Staerke[1]))};
    const __m128i shift[2] = {_mm_cvtsi32_si128(taps.Shift[0]), _mm_cvtsi32_si128(taps.Shift[1])};
    const __m256i gewicht[2] = {_mm256_set1_epi16(static_cast<std::int16_t>(taps.Gewicht[0][0])),
                                _mm256_set1_epi16(static_cast<std::int16_t>(taps.Gewicht[1][0]))};
    for (int b = 0; b < bloecke.Anzahl; ++b) {
        for (int i = 0; i < h; i += zeilen) {
            const std::int16_t* zeile = bloecke.Quelle[static_cast<std::size_t>(b)] + i * sourceStride;
            // Rows past the block's end repeat its last row; their results are not stored. Kept in
            // registers: an array here went through memory and stalled the loads that followed.
            const int uebrig = h - 1 - i;
            const std::ptrdiff_t a1 = std::min(1, uebrig) * sourceStride, a2 = std::min(2, uebrig) * sourceStride,
                                 a3 = std::min(3, uebrig) * sourceStride;
            const __m256i wert = Lade16(zeile, vierer, a1, a2, a3);
            [[maybe_unused]] __m256i hoch = wert, tief = wert;
            // The constrained differences summed per k and kind, weighed once per sum. Every
            // step stays in 16 bits: samples of at most 12 bits differ by less than 2^12 (an
            // unavailable tap by less than 2^15), a constrained difference is at most the
            // strength (below 256) in magnitude, and the weighed sum of all twelve at most
            // 2 * (4 + 2) * 255 + 4 * (2 + 1) * 255 < 2^13.
            __m256i primaer[2] = {null, null}, sekundaer[2] = {null, null};
            // Unrolled, each tap's kind and weight are fixed at compile time.
#pragma GCC unroll 12
            for (std::size_t t = 0; t < taps.Versatz.size(); ++t) {
                const std::size_t art = t % 3 == 0 ? 0 : 1, k = t / 6;
                if (((Arten >> art) & 1) == 0) continue;
                const __m256i p = Lade16(zeile + taps.Versatz[t], vierer, a1, a2, a3);
                __m256i aussen = null;
                if constexpr (Rand) aussen = _mm256_cmpeq_epi16(p, _mm256_set1_epi16(Unerreichbar));
                if constexpr (beide) {
                    hoch = _mm256_max_epi16(hoch, Rand ? _mm256_andnot_si256(aussen, p) : p);
                    tief = _mm256_min_epi16(tief, p);
                }
                const __m256i diff = _mm256_sub_epi16(p, wert);
                const __m256i betrag = _mm256_abs_epi16(diff);
                // max(0, strength - (|diff| >> shift)) as one unsigned saturating difference.
                const __m256i rest = _mm256_subs_epu16(staerke[art], _mm256_srl_epi16(betrag, shift[art]));
                __m256i c = _mm256_sign_epi16(_mm256_min_epi16(betrag, rest), diff);
                if constexpr (Rand) c = _mm256_andnot_si256(aussen, c);
                __m256i& ziel = art == 0 ? primaer[k] : sekundaer[k];
                ziel = _mm256_add_epi16(ziel, c);
            }
            // Secondary taps weigh 2 and 1 at every strength.
            const __m256i summe = _mm256_add_epi16(
                _mm256_add_epi16(_mm256_mullo_epi16(gewicht[0], primaer[0]), _mm256_mullo_epi16(gewicht[1], primaer[1])),
                _mm256_add_epi16(_mm256_add_epi16(sekundaer[0], sekundaer[0]), sekundaer[1]));
            const __m256i negativ = _mm256_cmpgt_epi16(null, summe);
            const __m256i runde = _mm256_srai_epi16(_mm256_add_epi16(_mm256_add_epi16(summe, acht), negativ), 4);
            __m256i ergebnis = _mm256_add_epi16(wert, runde);
            if constexpr (beide) ergebnis = _mm256_min_epi16(_mm256_max_epi16(ergebnis, tief), hoch);
            Av1Probe* ziel = bloecke.Ziel[static_cast<std::size_t>(b)] + i * destinationStride;
            if constexpr (Verschraenkt) {
                // Per row the first plane's four results, then the second's.
                const __m256i getrennt = _mm256_shuffle_epi8(
                    ergebnis, _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15)));
                const __m128i oben = _mm256_castsi256_si128(getrennt), unten = _mm256_extracti128_si256(getrennt, 1);
                Av1Probe* const zweite = bloecke.Ziel[1] + i * destinationStride;
                _mm_storel_epi64(reinterpret_cast<__m128i*>(ziel), oben);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(zweite), _mm_unpackhi_epi64(oben, oben));
                if (i + 1 < h) {
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(ziel + destinationStride), unten);
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(zweite + destinationStride), _mm_unpackhi_epi64(unten, unten));
                }
                continue;
            }
            // The 16-bit results go straight into the plane's rows.
            const __m128i oben = _mm256_castsi256_si128(ergebnis), unten = _mm256_extracti128_si256(ergebnis, 1);
            if (!vierer) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel), oben);
                if (i + 1 < h) _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel + destinationStride), unten);
                continue;
            }
            const __m128i teile[4] = {oben, _mm_unpackhi_epi64(oben, oben), unten, _mm_unpackhi_epi64(unten, unten)};
            for (int k = 0; k < 4 && i + k < h; ++k)
                _mm_storel_epi64(reinterpret_cast<__m128i*>(ziel + k * destinationStride), teile[k]);
        }
    }
}

// The kernel for the kinds of taps in use: 1 primary, 2 secondary, 3 both.
template <bool Rand, bool vierer, bool Verschraenkt = false>
__attribute__((target("avx2"), always_inline)) inline void InnenblockNachArten(int arten, const Kernbloecke& bloecke,
                                                                             std::ptrdiff_t sourceStride,
                                                                             std::ptrdiff_t destinationStride, int h,
                                                                             const Kernabgriffe& taps) {
    if (arten == 1) InnenblockKern<Rand, vierer, 1, Verschraenkt>(bloecke, sourceStride, destinationStride, h, taps);
    else if (arten == 2) InnenblockKern<Rand, vierer, 2, Verschraenkt>(bloecke, sourceStride, destinationStride, h, taps);
    else InnenblockKern<Rand, vierer, 3, Verschraenkt>(bloecke, sourceStride, destinationStride, h, taps);
}

template <bool Rand>
__attribute__((target("avx2"), always_inline)) inline void InnenblockAvx2(const Kernbloecke& bloecke, std::ptrdiff_t sourceStride,
                                                    std::ptrdiff_t destinationStride, int w, int h, const Kernabgriffe& taps,
                                                    bool verschraenkt = false) {
    // Without any strength every kind's constrained differences are zero: the two-kind kernel
    // then keeps each sample.
    const int arten = (taps.Staerke[0] > 0 ? 1 : 0) | (taps.Staerke[1] > 0 ? 2 : 0);
    if constexpr (!Rand) {
        if (verschraenkt) {
            InnenblockNachArten<false, false, true>(arten, bloecke, sourceStride, destinationStride, h, taps);
            return;
        }
    }
    if (w == 4) InnenblockNachArten<Rand, true>(arten, bloecke, sourceStride, destinationStride, h, taps);
    else InnenblockNachArten<Rand, false>(arten, bloecke, sourceStride, destinationStride, h, taps);
}

// A block near the region's edge: its neighbourhood is copied into a small padded block in
// which positions outside the region hold Unerreichbar, so the wide kernel serves it too.
__attribute__((target("avx2"))) void RandblockAvx2(const Av1CdefFenster& fenster, Av1Probe* destination, int x0, int y0,
                                                   int w, int h, int priStr, int secStr, int damping, int dir, int bitDepth,
                                                   int colEnd, int rowEnd) {
    constexpr int Stride = 16;
    std::array<std::int16_t, 12 * Stride> umfeld{};
    for (int i = 0; i < h + 4; ++i) {
        const int y = y0 - 2 + i;
        const bool zeileDa = y >= 0 && y < rowEnd;
        const std::int16_t* zeile =
            zeileDa ? fenster.Samples.data() + static_cast<std::ptrdiff_t>(y - fenster.FirstRow) * fenster.Width : nullptr;
        for (int j = 0; j < Stride; ++j) {
            const int x = x0 - 2 + j;
            umfeld[static_cast<std::size_t>(i * Stride + j)] = zeileDa && j < w + 4 && x >= 0 && x < colEnd ? zeile[x] : Unerreichbar;
        }
    }
    const Kernbloecke block{{umfeld.data() + 2 * Stride + 2, nullptr},
                            {destination + static_cast<std::ptrdiff_t>(y0) * fenster.Width + x0, nullptr}, 1};
    InnenblockAvx2<true>(block, Stride, fenster.Width, w, h, KernFuer(priStr, secStr, damping, dir, bitDepth, Stride));
}
#endif

}  // namespace

#if defined(__x86_64__)
namespace {

// The wide kernel on blocks of one set of taps, with the taps from a small table. A frame has few
// strength sets (one per 64x64 area, from a short list), eight directions and two plane
// widths, and both chroma planes of a block share all of them: the taps are kept per key in a
// direct-mapped table, where luma and chroma blocks, which alternate, do not evict each
// other's. The key packs strengths (below 256), damping, depth, direction and stride into one
// word; parameters that do not fit it get their taps made afresh.
__attribute__((target("avx2"))) void InnenblockTabelleAvx2(const Kernbloecke& bloecke, std::ptrdiff_t sourceStride,
                                                           std::ptrdiff_t destinationStride, int w, int h, int priStr,
                                                           int secStr, int damping, int dir, int bitDepth,
                                                           bool verschraenkt) noexcept {
    struct Eintrag {
        std::uint64_t Schluessel = ~std::uint64_t{0};
        Kernabgriffe Taps;
    };
    thread_local std::array<Eintrag, 64> tabelle;
    const bool passt = priStr >= 0 && priStr < 256 && secStr >= 0 && secStr < 256 && damping >= 0 && damping < 256 &&
                       dir >= 0 && dir < 8 && bitDepth >= 0 && bitDepth < 16 && sourceStride >= 0 && sourceStride < (std::ptrdiff_t{1} << 31);
    const std::ptrdiff_t spalte = verschraenkt ? 2 : 1;
    if (!passt) {
        InnenblockAvx2<false>(bloecke, sourceStride, destinationStride, w, h,
                              KernFuer(priStr, secStr, damping, dir, bitDepth, sourceStride, spalte), verschraenkt);
        return;
    }
    const std::uint64_t schluessel = static_cast<std::uint64_t>(sourceStride) << 32 | static_cast<std::uint64_t>(priStr) << 24 |
                                     static_cast<std::uint64_t>(secStr) << 16 | static_cast<std::uint64_t>(damping) << 8 |
                                     static_cast<std::uint64_t>(verschraenkt) << 7 | static_cast<std::uint64_t>(bitDepth) << 3 |
                                     static_cast<std::uint64_t>(dir);
    const std::uint64_t streuung = (schluessel >> 8) * 0x9E3779B97F4A7C15u;
    Eintrag& e = tabelle[static_cast<std::size_t>(dir) | static_cast<std::size_t>(streuung >> 61) << 3];
    if (e.Schluessel != schluessel) {
        e.Taps = KernFuer(priStr, secStr, damping, dir, bitDepth, sourceStride, spalte);
        e.Schluessel = schluessel;
    }
    InnenblockAvx2<false>(bloecke, sourceStride, destinationStride, w, h, e.Taps, verschraenkt);
}

// The wide kernel on blocks of one set of taps, false where it does not serve them.
bool InnenblockBreit(const Kernbloecke& bloecke, std::ptrdiff_t sourceStride, std::ptrdiff_t destinationStride, int w,
                     int h, int priStr, int secStr, int damping, int dir, int bitDepth, bool verschraenkt = false) noexcept {
    if ((w != 4 && (w != 8 || verschraenkt)) || !HatAvx2()) return false;
    InnenblockTabelleAvx2(bloecke, sourceStride, destinationStride, w, h, priStr, secStr, damping, dir, bitDepth, verschraenkt);
    return true;
}

}  // namespace
#endif

void Av1Cdef::FiltereInnenblockPaar(const std::array<const std::int16_t*, 2>& sources, std::ptrdiff_t sourceStride,
                                    const std::array<Av1Probe*, 2>& destinations, std::ptrdiff_t destinationStride, int w,
                                    int h, int priStr, int secStr, int damping, int dir, int bitDepth,
                                    bool breiteVektoren) noexcept {
#if defined(__x86_64__)
    if (breiteVektoren && InnenblockBreit({sources, destinations, 2}, sourceStride, destinationStride, std::clamp(w, 0, 8), h,
                                          priStr, secStr, damping, dir, bitDepth))
        return;
#endif
    for (std::size_t k = 0; k < 2; ++k)
        FiltereInnenblock(sources[k], sourceStride, destinations[k], destinationStride, w, h, priStr, secStr, damping, dir,
                          bitDepth, breiteVektoren);
}

void Av1Cdef::FiltereInnenblockVerschraenkt(const std::int16_t* source, std::ptrdiff_t sourceStride,
                                            const std::array<Av1Probe*, 2>& destinations, std::ptrdiff_t destinationStride,
                                            int w, int h, int priStr, int secStr, int damping, int dir, int bitDepth,
                                            bool breiteVektoren) noexcept {
    w = std::clamp(w, 0, 4);
    h = std::clamp(h, 0, 8);
#if defined(__x86_64__)
    if (breiteVektoren && InnenblockBreit({{source, nullptr}, destinations, 1}, sourceStride, destinationStride, w, h, priStr,
                                          secStr, damping, dir, bitDepth, true))
        return;
#endif
    // Each plane's neighbourhood apart, with the tail the kernels may read.
    constexpr int Stride = 16;
    for (std::size_t k = 0; k < 2; ++k) {
        std::array<std::int16_t, 12 * Stride + Stride> block{};
        for (int i = 0; i < h + 4; ++i)
            for (int j = 0; j < w + 4; ++j)
                block[static_cast<std::size_t>(i * Stride + j)] =
                    source[(i - 2) * sourceStride + 2 * (j - 2) + static_cast<std::ptrdiff_t>(k)];
        FiltereInnenblock(block.data() + 2 * Stride + 2, Stride, destinations[k], destinationStride, w, h, priStr, secStr,
                          damping, dir, bitDepth, breiteVektoren);
    }
}

void Av1Cdef::FiltereInnenblock(const std::int16_t* source, std::ptrdiff_t sourceStride, Av1Probe* destination,
                                std::ptrdiff_t destinationStride, int w, int h, int priStr, int secStr, int damping, int dir,
                                int bitDepth, bool breiteVektoren) noexcept {
    w = std::clamp(w, 0, 8);
#if defined(__x86_64__)
    if (breiteVektoren && InnenblockBreit({{source, nullptr}, {destination, nullptr}, 1}, sourceStride, destinationStride, w, h,
                                          priStr, secStr, damping, dir, bitDepth))
        return;
#else
    (void)breiteVektoren;
#endif
    const Abgriffe taps = AbgriffeFuer(priStr, secStr, damping, dir, bitDepth);
    std::array<std::ptrdiff_t, 12> versatz{};
    for (std::size_t t = 0; t < taps.size(); ++t) versatz[t] = taps[t].Dy * sourceStride + taps[t].Dx;
#if defined(__SSE2__)
    // Eight samples at once: one row of eight, or two rows of four side by side. Taps come in
    // groups of three per k and sign (primary, then two secondary), so strengths, shifts and
    // weights are held per group kind, not per tap.
    const bool paarweise = w <= 4;
    const __m128i null = _mm_setzero_si128(), acht = _mm_set1_epi16(8);
    const std::array<bool, 2> an = {taps[0].Staerke > 0, taps[1].Staerke > 0};
    const __m128i staerke[2] = {_mm_set1_epi16(static_cast<std::int16_t>(taps[0].Staerke)),
                                _mm_set1_epi16(static_cast<std::int16_t>(taps[1].Staerke))};
    const __m128i shift[2] = {_mm_cvtsi32_si128(taps[0].Shift), _mm_cvtsi32_si128(taps[1].Shift)};
    const __m128i gewicht[2][2] = {
        {_mm_set1_epi16(static_cast<std::int16_t>(taps[0].Gewicht)), _mm_set1_epi16(static_cast<std::int16_t>(taps[1].Gewicht))},
        {_mm_set1_epi16(static_cast<std::int16_t>(taps[6].Gewicht)), _mm_set1_epi16(static_cast<std::int16_t>(taps[7].Gewicht))},
    };
    for (int i = 0; i < h; i += paarweise ? 2 : 1) {
        const std::int16_t* zeile = source + i * sourceStride;
        const std::ptrdiff_t zweite = i + 1 < h ? sourceStride : 0;
        auto lade = [&](const std::int16_t* z) {
            if (!paarweise) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(z));
            return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(z)),
                                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(z + zweite)));
        };
        const __m128i wert = lade(zeile);
        __m128i summe = null, hoch = wert, tief = wert;
        for (std::size_t t = 0; t < taps.size(); ++t) {
            const std::size_t art = t % 3 == 0 ? 0 : 1, k = t / 6;
            const __m128i p = lade(zeile + versatz[t]);
            hoch = _mm_max_epi16(hoch, p);
            tief = _mm_min_epi16(tief, p);
            if (!an[art]) continue;
            const __m128i diff = _mm_sub_epi16(p, wert);
            const __m128i negativ = _mm_cmplt_epi16(diff, null);
            const __m128i betrag = _mm_max_epi16(diff, _mm_sub_epi16(null, diff));
            const __m128i rest = _mm_max_epi16(null, _mm_sub_epi16(staerke[art], _mm_sra_epi16(betrag, shift[art])));
            const __m128i v = _mm_min_epi16(betrag, rest);
            const __m128i c = _mm_sub_epi16(_mm_xor_si128(v, negativ), negativ);
            summe = _mm_add_epi16(summe, _mm_mullo_epi16(gewicht[k][art], c));
        }
        // (8 + sum - (sum < 0)) >> 4, then clamped to the taps' range: a sample of the plane's
        // 16-bit type as it is.
        const __m128i runde = _mm_srai_epi16(_mm_add_epi16(_mm_add_epi16(summe, acht), _mm_cmplt_epi16(summe, null)), 4);
        const __m128i ergebnis = _mm_min_epi16(_mm_max_epi16(_mm_add_epi16(wert, runde), tief), hoch);
        Av1Probe* ziel = destination + i * destinationStride;
        if (w == 8) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel), ergebnis);
            continue;
        }
        alignas(16) std::array<Av1Probe, 8> aus{};
        _mm_store_si128(reinterpret_cast<__m128i*>(aus.data()), ergebnis);
        for (int j = 0; j < w; ++j) ziel[j] = aus[static_cast<std::size_t>(j)];
        if (paarweise && i + 1 < h)
            for (int j = 0; j < w; ++j) ziel[destinationStride + j] = aus[static_cast<std::size_t>(4 + j)];
    }
#else
    for (int i = 0; i < h; ++i) {
        const std::int16_t* zeile = source + i * sourceStride;
        for (int j = 0; j < w; ++j) {
            const int wert = zeile[j];
            int summe = 0, hoch = wert, tief = wert;
            for (std::size_t t = 0; t < taps.size(); ++t) {
                const int p = zeile[j + versatz[t]];
                hoch = std::max(hoch, p);
                tief = std::min(tief, p);
                if (taps[t].Staerke <= 0) continue;
                const int diff = p - wert, betrag = std::abs(diff);
                const int v = std::min(betrag, std::max(0, taps[t].Staerke - (betrag >> taps[t].Shift)));
                summe += taps[t].Gewicht * (diff < 0 ? -v : v);
            }
            destination[i * destinationStride + j] = std::clamp(wert + ((8 + summe - (summe < 0 ? 1 : 0)) >> 4), tief, hoch);
        }
    }
#endif
}

}  // namespace orvane::bilder::av1
