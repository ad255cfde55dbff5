/*
 * Turns the quantised levels of one block into samples: it scales them, applies the inverse
 * transform and adds the result to the prediction with clamping. With SSE2 this happens in one
 * pass over fixed stack buffers, and the extent of the nonzero coefficients decides how much of
 * the transform is computed. Blocks without a residual, with transform skip or with only a DC
 * coefficient leave early. Without SSE2 the same steps run through the general dequantiser and
 * transform.
 */
#include "bilder/hevc/HevcResidualKernel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "bilder/hevc/HevcDequant.h"
#include "bilder/hevc/HevcIntraReconstruction.h"
#include "bilder/hevc/HevcTransform.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvane::bilder::hevc {

namespace {

// Clamps pred + residual to the sample range, as AddResidual does.
inline std::int32_t Summe(std::int32_t pred, std::int64_t rest, int hoechst) {
    // The sum is formed in 64 bits, so it cannot wrap before the clamp.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(pred + rest, 0, hoechst));
}

#if defined(__SSE2__)

// The basis functions rearranged for the multiply-adds of both passes, per size and kind.
struct Tafel {
    // Column pass: (M[2p][y], M[2p + 1][y]) as one 32-bit word at p * 16 + y.
    alignas(16) std::int32_t Paare[8 * 16];
    // Row pass: for pair p and the columns 4c to 4c + 3 the pairs (M[2p][x], M[2p + 1][x]),
    // interleaved, at (p * 4 + c) * 8.
    alignas(16) std::int16_t Spalten[8 * 4 * 8];
};

// Builds four tables on first use: 0 for the 4x4 DST, then the DCT for 4, 8 and 16. Any n other
// than 4 or 8 selects the last one, and dst takes precedence over n.
const Tafel& TafelFuer(int n, bool dst) {
    static const auto tafeln = [] {
        std::array<Tafel, 4> t{};
        constexpr int Groessen[4] = {4, 4, 8, 16};
        for (std::size_t i = 0; i < 4; ++i) {
            const int g = Groessen[i];
            const std::int8_t* m = HevcTransform::Matrix(g, i == 0);
            for (int p = 0; p < g / 2; ++p) {
                for (int j = 0; j < g; ++j) {
                    const std::int8_t a = m[2 * p * g + j];
                    const std::int8_t b = m[(2 * p + 1) * g + j];
                    // The detour through uint16_t keeps a negative a from spreading its sign bits
                    // into the half that belongs to b.
                    t[i].Paare[p * 16 + j] = static_cast<std::int32_t>(
                        static_cast<std::uint32_t>(static_cast<std::uint16_t>(a)) |
                        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(b)) << 16));
                    // For p = 1 and j = 5 this is (4 + 1) * 8 + 2 = 42: second pair, second group
                    // of four columns, second place in it.
                    const int stelle = (p * 4 + j / 4) * 8 + (j % 4) * 2;
                    t[i].Spalten[stelle] = a;
                    t[i].Spalten[stelle + 1] = b;
                }
            }
        }
        return t;
    }();
    return tafeln[dst ? 0 : n == 4 ? 1 : n == 8 ? 2 : 3];
}

// e[y][x] = Clip16((sum over k of M[k][y] * d[k][x] + 64) >> 7) for the first `paare` row pairs
// of d and its first `bloecke8` groups of eight columns (the rest of e becomes 0).
template <int N>
void Spaltenstufe(const std::int16_t* d, std::int16_t* e, int paare, int bloecke8, const Tafel& t) {
    constexpr int V = N / 4;
    // Number of four-column sums in use; for 4x4 there is just one, whatever bloecke8 says.
    const int genutzt = N == 4 ? 1 : 2 * bloecke8;
    __m128i summe[N][V];
    for (auto& zeile : summe)
        for (auto& s : zeile) s = _mm_setzero_si128();
    for (int p = 0; p < paare; ++p) {
        const std::int16_t* z0 = d + 2 * p * N;
        const std::int16_t* z1 = z0 + N;
        __m128i paar[V];
        if constexpr (N == 4) {
            paar[0] = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(z0)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(z1)));
        } else {
            for (int c = 0; c < bloecke8; ++c) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z0 + 8 * c));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z1 + 8 * c));
                // Interleaving two coefficient rows puts d[2p][x] next to d[2p + 1][x], so one
                // multiply-add handles both rows for four columns.
                paar[2 * c] = _mm_unpacklo_epi16(a, b);
                paar[2 * c + 1] = _mm_unpackhi_epi16(a, b);
            }
        }
        for (int y = 0; y < N; ++y) {
            const __m128i k = _mm_set1_epi32(t.Paare[p * 16 + y]);
            for (int v = 0; v < genutzt; ++v) summe[y][v] = _mm_add_epi32(summe[y][v], _mm_madd_epi16(paar[v], k));
        }
    }
    const __m128i rundung = _mm_set1_epi32(64);
    for (int y = 0; y < N; ++y) {
        if constexpr (N == 4) {
            const __m128i w = _mm_srai_epi32(_mm_add_epi32(summe[y][0], rundung), 7);
            // The saturating pack performs the Clip16 of the first pass.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(e + 4 * y), _mm_packs_epi32(w, w));
        } else {
            // Runs over all groups, including unused ones, because e arrives uninitialised.
            for (int c = 0; c < N / 8; ++c) {
                __m128i w = _mm_setzero_si128();
                if (c < bloecke8) {
                    w = _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(summe[y][2 * c], rundung), 7),
                                        _mm_srai_epi32(_mm_add_epi32(summe[y][2 * c + 1], rundung), 7));
                }
                _mm_storeu_si128(reinterpret_cast<__m128i*>(e + N * y + 8 * c), w);
            }
        }
    }
}

