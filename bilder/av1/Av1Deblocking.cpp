#include "bilder/av1/Av1Deblocking.h"

#include "bilder/av1/Av1Probenvektoren.h"
#include "bilder/Transponiere4x4.h"
#include "bilder/Transponiere8x8.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace orvane::bilder::av1 {

Av1Filterstaerke Av1Deblocking::Staerke(int level, int sharpness) noexcept {
    const int shift = sharpness > 4 ? 2 : (sharpness > 0 ? 1 : 0);
    const int limit = sharpness > 0 ? std::clamp(level >> shift, 1, 9 - sharpness) : std::max(1, level >> shift);
    return {limit, 2 * (level + 2) + limit, level >> 4};
}

int Av1Deblocking::Filtergroesse(int size, int prevSize, int plane) noexcept {
    return std::min({size, prevSize, plane == 0 ? 16 : 8});
}

int Av1Deblocking::Filterlaenge(int filterSize, int plane) noexcept {
    if (filterSize == 4) return 4;
    if (plane != 0) return 6;
    return filterSize == 8 ? 8 : 16;
}

bool Av1Deblocking::Erreichbar(int width, int height, int x, int y, int dx, int dy, int filterLength) noexcept {
    if ((dx == 1) == (dy == 1) || (dx != 0 && dx != 1) || (dy != 0 && dy != 1)) return false;
    int vor = 2, nach = 1;
    if (filterLength >= 16) vor = 7, nach = 6;
    else if (filterLength == 8) vor = 4, nach = 3;
    else if (filterLength == 6) vor = 3, nach = 2;
    const int x0 = x - dx * vor, y0 = y - dy * vor, x1 = x + dx * nach, y1 = y + dy * nach;
    return x0 >= 0 && y0 >= 0 && x1 < width && y1 < height && x < width && y < height;
}

Av1Filtermasken Av1Deblocking::Masken(const Av1Probe* e, std::ptrdiff_t step, int filterSize, int filterLength,
                                      const Av1Filterstaerke& s, int bitDepth) noexcept {
    const int shift = std::clamp(bitDepth - 8, 0, 4);
    auto p = [&](int k) { return e[-k * step]; };
    auto q = [&](int k) { return e[(k - 1) * step]; };
    // p(1) is p0, q(1) is q0.
    const int limitBd = s.Limit << shift, blimitBd = s.Blimit << shift, threshBd = s.Thresh << shift, one = 1 << shift;
    Av1Filtermasken m;
    const int p0 = p(1), p1 = p(2), q0 = q(1), q1 = q(2);
    m.HevMask = std::abs(p1 - p0) > threshBd || std::abs(q1 - q0) > threshBd;
    bool aus = std::abs(p1 - p0) > limitBd || std::abs(q1 - q0) > limitBd || std::abs(p0 - q0) * 2 + std::abs(p1 - q1) / 2 > blimitBd;
    if (filterLength >= 6) aus = aus || std::abs(p(3) - p1) > limitBd || std::abs(q(3) - q1) > limitBd;
    if (filterLength >= 8) aus = aus || std::abs(p(4) - p(3)) > limitBd || std::abs(q(4) - q(3)) > limitBd;
    m.FilterMask = !aus;
    // An unfiltered line needs no flatness.
    if (aus) return m;
    if (filterSize >= 8) {
        bool flach = std::abs(p1 - p0) <= one && std::abs(q1 - q0) <= one && std::abs(p(3) - p0) <= one && std::abs(q(3) - q0) <= one;
        if (filterLength >= 8) flach = flach && std::abs(p(4) - p0) <= one && std::abs(q(4) - q0) <= one;
        m.FlatMask = flach;
    }
    if (filterSize >= 16) {
        bool flach = true;
        for (int k = 5; k <= 7; ++k) flach = flach && std::abs(p(k) - p0) <= one && std::abs(q(k) - q0) <= one;
        m.FlatMask2 = flach;
    }
    return m;
}

void Av1Deblocking::SchmalerFilter(Av1Probe* e, std::ptrdiff_t step, bool hevMask, int bitDepth) noexcept {
    const int bd = std::clamp(bitDepth, 8, 12);
    const int offset = 128 << (bd - 8), lo = -(1 << (bd - 1)), hi = (1 << (bd - 1)) - 1;
    auto c = [&](int v) { return std::clamp(v, lo, hi); };
    const int ps1 = e[-2 * step] - offset, ps0 = e[-step] - offset, qs0 = e[0] - offset, qs1 = e[step] - offset;
    int f = hevMask ? c(ps1 - qs1) : 0;
    f = c(f + 3 * (qs0 - ps0));
    const int f1 = c(f + 4) >> 3, f2 = c(f + 3) >> 3;
    e[0] = c(qs0 - f1) + offset;
    e[-step] = c(ps0 + f2) + offset;
    if (!hevMask) {
        f = (f1 + 1) >> 1;
        e[step] = c(qs1 - f) + offset;
        e[-2 * step] = c(ps1 + f) + offset;
    }
}