// Adds four or eight 32-bit residuals to the prediction at `pred`, clamps to 0..hoechst and
// stores at `ziel`. The
// 16-bit packing saturates, which clamps to the same samples.
inline void Addiere(const std::int32_t* pred, std::int32_t* ziel, __m128i rest0, __m128i rest1, __m128i hoch, bool acht) {
    // With acht false only four samples are read and written, so a 4x4 block does not touch its
    // neighbours. Both loads come before the stores, so pred and ziel may be the same row.
    const __m128i null = _mm_setzero_si128();
    const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pred));
    const __m128i p1 = acht ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(pred + 4)) : null;
    __m128i s = _mm_packs_epi32(_mm_add_epi32(p0, rest0), _mm_add_epi32(p1, rest1));
    s = _mm_min_epi16(_mm_max_epi16(s, null), hoch);
    // After the clamp no value is negative, so interleaving with zero widens to 32 bits.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel), _mm_unpacklo_epi16(s, null));
    if (acht) _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel + 4), _mm_unpackhi_epi16(s, null));
}

// r[y][x] = (sum over k of M[k][x] * e[y][k] + rounding) >> shift for the first `paare` column
// pairs of e, added to the prediction and stored in the rows of `ziel`.
template <int N>
void Zeilenstufe(const std::int16_t* e, const std::int32_t* pred, std::int32_t* ziel, std::ptrdiff_t schritt, int paare,
                 int shift, int hoechst, const Tafel& t) {
    constexpr int V = N / 4;
    const __m128i rundung = _mm_set1_epi32(1 << (shift - 1));
    const __m128i schieben = _mm_cvtsi32_si128(shift);
    const __m128i hoch = _mm_set1_epi16(static_cast<std::int16_t>(hoechst));
    for (int y = 0; y < N; ++y) {
        __m128i summe[V];
        for (auto& s : summe) s = _mm_setzero_si128();
        const std::int16_t* zeile = e + y * N;
        for (int p = 0; p < paare; ++p) {
            std::int32_t wort;
            // Copies two neighbouring values of e as one word; their order in memory matches the
            // interleaved pairs in Spalten.
            std::memcpy(&wort, zeile + 2 * p, sizeof wort);
            const __m128i b = _mm_set1_epi32(wort);
            const auto* m = reinterpret_cast<const __m128i*>(t.Spalten + p * 32);
            for (int v = 0; v < V; ++v) summe[v] = _mm_add_epi32(summe[v], _mm_madd_epi16(b, _mm_load_si128(m + v)));
        }
        for (auto& s : summe) s = _mm_sra_epi32(_mm_add_epi32(s, rundung), schieben);
        // The prediction is packed with N samples per row, while the target has its own row step.
        const std::int32_t* quelle = pred + y * N;
        std::int32_t* zeileZiel = ziel + y * schritt;
        if constexpr (N == 4) {
            Addiere(quelle, zeileZiel, summe[0], _mm_setzero_si128(), hoch, false);
        } else {
            for (int v = 0; v < V; v += 2) Addiere(quelle + 4 * v, zeileZiel + 4 * v, summe[v], summe[v + 1], hoch, true);
        }
    }
}

template <int N>
void Transformiere(const std::int16_t* d, const std::int32_t* pred, std::int32_t* ziel, std::ptrdiff_t schritt,
                   int letzteZeile, int letzteSpalte, bool dst, int shift, int hoechst) {
    const Tafel& t = TafelFuer(N, dst);
    alignas(16) std::int16_t e[N * N];
    // Rows and columns past the last nonzero coefficient are left out. With last row 4 and last
    // column 9 the column pass takes 3 row pairs and 2 groups of eight columns, and the row pass
    // takes 5 column pairs.
    Spaltenstufe<N>(d, e, letzteZeile / 2 + 1, letzteSpalte / 8 + 1, t);
    Zeilenstufe<N>(e, pred, ziel, schritt, letzteSpalte / 2 + 1, shift, hoechst, t);
}