namespace {

// The wide filters with their tap count fixed, so the loops unroll: n taps either side, the
// middle 2 * n2 + 1 of them weighted twice.
template <int n, int n2>
void Breit(Av1Probe* e, std::ptrdiff_t step, int log2Size) noexcept {
    std::array<std::int32_t, 14> alt{};
    for (int k = -(n + 1); k <= n; ++k) alt[static_cast<std::size_t>(k + 7)] = e[k * step];
    std::array<std::int32_t, 12> f{};
    for (int i = -n; i < n; ++i) {
        int t = 0;
        for (int j = -n; j <= n; ++j) {
            const int pos = std::clamp(i + j, -(n + 1), n);
            t += (std::abs(j) <= n2 ? 2 : 1) * alt[static_cast<std::size_t>(pos + 7)];
        }
        f[static_cast<std::size_t>(i + 6)] = (t + (1 << (log2Size - 1))) >> log2Size;
    }
    for (int i = -n; i < n; ++i) e[i * step] = f[static_cast<std::size_t>(i + 6)];
}

}  // namespace

void Av1Deblocking::BreiterFilter(Av1Probe* e, std::ptrdiff_t step, int plane, int log2Size) noexcept {
    const int n = log2Size == 4 ? 6 : (plane == 0 ? 3 : 2);
    const int n2 = (log2Size == 3 && plane == 0) ? 0 : 1;
    if (n == 6) Breit<6, 1>(e, step, log2Size);
    else if (n == 3 && n2 == 0) Breit<3, 0>(e, step, log2Size);
    else if (n == 3) Breit<3, 1>(e, step, log2Size);
    else Breit<2, 1>(e, step, log2Size);
}

namespace {

void FiltereMitMasken(Av1Probe* e, std::ptrdiff_t step, int filterSize, int plane, const Av1Filtermasken& m,
                      int bitDepth) {
    if (!m.FilterMask) return;
    if (filterSize == 4 || !m.FlatMask) Av1Deblocking::SchmalerFilter(e, step, m.HevMask, bitDepth);
    else Av1Deblocking::BreiterFilter(e, step, plane, (filterSize == 8 || !m.FlatMask2) ? 3 : 4);
}

bool FiltereLinie(Av1Probe* e, std::ptrdiff_t step, int filterSize, int laenge, int plane, const Av1Filterstaerke& s,
                  int bitDepth) {
    const Av1Filtermasken m = Av1Deblocking::Masken(e, step, filterSize, laenge, s, bitDepth);
    FiltereMitMasken(e, step, filterSize, plane, m, bitDepth);
    return m.FilterMask;
}

// How far p(k) and q(k) reach for a filter length: the masks read up to p(Reichweite).
int Reichweite(int filterSize, int laenge) noexcept {
    if (filterSize >= 16) return 7;
    if (laenge >= 8) return 4;
    return laenge >= 6 || filterSize >= 8 ? 3 : 2;
}

#if defined(__x86_64__)
__attribute__((target("sse4.1"))) inline __m128i d(__m128i a, __m128i b) { return _mm_abs_epi32(_mm_sub_epi32(a, b)); }
__attribute__((target("sse4.1"))) inline __m128i gt(__m128i a, __m128i b) { return _mm_cmpgt_epi32(a, b); }
__attribute__((target("sse4.1"))) inline __m128i oder(__m128i a, __m128i b) { return _mm_or_si128(a, b); }

// One vector per tap distance, lane i from line i: P[k] = p(k), Q[k] = q(k).
__attribute__((target("sse4.1"))) void Masken4Sse(const Av1Probe* e, std::ptrdiff_t step, std::ptrdiff_t next,
                                                   int filterSize, int laenge, const Av1Filterstaerke& s, int bitDepth,
                                                   Av1Filtermasken* out) {
    const int n = Reichweite(filterSize, laenge);
    __m128i P[9] = {}, Q[9] = {};
    if (step == 1) {
        // Lines across a vertical edge: runs of four samples, transposed.
        for (int g = 0; g * 4 < n; ++g) {
            __m128 a[4], b[4];
            for (std::size_t i = 0; i < 4; ++i) {
                const Av1Probe* z = e + static_cast<std::ptrdiff_t>(i) * next;
                a[i] = _mm_castsi128_ps(LadeProben4(z - 4 * g - 4));
                b[i] = _mm_castsi128_ps(LadeProben4(z + 4 * g));
            }
            _MM_TRANSPOSE4_PS(a[0], a[1], a[2], a[3]);
            _MM_TRANSPOSE4_PS(b[0], b[1], b[2], b[3]);
            // a[3] holds e[-4g - 1] = p(4g + 1); b[0] holds e[4g] = q(4g + 1).
            for (std::size_t j = 0; j < 4; ++j) {
                P[static_cast<std::size_t>(4 * g) + 1 + j] = _mm_castps_si128(a[3 - j]);
                Q[static_cast<std::size_t>(4 * g) + 1 + j] = _mm_castps_si128(b[j]);
            }
        }
    } else {
        for (int k = 1; k <= n; ++k) {
            P[static_cast<std::size_t>(k)] = LadeProben4(e - k * step);
            Q[static_cast<std::size_t>(k)] = LadeProben4(e + (k - 1) * step);
        }
    }
    const int shift = std::clamp(bitDepth - 8, 0, 4);
    const __m128i limit = _mm_set1_epi32(s.Limit << shift), blimit = _mm_set1_epi32(s.Blimit << shift),
                  thresh = _mm_set1_epi32(s.Thresh << shift), one = _mm_set1_epi32(1 << shift);
    const __m128i dp = d(P[2], P[1]), dq = d(Q[2], Q[1]);
    const __m128i hev = oder(gt(dp, thresh), gt(dq, thresh));
    const __m128i kante = _mm_add_epi32(_mm_slli_epi32(d(P[1], Q[1]), 1), _mm_srli_epi32(d(P[2], Q[2]), 1));
    __m128i aus = oder(oder(gt(dp, limit), gt(dq, limit)), gt(kante, blimit));
    if (laenge >= 6) aus = oder(aus, oder(gt(d(P[3], P[2]), limit), gt(d(Q[3], Q[2]), limit)));
    if (laenge >= 8) aus = oder(aus, oder(gt(d(P[4], P[3]), limit), gt(d(Q[4], Q[3]), limit)));
    // Lanes set where the samples are not flat.
    __m128i rauh = _mm_set1_epi32(-1), rauh2 = _mm_set1_epi32(-1);
    if (filterSize >= 8) {
        rauh = oder(oder(gt(dp, one), gt(dq, one)), oder(gt(d(P[3], P[1]), one), gt(d(Q[3], Q[1]), one)));
        if (laenge >= 8) rauh = oder(rauh, oder(gt(d(P[4], P[1]), one), gt(d(Q[4], Q[1]), one)));
    }
    if (filterSize >= 16) {
        rauh2 = _mm_setzero_si128();
        for (std::size_t k = 5; k <= 7; ++k) rauh2 = oder(rauh2, oder(gt(d(P[k], P[1]), one), gt(d(Q[k], Q[1]), one)));
    }
    const int maskeHev = _mm_movemask_ps(_mm_castsi128_ps(hev)), maskeAus = _mm_movemask_ps(_mm_castsi128_ps(aus));
    const int maskeRauh = _mm_movemask_ps(_mm_castsi128_ps(rauh)), maskeRauh2 = _mm_movemask_ps(_mm_castsi128_ps(rauh2));
    for (int i = 0; i < 4; ++i) {
        Av1Filtermasken& m = out[i];
        const bool an = ((maskeAus >> i) & 1) == 0;
        m.HevMask = ((maskeHev >> i) & 1) != 0;
        m.FilterMask = an;
        m.FlatMask = an && ((maskeRauh >> i) & 1) == 0;
        m.FlatMask2 = an && ((maskeRauh2 >> i) & 1) == 0;
    }
}

// Eight lines at once in 32-bit AVX2 lanes, or sixteen in 16-bit ones: the masks, the narrow
// and every wide filter computed for all lanes and blended by each lane's masks. P[k] = p(k),
// Q[k] = q(k). The lane width comes in as the operations on it.
__attribute__((target("avx2"))) inline __m256i Oder8(__m256i a, __m256i b) { return _mm256_or_si256(a, b); }

// The lane operations for eight 32-bit lanes, room for samples of up to 12 bits, or sixteen
// 16-bit ones for samples of at most 10 bits. Every value the filters form stays inside signed
// 16 bits there: differences and the edge measure 2 |p0 - q0| + |p1 - q1| / 2 are below 2600,
// the narrow filter's f + 3 (qs0 - ps0) below 3600 in magnitude, and the widest filter's sum of
// 16 weighted taps plus its rounding below 16 * 1023 + 8.
template <int Breite>
struct Spuren {
    static constexpr bool Weit = Breite == 32;
    static constexpr int MaxBits = Weit ? 12 : 10;
    __attribute__((target("avx2"), always_inline)) static __m256i Alle(int v) {
        return Weit ? _mm256_set1_epi32(v) : _mm256_set1_epi16(static_cast<std::int16_t>(v));
    }
    __attribute__((target("avx2"), always_inline)) static __m256i Plus(__m256i a, __m256i b) {
        return Weit ? _mm256_add_epi32(a, b) : _mm256_add_epi16(a, b);
    }
    __attribute__((target("avx2"), always_inline)) static __m256i Minus(__m256i a, __m256i b) {
        return Weit ? _mm256_sub_epi32(a, b) : _mm256_sub_epi16(a, b);
    }
    __attribute__((target("avx2"), always_inline)) static __m256i Srai(__m256i a, int n) {
        return Weit ? _mm256_srai_epi32(a, n) : _mm256_srai_epi16(a, n);
    }
    __attribute__((target("avx2"), always_inline)) static __m256i Srli(__m256i a, int n) {
        return Weit ? _mm256_srli_epi32(a, n) : _mm256_srli_epi16(a, n);
    }
    __attribute__((target("avx2"), always_inline)) static __m256i Slli(__m256i a, int n) {
        return Weit ? _mm256_slli_epi32(a, n) : _mm256_slli_epi16(a, n);
    }
    // |a - b| and a > b per lane.
    __attribute__((target("avx2"), always_inline)) static __m256i D(__m256i a, __m256i b) {
        return Weit ? _mm256_abs_epi32(_mm256_sub_epi32(a, b)) : _mm256_abs_epi16(_mm256_sub_epi16(a, b));
    }
    __attribute__((target("avx2"), always_inline)) static __m256i Gt(__m256i a, __m256i b) {
        return Weit ? _mm256_cmpgt_epi32(a, b) : _mm256_cmpgt_epi16(a, b);
    }
    // v clamped to lo..hi.
    __attribute__((target("avx2"), always_inline)) static __m256i B(__m256i lo, __m256i hi, __m256i v) {
        return Weit ? _mm256_min_epi32(_mm256_max_epi32(v, lo), hi) : _mm256_min_epi16(_mm256_max_epi16(v, lo), hi);
    }
};

using Spuren32 = Spuren<32>;
using Spuren16 = Spuren<16>;

// alt(k) as the wide filters number the taps: k < 0 is p(-k), k >= 0 is q(k + 1), k clamped to
// the taps there are. Each output sums a window of 2n + 1 taps and, once more, its middle
// 2 n2 + 1: both windows slide by one tap from one output to the next, so each takes the tap
// entering and drops the one leaving instead of being summed anew. The sums are exact, so the
// rounding after them sees what the whole sums would give; they are never negative, so the
// shift may be the logical one.
template <int n>
__attribute__((target("avx2"), always_inline)) inline __m256i Alt8(const __m256i* P, const __m256i* Q, int k) {
    k = std::clamp(k, -(n + 1), n);
    return k < 0 ? P[-k] : Q[k + 1];
}

template <class S, int n, int n2>
__attribute__((target("avx2"))) inline void BreitSpuren(const __m256i* P, const __m256i* Q, int log2Size, __m256i* outP,
                                                        __m256i* outQ) {
    const __m256i runde = S::Alle(1 << (log2Size - 1));
    __m256i fenster = _mm256_setzero_si256(), mitte = _mm256_setzero_si256();
    for (int j = -n; j <= n; ++j) fenster = S::Plus(fenster, Alt8<n>(P, Q, -n + j));
    for (int j = -n2; j <= n2; ++j) mitte = S::Plus(mitte, Alt8<n>(P, Q, -n + j));
#pragma GCC unroll 12
    for (int i = -n; i < n; ++i) {
        if (i > -n) {
            fenster = S::Plus(S::Minus(fenster, Alt8<n>(P, Q, i - 1 - n)), Alt8<n>(P, Q, i + n));
            mitte = S::Plus(S::Minus(mitte, Alt8<n>(P, Q, i - 1 - n2)), Alt8<n>(P, Q, i + n2));
        }
        const __m256i t = S::Srli(S::Plus(S::Plus(runde, fenster), mitte), log2Size);
        if (i < 0) outP[-i] = t;
        else outQ[i + 1] = t;
    }
}

__attribute__((target("avx2"))) inline __m256i Wahl(__m256i alt, __m256i neu, __m256i maske) {
    return _mm256_blendv_epi8(alt, neu, maske);
}

// Filters the lines held in P and Q; false when no line is filtered (nothing changed).
template <class S>
__attribute__((target("avx2"), always_inline)) inline bool Kante(__m256i* P, __m256i* Q, int filterSize, int laenge, int plane,
                                                                const Av1Filterstaerke& s, int bitDepth) {
    const int shift = std::clamp(bitDepth - 8, 0, S::MaxBits - 8);
    const __m256i limit = S::Alle(s.Limit << shift), blimit = S::Alle(s.Blimit << shift), thresh = S::Alle(s.Thresh << shift),
                  one = S::Alle(1 << shift);
    const __m256i dp = S::D(P[2], P[1]), dq = S::D(Q[2], Q[1]);
    const __m256i hev = Oder8(S::Gt(dp, thresh), S::Gt(dq, thresh));
    const __m256i kante = S::Plus(S::Slli(S::D(P[1], Q[1]), 1), S::Srli(S::D(P[2], Q[2]), 1));
    __m256i aus = Oder8(Oder8(S::Gt(dp, limit), S::Gt(dq, limit)), S::Gt(kante, blimit));
    if (laenge >= 6) aus = Oder8(aus, Oder8(S::Gt(S::D(P[3], P[2]), limit), S::Gt(S::D(Q[3], Q[2]), limit)));
    if (laenge >= 8) aus = Oder8(aus, Oder8(S::Gt(S::D(P[4], P[3]), limit), S::Gt(S::D(Q[4], Q[3]), limit)));
    const __m256i an = _mm256_xor_si256(aus, _mm256_set1_epi32(-1));
    if (_mm256_testz_si256(an, an)) return false;
    // Lanes that take the narrow filter, the wide one and the widest.
    __m256i schmal = an, breit = _mm256_setzero_si256(), breit2 = _mm256_setzero_si256();
    if (filterSize >= 8) {
        __m256i rauh = Oder8(Oder8(S::Gt(dp, one), S::Gt(dq, one)),
                             Oder8(S::Gt(S::D(P[3], P[1]), one), S::Gt(S::D(Q[3], Q[1]), one)));
        if (laenge >= 8) rauh = Oder8(rauh, Oder8(S::Gt(S::D(P[4], P[1]), one), S::Gt(S::D(Q[4], Q[1]), one)));
        breit = _mm256_andnot_si256(rauh, an);
        schmal = _mm256_and_si256(rauh, an);
        if (filterSize >= 16) {
            __m256i rauh2 = _mm256_setzero_si256();
            for (std::size_t k = 5; k <= 7; ++k)
                rauh2 = Oder8(rauh2, Oder8(S::Gt(S::D(P[k], P[1]), one), S::Gt(S::D(Q[k], Q[1]), one)));
            breit2 = _mm256_andnot_si256(rauh2, breit);
            breit = _mm256_and_si256(rauh2, breit);
        }
    }
    // The wide filters read the unfiltered taps: their outputs come first, the blend last.
    __m256i wP[8], wQ[8], w2P[8], w2Q[8];
    const bool mitBreit = !_mm256_testz_si256(breit, breit), mitBreit2 = !_mm256_testz_si256(breit2, breit2);
    if (mitBreit) {
        if (plane != 0) BreitSpuren<S, 2, 1>(P, Q, 3, wP, wQ);
        else BreitSpuren<S, 3, 0>(P, Q, 3, wP, wQ);
    }
    if (mitBreit2) BreitSpuren<S, 6, 1>(P, Q, 4, w2P, w2Q);
    if (!_mm256_testz_si256(schmal, schmal)) {
        const int bd = std::clamp(bitDepth, 8, S::MaxBits);
        const __m256i offset = S::Alle(128 << (bd - 8)), lo = S::Alle(-(1 << (bd - 1))), hi = S::Alle((1 << (bd - 1)) - 1);
        const __m256i ps1 = S::Minus(P[2], offset), ps0 = S::Minus(P[1], offset), qs0 = S::Minus(Q[1], offset),
                      qs1 = S::Minus(Q[2], offset);
        __m256i f = _mm256_and_si256(S::B(lo, hi, S::Minus(ps1, qs1)), hev);
        const __m256i d = S::Minus(qs0, ps0);
        f = S::B(lo, hi, S::Plus(f, S::Plus(d, S::Plus(d, d))));
        const __m256i f1 = S::Srai(S::B(lo, hi, S::Plus(f, S::Alle(4))), 3);
        const __m256i f2 = S::Srai(S::B(lo, hi, S::Plus(f, S::Alle(3))), 3);
        const __m256i q0 = S::Plus(S::B(lo, hi, S::Minus(qs0, f1)), offset);
        const __m256i p0 = S::Plus(S::B(lo, hi, S::Plus(ps0, f2)), offset);
        const __m256i g = S::Srai(S::Plus(f1, S::Alle(1)), 1);
        const __m256i q1 = S::Plus(S::B(lo, hi, S::Minus(qs1, g)), offset);
        const __m256i p1 = S::Plus(S::B(lo, hi, S::Plus(ps1, g)), offset);
        const __m256i ohneHev = _mm256_andnot_si256(hev, schmal);
        P[1] = Wahl(P[1], p0, schmal);
        Q[1] = Wahl(Q[1], q0, schmal);
        P[2] = Wahl(P[2], p1, ohneHev);
        Q[2] = Wahl(Q[2], q1, ohneHev);
    }
    if (mitBreit) {
        const int n = plane != 0 ? 2 : 3;
        for (int k = 1; k <= n; ++k) {
            P[k] = Wahl(P[k], wP[k], breit);
            Q[k] = Wahl(Q[k], wQ[k], breit);
        }
    }
    if (mitBreit2)
        for (int k = 1; k <= 6; ++k) {
            P[k] = Wahl(P[k], w2P[k], breit2);
            Q[k] = Wahl(Q[k], w2Q[k], breit2);
        }
    return true;
}

// The 32-bit form stays a call of its own: it is reached from three places in Kanten8Avx2.
__attribute__((target("avx2"))) bool Kante8(__m256i* P, __m256i* Q, int filterSize, int laenge, int plane,
                                            const Av1Filterstaerke& s, int bitDepth) {
    return Kante<Spuren32>(P, Q, filterSize, laenge, plane, s, bitDepth);
}

__attribute__((target("avx2"))) void Kanten8Avx2(Av1Probe* e, std::ptrdiff_t step, std::ptrdiff_t next, int filterSize,
                                                 int laenge, int plane, const Av1Filterstaerke& s, int bitDepth) {
    __m256i P[9], Q[9];
    if (step == 1 && Reichweite(filterSize, laenge) <= 4) {
        // Four samples either side suffice: rows i and i + 4 share a register, and one 4x4
        // transpose per 128-bit half turns them into columns.
        __m256i links[4], rechts[4];
        // The eight samples around the edge of rows i and i + 4, one load each.
        for (std::size_t i = 0; i < 4; ++i) {
            const Av1Probe* z = e + static_cast<std::ptrdiff_t>(i) * next;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z - 4));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z + 4 * next - 4));
            links[i] = _mm256_cvtepu16_epi32(_mm_unpacklo_epi64(a, b));
            rechts[i] = _mm256_cvtepu16_epi32(_mm_unpackhi_epi64(a, b));
        }
        Transponiere4x4(links);
        Transponiere4x4(rechts);
        for (std::size_t k = 1; k <= 4; ++k) {
            P[k] = links[4 - k];
            Q[k] = rechts[k - 1];
        }
        for (std::size_t k = 5; k <= 8; ++k) P[k] = Q[k] = _mm256_setzero_si256();
        if (!Kante8(P, Q, filterSize, laenge, plane, s, bitDepth)) return;
        for (std::size_t k = 1; k <= 4; ++k) {
            links[4 - k] = P[k];
            rechts[k - 1] = Q[k];
        }
        Transponiere4x4(links);
        Transponiere4x4(rechts);
        // Packed per 128-bit half: rows i and i + 4 come back whole.
        for (std::size_t i = 0; i < 4; ++i) {
            Av1Probe* z = e + static_cast<std::ptrdiff_t>(i) * next;
            const __m256i v = _mm256_packus_epi32(links[i], rechts[i]);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(z - 4), _mm256_castsi256_si128(v));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(z + 4 * next - 4), _mm256_extracti128_si256(v, 1));
        }
        return;
    }
    if (step == 1) {
        // Lines across a vertical edge: eight samples either side of eight rows, transposed.
        __m256i links[8], rechts[8];
        for (std::size_t i = 0; i < 8; ++i) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(e + static_cast<std::ptrdiff_t>(i) * next - 8));
            links[i] = _mm256_cvtepu16_epi32(_mm256_castsi256_si128(v));
            rechts[i] = _mm256_cvtepu16_epi32(_mm256_extracti128_si256(v, 1));
        }
        Transponiere8x8(links);
        Transponiere8x8(rechts);
        for (std::size_t k = 1; k <= 8; ++k) {
            P[k] = links[8 - k];
            Q[k] = rechts[k - 1];
        }
        if (!Kante8(P, Q, filterSize, laenge, plane, s, bitDepth)) return;
        for (std::size_t k = 1; k <= 8; ++k) {
            links[8 - k] = P[k];
            rechts[k - 1] = Q[k];
        }
        Transponiere8x8(links);
        Transponiere8x8(rechts);
        // The pack works per 128-bit half; the permute puts the row back in order.
        for (std::size_t i = 0; i < 8; ++i)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(e + static_cast<std::ptrdiff_t>(i) * next - 8),
                                _mm256_permute4x64_epi64(_mm256_packus_epi32(links[i], rechts[i]), 0xD8));
        return;
    }
    const int n = Reichweite(filterSize, laenge);
    // Unrolled: with a variable count the clearing of the taps past the reach becomes a string
    // store, whose start-up costs more than the loads.