#endif

}  // namespace

// The SSE2 path expects n to be 4, 8 or 16, which is what the local buffers hold, and dst only
// with n = 4. pred has n samples per row; schritt is the row step of ziel, counted in samples.
void HevcResidualKernel::Reconstruct(const std::int32_t* pred, const std::int32_t* stufen, int n, int qp, bool dst,
                                     int bitDepth, bool transformSkip, std::int32_t* ziel, std::ptrdiff_t schritt) {
    const int flaeche = n * n;
    const int hoechst = (1 << bitDepth) - 1;
    // Every sample through f(index in the block, pointer to its place in ziel).
    auto jedes = [&](auto&& f) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) f(y * n + x, ziel + y * schritt + x);
    };
#if defined(__SSE2__)
    static constexpr int LevelScale[6] = {40, 45, 51, 57, 64, 72};
    const int q = std::max(qp, 0);
    const int log2 = std::bit_width(static_cast<unsigned>(n)) - 1;
    const int bdShift = bitDepth + log2 - 5;
    // Flat scaling with the factor 16; the step size doubles every 6 QP. Example for 8 bits, n = 4
    // and qp = 28: faktor = (16 * 64) << 4 = 16384 and bdShift = 5, so a level of 1 becomes 512.
    const std::int64_t faktor = static_cast<std::int64_t>(16 * LevelScale[q % 6]) << (q / 6);
    const std::int64_t rundung = std::int64_t{1} << (bdShift - 1);
    alignas(16) std::int16_t d[16 * 16];
    std::fill_n(d, flaeche, std::int16_t{0});
    int letzteZeile = -1;
    int letzteSpalte = -1;
    for (int i = 0; i < flaeche; ++i) {
        if (stufen[i] == 0) continue;
        const std::int32_t c = HevcTransform::Clip16((stufen[i] * faktor + rundung) >> bdShift);
        // A level that scales to zero does not widen the area to be transformed.
        if (c == 0) continue;
        d[i] = static_cast<std::int16_t>(c);
        // i only grows, so the latest row is the largest; the column needs the maximum.
        letzteZeile = i >> log2;
        letzteSpalte = std::max(letzteSpalte, i & (n - 1));
    }
    const int shift = 20 - bitDepth;
    if (letzteZeile < 0) {
        // No residual: the prediction stands (it is in range already).
        if (ziel != pred) jedes([&](int i, std::int32_t* z) { *z = pred[i]; });
        return;
    }
    if (transformSkip) {
        const std::int64_t r = std::int64_t{1} << (shift - 1);
        // Skipping the transform replaces both passes by a shift, 7 for 4x4. With 8 bits, 512
        // becomes (65536 + 2048) >> 12 = 16.
        jedes([&](int i, std::int32_t* z) { *z = Summe(pred[i], ((std::int64_t{d[i]} << (log2 + 5)) + r) >> shift, hoechst); });
        return;
    }
    // The DST is excluded because its first basis function is not constant. For 8 bits, d[0] = 512
    // gives e0 = 256 and a residual of (16384 + 2048) >> 12 = 4 for every sample.
    if (!dst && letzteZeile == 0 && letzteSpalte == 0) {
        // Only DC: both passes multiply by 64, every sample gets the same residual.
        const std::int32_t e0 = std::clamp((64 * d[0] + 64) >> 7, -32768, 32767);
        const std::int32_t r = (64 * e0 + (1 << (shift - 1))) >> shift;
        jedes([&](int i, std::int32_t* z) { *z = Summe(pred[i], r, hoechst); });
        return;
    }
    if (n == 4) Transformiere<4>(d, pred, ziel, schritt, letzteZeile, letzteSpalte, dst, shift, hoechst);
    else if (n == 8) Transformiere<8>(d, pred, ziel, schritt, letzteZeile, letzteSpalte, dst, shift, hoechst);
    else Transformiere<16>(d, pred, ziel, schritt, letzteZeile, letzteSpalte, dst, shift, hoechst);
#else
    // The dequantiser takes a vector, so the levels are copied first.
    const std::vector<std::int32_t> v(stufen, stufen + flaeche);
    const auto skaliert = HevcDequant::Dequantize(&v, n, qp, bitDepth);
    const auto rest = transformSkip ? HevcTransform::InverseSkip(skaliert, n, bitDepth)
                                    : HevcTransform::InverseFast(skaliert, n, dst, bitDepth);
    jedes([&](int i, std::int32_t* z) { *z = Summe(pred[i], rest[static_cast<std::size_t>(i)], hoechst); });
#endif
}

}  // namespace orvane::bilder::hevc