#pragma GCC unroll 8
    for (int k = 1; k <= 8; ++k) {
        if (k <= n) {
            P[k] = LadeProben8(e - k * step);
            Q[k] = LadeProben8(e + (k - 1) * step);
        } else {
            P[k] = Q[k] = _mm256_setzero_si256();
        }
    }
    if (!Kante8(P, Q, filterSize, laenge, plane, s, bitDepth)) return;
    // Only the taps a filter of this size can change are written back.
    const int geaendert = filterSize >= 16 ? 6 : (filterSize >= 8 ? 3 : 2);
    for (int k = 1; k <= geaendert; ++k) {
        SpeichereProben8(e - k * step, P[k]);
        SpeichereProben8(e + (k - 1) * step, Q[k]);
    }
}

__attribute__((target("avx2"))) void Kanten16Avx2(Av1Probe* e, std::ptrdiff_t step, std::ptrdiff_t next, int filterSize,
                                                  int laenge, int plane, const Av1Filterstaerke& s, int bitDepth) {
    __m256i P[9], Q[9];
    if (step == 1 && Reichweite(filterSize, laenge) <= 4) {
        // Four samples either side: row i in the low half of a register, row i + 8 in the high
        // one, and one transpose per half turns them into the columns of all sixteen lines.
        __m256i r[8];
        for (std::size_t i = 0; i < 8; ++i) {
            const Av1Probe* z = e + static_cast<std::ptrdiff_t>(i) * next - 4;
            r[i] = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(z))),
                                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(z + 8 * next)), 1);
        }
        Transponiere8x8Haelften(r);
        for (std::size_t k = 1; k <= 4; ++k) {
            P[k] = r[4 - k];
            Q[k] = r[3 + k];
        }
        for (std::size_t k = 5; k <= 8; ++k) P[k] = Q[k] = _mm256_setzero_si256();
        if (!Kante<Spuren16>(P, Q, filterSize, laenge, plane, s, bitDepth)) return;
        for (std::size_t k = 1; k <= 4; ++k) {
            r[4 - k] = P[k];
            r[3 + k] = Q[k];
        }
        Transponiere8x8Haelften(r);
        for (std::size_t i = 0; i < 8; ++i) {
            Av1Probe* z = e + static_cast<std::ptrdiff_t>(i) * next - 4;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(z), _mm256_castsi256_si128(r[i]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(z + 8 * next), _mm256_extracti128_si256(r[i], 1));
        }
        return;
    }
    if (step == 1) {
        // Eight samples either side: the left and the right eight of rows i and i + 8 share a
        // register each, transposed per half.
        __m256i links[8], rechts[8];
        for (std::size_t i = 0; i < 8; ++i) {
            const Av1Probe* z = e + static_cast<std::ptrdiff_t>(i) * next - 8;
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(z));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(z + 8 * next));
            links[i] = _mm256_permute2x128_si256(a, b, 0x20);
            rechts[i] = _mm256_permute2x128_si256(a, b, 0x31);
        }
        Transponiere8x8Haelften(links);
        Transponiere8x8Haelften(rechts);
        for (std::size_t k = 1; k <= 8; ++k) {
            P[k] = links[8 - k];
            Q[k] = rechts[k - 1];
        }
        if (!Kante<Spuren16>(P, Q, filterSize, laenge, plane, s, bitDepth)) return;
        for (std::size_t k = 1; k <= 8; ++k) {
            links[8 - k] = P[k];
            rechts[k - 1] = Q[k];
        }
        Transponiere8x8Haelften(links);
        Transponiere8x8Haelften(rechts);
        for (std::size_t i = 0; i < 8; ++i) {
            Av1Probe* z = e + static_cast<std::ptrdiff_t>(i) * next - 8;
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(z), _mm256_permute2x128_si256(links[i], rechts[i], 0x20));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(z + 8 * next), _mm256_permute2x128_si256(links[i], rechts[i], 0x31));
        }
        return;
    }
    const int n = Reichweite(filterSize, laenge);
#pragma GCC unroll 8
    for (int k = 1; k <= 8; ++k) {
        if (k <= n) {
            P[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(e - k * step));
            Q[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(e + (k - 1) * step));
        } else {
            P[k] = Q[k] = _mm256_setzero_si256();
        }
    }
    if (!Kante<Spuren16>(P, Q, filterSize, laenge, plane, s, bitDepth)) return;
    const int geaendert = filterSize >= 16 ? 6 : (filterSize >= 8 ? 3 : 2);
    for (int k = 1; k <= geaendert; ++k) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(e - k * step), P[k]);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(e + (k - 1) * step), Q[k]);
    }
}

bool HatAvx2() noexcept {
    static const bool ja = __builtin_cpu_supports("avx2");
    return ja;
}


bool HatSse41() noexcept {
    static const bool ja = __builtin_cpu_supports("sse4.1");
    return ja;
}
#endif

}  // namespace

void Av1Deblocking::Masken4(const Av1Probe* e, std::ptrdiff_t step, std::ptrdiff_t next, int filterSize, int laenge,
                            const Av1Filterstaerke& s, int bitDepth, Av1Filtermasken* out) noexcept {
#if defined(__x86_64__)
    if (HatSse41() && (step == 1 || next == 1)) {
        Masken4Sse(e, step, next, filterSize, laenge, s, bitDepth, out);
        return;
    }
#endif
    for (int i = 0; i < 4; ++i) out[i] = Masken(e + i * next, step, filterSize, laenge, s, bitDepth);
}

bool Av1Deblocking::FiltereAcht(Av1Probe* e, std::ptrdiff_t step, std::ptrdiff_t next, int filterSize, int plane,
                                const Av1Filterstaerke& s, int bitDepth) noexcept {
#if defined(__x86_64__)
    if (HatAvx2() && (step == 1 || next == 1)) {
        Kanten8Avx2(e, step, next, filterSize, Filterlaenge(filterSize, plane), plane, s, bitDepth);
        return true;
    }
#endif
    (void)e, (void)step, (void)next, (void)filterSize, (void)plane, (void)s, (void)bitDepth;
    return false;
}

bool Av1Deblocking::FiltereSechzehn(Av1Probe* e, std::ptrdiff_t step, std::ptrdiff_t next, int filterSize, int plane,
                                    const Av1Filterstaerke& s, int bitDepth) noexcept {
#if defined(__x86_64__)
    if (bitDepth <= 10 && HatAvx2() && (step == 1 || next == 1)) {
        Kanten16Avx2(e, step, next, filterSize, Filterlaenge(filterSize, plane), plane, s, bitDepth);
        return true;
    }
#endif
    (void)e, (void)step, (void)next, (void)filterSize, (void)plane, (void)s, (void)bitDepth;
    return false;
}

bool Av1Deblocking::FiltereKante(std::span<Av1Probe> samples, int width, int height, int x, int y, int dx, int dy,
                                 int filterSize, int plane, const Av1Filterstaerke& s, int bitDepth) {
    const int laenge = Filterlaenge(filterSize, plane);
    if (!Erreichbar(width, height, x, y, dx, dy, laenge)) return false;
    if (samples.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return false;
    return FiltereLinie(samples.data() + static_cast<std::ptrdiff_t>(y) * width + x, dx == 1 ? 1 : width, filterSize, laenge,
                        plane, s, bitDepth);
}

void Av1Deblocking::FiltereKanten(std::span<Av1Probe> samples, int width, int height, int x, int y, int dx, int dy,
                                  int count, int filterSize, int plane, const Av1Filterstaerke& s, int bitDepth) {
    const int laenge = Filterlaenge(filterSize, plane);
    // The lines lie along the edge, so the first and the last bound what all of them reach.
    const int xLetzte = x + dy * (count - 1), yLetzte = y + dx * (count - 1);
    if (count < 1 || !Erreichbar(width, height, x, y, dx, dy, laenge) ||
        !Erreichbar(width, height, xLetzte, yLetzte, dx, dy, laenge) ||
        samples.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        for (int i = 0; i < count; ++i) FiltereKante(samples, width, height, x + dy * i, y + dx * i, dx, dy, filterSize, plane, s, bitDepth);
        return;
    }
    const std::ptrdiff_t step = dx == 1 ? 1 : width, weiter = dx == 1 ? width : 1;
    Av1Probe* e = samples.data() + static_cast<std::ptrdiff_t>(y) * width + x;
    // Across a vertical edge the vector masks read whole runs of four on either side.
    const int runden = (Reichweite(filterSize, laenge) + 3) / 4 * 4;
    if (count == 4 && (dx == 0 || (x - runden >= 0 && x + runden <= width))) {
        std::array<Av1Filtermasken, 4> m{};
        Masken4(e, step, weiter, filterSize, laenge, s, bitDepth, m.data());
        for (std::size_t i = 0; i < 4; ++i, e += weiter) FiltereMitMasken(e, step, filterSize, plane, m[i], bitDepth);
        return;
    }
    for (int i = 0; i < count; ++i, e += weiter) FiltereLinie(e, step, filterSize, laenge, plane, s, bitDepth);
}

}  // namespace orvane::bilder::av1
