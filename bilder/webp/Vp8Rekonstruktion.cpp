// VP8 reconstruction (RFC 6386, 12 and 14), the loop filter (15) and the conversion to RGBA.
// Each macroblock is predicted in a 32-byte-stride work buffer whose border row and column hold
// its neighbours, so every predictor reads them at fixed offsets.
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "bilder/webp/Vp8Kerne.h"
#include "bilder/webp/Vp8LossyDecoder.h"

namespace orvane::bilder {

namespace {

constexpr int Bps = 32;
constexpr std::size_t YOff = Bps * 1 + 8;
constexpr std::size_t UOff = Bps * 18 + 8;
constexpr std::size_t VOff = Bps * 18 + 24;

// Clamps by value (not std::clamp's references) so the filter loops stay branch-free.
int Klemme(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
std::uint8_t Clip1(int v) { return static_cast<std::uint8_t>(Klemme(v, 0, 255)); }
int Avg3(int a, int b, int c) { return (a + 2 * b + c + 2) >> 2; }
int Avg2(int a, int b) { return (a + b + 1) >> 1; }

// `ac` comes from the token reader: clear only where the block ends at or before its first AC
// position, so every AC coefficient is zero.
void TransformBlock(const std::int16_t* coeffs, std::uint8_t* dst, bool ac) {
    if (ac) {
        webp::Vp8Kerne::Transform(coeffs, dst, Bps);
        return;
    }
    // Only a DC: both passes of the transform reduce to adding (DC + 4) >> 3 everywhere.
    if (coeffs[0] == 0) return;
    const int dc = (coeffs[0] + 4) >> 3;
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) dst[j * Bps + i] = Clip1(dst[j * Bps + i] + dc);
    }
}

// Blocks n and n + 1 of a row of blocks, which do not predict from each other: together when
// either has AC coefficients (the full transform of a DC-only block gives the DC form's bytes).
void TransformPaar(const std::int16_t* coeffs, std::uint8_t* dst, std::uint32_t ac) {
    if ((ac & 3u) != 0) {
        webp::Vp8Kerne::TransformZwei(coeffs, dst, Bps);
        return;
    }
    TransformBlock(coeffs, dst, false);
    TransformBlock(coeffs + 16, dst + 4, false);
}

void Fill(std::uint8_t* dst, int size, int value) {
    for (int j = 0; j < size; ++j) std::memset(dst + j * Bps, value, static_cast<std::size_t>(size));
}

void TrueMotion(std::uint8_t* dst, int size) {
    const std::uint8_t* oben = dst - Bps;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) dst[y * Bps + x] = Clip1(dst[y * Bps - 1] + oben[x] - oben[-1]);
    }
}

// 16 × 16 and 8 × 8 prediction; modes 4..6 are the DC variants chosen at the frame edges.
void PredBlock(int mode, std::uint8_t* dst, int size) {
    const int schiebung = size == 16 ? 4 : 3;
    int summeOben = 0;
    int summeLinks = 0;
    for (int i = 0; i < size; ++i) {
        summeOben += dst[i - Bps];
        summeLinks += dst[i * Bps - 1];
    }
    switch (mode) {
        case 0: Fill(dst, size, (summeOben + summeLinks + size) >> (schiebung + 1)); break;
        case 1: TrueMotion(dst, size); break;
        case 2:
            for (int j = 0; j < size; ++j) std::memcpy(dst + j * Bps, dst - Bps, static_cast<std::size_t>(size));
            break;
        case 3:
            for (int j = 0; j < size; ++j) std::memset(dst + j * Bps, dst[j * Bps - 1], static_cast<std::size_t>(size));
            break;
        case 4: Fill(dst, size, (summeLinks + size / 2) >> schiebung); break;
        case 5: Fill(dst, size, (summeOben + size / 2) >> schiebung); break;
        default: Fill(dst, size, 128); break;
    }
}

// RFC 6386, 12.3: B[r][c] written as dst[r * Bps + c].
void PredLuma4(int mode, std::uint8_t* dst) {
    const std::uint8_t* top = dst - Bps;
    const int p = top[-1];
    const int l0 = dst[-1], l1 = dst[Bps - 1], l2 = dst[2 * Bps - 1], l3 = dst[3 * Bps - 1];
    const int a[8] = {top[0], top[1], top[2], top[3], top[4], top[5], top[6], top[7]};
    const int e[9] = {l3, l2, l1, l0, p, a[0], a[1], a[2], a[3]};
    const auto b = [&](int r, int c, int v) { dst[r * Bps + c] = static_cast<std::uint8_t>(v); };
    switch (mode) {
        case 0: Fill(dst, 4, (a[0] + a[1] + a[2] + a[3] + l0 + l1 + l2 + l3 + 4) >> 3); break;
        case 1: TrueMotion(dst, 4); break;
        case 2:
            for (int c = 0; c < 4; ++c) {
                const int v = Avg3(c == 0 ? p : a[c - 1], a[c], a[c + 1]);
                for (int r = 0; r < 4; ++r) b(r, c, v);
            }
            break;
        case 3: {
            const int zeilen[4] = {Avg3(p, l0, l1), Avg3(l0, l1, l2), Avg3(l1, l2, l3), Avg3(l2, l3, l3)};
            for (int r = 0; r < 4; ++r) std::memset(dst + r * Bps, zeilen[r], 4);
            break;
        }
        case 4:  // down-right
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 4; ++c) b(r, c, Avg3(e[3 - r + c], e[4 - r + c], e[5 - r + c]));
            }
            break;
        case 5:  // vertical-right
            b(3, 0, Avg3(e[1], e[2], e[3]));
            b(2, 0, Avg3(e[2], e[3], e[4]));
            b(3, 1, Avg3(e[3], e[4], e[5])), b(1, 0, Avg3(e[3], e[4], e[5]));
            b(2, 1, Avg2(e[4], e[5])), b(0, 0, Avg2(e[4], e[5]));
            b(3, 2, Avg3(e[4], e[5], e[6])), b(1, 1, Avg3(e[4], e[5], e[6]));
            b(2, 2, Avg2(e[5], e[6])), b(0, 1, Avg2(e[5], e[6]));
            b(3, 3, Avg3(e[5], e[6], e[7])), b(1, 2, Avg3(e[5], e[6], e[7]));
            b(2, 3, Avg2(e[6], e[7])), b(0, 2, Avg2(e[6], e[7]));
            b(1, 3, Avg3(e[6], e[7], e[8]));
            b(0, 3, Avg2(e[7], e[8]));
            break;
        case 6:  // down-left
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 4; ++c) {
                    const int i = r + c;
                    b(r, c, i < 6 ? Avg3(a[i], a[i + 1], a[i + 2]) : Avg3(a[6], a[7], a[7]));
                }
            }
            break;
        case 7:  // vertical-left
            b(0, 0, Avg2(a[0], a[1]));
            b(1, 0, Avg3(a[0], a[1], a[2]));
            b(2, 0, Avg2(a[1], a[2])), b(0, 1, Avg2(a[1], a[2]));
            b(1, 1, Avg3(a[1], a[2], a[3])), b(3, 0, Avg3(a[1], a[2], a[3]));
            b(2, 1, Avg2(a[2], a[3])), b(0, 2, Avg2(a[2], a[3]));
            b(3, 1, Avg3(a[2], a[3], a[4])), b(1, 2, Avg3(a[2], a[3], a[4]));
            b(2, 2, Avg2(a[3], a[4])), b(0, 3, Avg2(a[3], a[4]));
            b(3, 2, Avg3(a[3], a[4], a[5])), b(1, 3, Avg3(a[3], a[4], a[5]));
            b(2, 3, Avg3(a[4], a[5], a[6]));
            b(3, 3, Avg3(a[5], a[6], a[7]));
            break;
        case 8:  // horizontal-down
            b(3, 0, Avg2(e[0], e[1]));
            b(3, 1, Avg3(e[0], e[1], e[2]));
            b(2, 0, Avg2(e[1], e[2])), b(3, 2, Avg2(e[1], e[2]));
            b(2, 1, Avg3(e[1], e[2], e[3])), b(3, 3, Avg3(e[1], e[2], e[3]));
            b(2, 2, Avg2(e[2], e[3])), b(1, 0, Avg2(e[2], e[3]));
            b(2, 3, Avg3(e[2], e[3], e[4])), b(1, 1, Avg3(e[2], e[3], e[4]));
            b(1, 2, Avg2(e[3], e[4])), b(0, 0, Avg2(e[3], e[4]));
            b(1, 3, Avg3(e[3], e[4], e[5])), b(0, 1, Avg3(e[3], e[4], e[5]));
            b(0, 2, Avg3(e[4], e[5], e[6]));
            b(0, 3, Avg3(e[5], e[6], e[7]));
            break;
        default:  // horizontal-up
            b(0, 0, Avg2(l0, l1));
            b(0, 1, Avg3(l0, l1, l2));
            b(0, 2, Avg2(l1, l2)), b(1, 0, Avg2(l1, l2));
            b(0, 3, Avg3(l1, l2, l3)), b(1, 1, Avg3(l1, l2, l3));
            b(1, 2, Avg2(l2, l3)), b(2, 0, Avg2(l2, l3));
            b(1, 3, Avg3(l2, l3, l3)), b(2, 1, Avg3(l2, l3, l3));
            b(2, 2, l3), b(2, 3, l3), b(3, 0, l3), b(3, 1, l3), b(3, 2, l3), b(3, 3, l3);
            break;
    }
}

// Loop filter, RFC 6386, 15.2 and 15.3. The positions along one edge are independent, so each
// edge is gathered into eight lanes (p3 .. q3, offsets -4 .. 3 across it), filtered without
// branches in loops the compiler vectorises, and written back.
template <int N>
struct Kante {
    alignas(16) std::int16_t w[8][N];
};

// `across` steps over the edge, `along` to the next position on it; a horizontal edge has
// along == 1 and loads whole rows.
template <int N, bool zeilen>
[[gnu::always_inline]] inline void Laden(const std::uint8_t* p, int across, int along, Kante<N>& k) {
    if constexpr (zeilen) {
        for (int j = 0; j < 8; ++j) {
            const std::uint8_t* z = p + (j - 4) * across;
            for (int i = 0; i < N; ++i) k.w[j][i] = z[i];
        }
    } else {
        for (int i = 0; i < N; ++i) {
            const std::uint8_t* z = p + i * along - 4;
            for (int j = 0; j < 8; ++j) k.w[j][i] = z[j];
        }
    }
}

template <int N, bool zeilen>
[[gnu::always_inline]] inline void Speichern(std::uint8_t* p, int across, int along, const Kante<N>& k, int von, int bis) {
    if constexpr (zeilen) {
        for (int j = von; j < bis; ++j) {
            std::uint8_t* z = p + (j - 4) * across;
            for (int i = 0; i < N; ++i) z[i] = static_cast<std::uint8_t>(k.w[j][i]);
        }
    } else {
        for (int i = 0; i < N; ++i) {
            std::uint8_t* z = p + i * along - 4;
            for (int j = von; j < bis; ++j) z[j] = static_cast<std::uint8_t>(k.w[j][i]);
        }
    }
}

// Every value of the filters fits 16 bits (at most 4 * 255 + 255 and 27 * 127 + 63); keeping each
// intermediate at that width lets the compiler use eight lanes per vector.
using S = std::int16_t;
S S16(int v) { return static_cast<S>(v); }
S Abs16(S v) { return S16(v < 0 ? -v : v); }
S Max16(S a, S b) { return a > b ? a : b; }
// The arguments are narrowed on purpose: the clamps then compare 16-bit values.
S Klemme16(S v, S lo, S hi) { return v < lo ? lo : v > hi ? hi : v; }
S Clip16(S v) { return Klemme16(v, 0, 255); }
S Sclip16(S v) { return Klemme16(v, -128, 127); }
S Sclip2_16(S v) { return Klemme16(v, -16, 15); }
// `maske` is 0 or -1: picks `neu` where it is set, without a branch.
S Waehle16(S maske, S neu, S alt) { return S16(alt ^ ((neu ^ alt) & maske)); }

// Simple filter: the two-tap adjustment where 4|p0 - q0| + |p1 - q1| <= t.
template <int N>
[[gnu::always_inline]] inline void SimpleLanes(Kante<N>& k, S t) {
    for (int i = 0; i < N; ++i) {
        const S p1 = k.w[2][i], p0 = k.w[3][i], q0 = k.w[4][i], q1 = k.w[5][i];
        const S an = S16(-(S16(4 * Abs16(S16(p0 - q0)) + Abs16(S16(p1 - q1))) <= t));
        const S a = S16(3 * (q0 - p0) + Sclip16(p1 - q1));
        k.w[3][i] = Waehle16(an, Clip16(p0 + Sclip2_16((a + 3) >> 3)), p0);
        k.w[4][i] = Waehle16(an, Clip16(q0 - Sclip2_16((a + 4) >> 3)), q0);
    }
}

// Normal filter. Where the variance is high both kinds take the two-tap adjustment; otherwise a
// macroblock edge (`kante`) takes the six-tap and an inner edge the four-tap one.

// `w` points at the eight lanes p3 .. q3 of N positions each.
template <int N, bool kante>
[[gnu::always_inline]] inline void NormalLanes(S (*w)[N], S t, S innen, S schwelle) {
    for (int i = 0; i < N; ++i) {
        const S p3 = w[0][i], p2 = w[1][i], p1 = w[2][i], p0 = w[3][i];
        const S q0 = w[4][i], q1 = w[5][i], q2 = w[6][i], q3 = w[7][i];
        const S d10 = Abs16(S16(p1 - p0));
        const S dq10 = Abs16(S16(q1 - q0));
        const S innenMax = Max16(Max16(Max16(Abs16(S16(p3 - p2)), Abs16(S16(p2 - p1))), Max16(d10, dq10)),
                                 Max16(Abs16(S16(q3 - q2)), Abs16(S16(q2 - q1))));
        const S an = S16(static_cast<int>(S16(4 * Abs16(S16(p0 - q0)) + Abs16(S16(p1 - q1))) <= t) &
                         static_cast<int>(innenMax <= innen));
        const S hev = S16(Max16(d10, dq10) > schwelle);
        const S mitAussen = S16(3 * (q0 - p0) + Sclip16(p1 - q1));
        // Both adjustments are computed everywhere and selected, which keeps the loop branch-free.
        const S zwei0 = Clip16(p0 + Sclip2_16((mitAussen + 3) >> 3));
        const S zweiQ0 = Clip16(q0 - Sclip2_16((mitAussen + 4) >> 3));
        const S zwei = S16(-(an & hev));
        const S anders = S16(-(an & (hev ^ 1)));
        if constexpr (kante) {
            const S f = Sclip16(mitAussen);
            const S a1 = S16((27 * f + 63) >> 7);
            const S a2 = S16((18 * f + 63) >> 7);
            const S a3 = S16((9 * f + 63) >> 7);
            w[1][i] = Waehle16(anders, Clip16(p2 + a3), p2);
            w[2][i] = Waehle16(anders, Clip16(p1 + a2), p1);
            w[3][i] = Waehle16(anders, Clip16(p0 + a1), Waehle16(zwei, zwei0, p0));
            w[4][i] = Waehle16(anders, Clip16(q0 - a1), Waehle16(zwei, zweiQ0, q0));
            w[5][i] = Waehle16(anders, Clip16(q1 - a2), q1);
            w[6][i] = Waehle16(anders, Clip16(q2 - a3), q2);
        } else {
            const S a = S16(3 * (q0 - p0));
            const S a1 = Sclip2_16((a + 4) >> 3);
            const S a2 = Sclip2_16((a + 3) >> 3);
            const S a3 = S16((a1 + 1) >> 1);
            w[2][i] = Waehle16(anders, Clip16(p1 + a3), p1);
            w[3][i] = Waehle16(anders, Clip16(p0 + a2), Waehle16(zwei, zwei0, p0));
            w[4][i] = Waehle16(anders, Clip16(q0 - a1), Waehle16(zwei, zweiQ0, q0));
            w[5][i] = Waehle16(anders, Clip16(q1 - a3), q1);
        }
    }
}

template <bool zeilen>
[[gnu::always_inline]] inline void SimpleFilter(std::uint8_t* p, int across, int along, int schwelle) {
    Kante<16> k;
    Laden<16, zeilen>(p, across, along, k);
    SimpleLanes<16>(k, S16(2 * schwelle + 1));
    Speichern<16, zeilen>(p, across, along, k, 3, 5);
}

// A horizontal edge: rows above and below it are loaded whole.
template <int N, bool kante>
[[gnu::always_inline]] inline void FilterLoop(std::uint8_t* p, int stride, int schwelle, int innen, int hev) {
    Kante<N> k;
    Laden<N, true>(p, stride, 1, k);
    NormalLanes<N, kante>(k.w, S16(2 * schwelle + 1), S16(innen), S16(hev));
    if constexpr (kante) {
        Speichern<N, true>(p, stride, 1, k, 1, 7);
    } else {
        Speichern<N, true>(p, stride, 1, k, 2, 6);
    }
}

// The vertical edges of one macroblock plane (N × N, inner edges every 4 columns): its columns,
// with the 4 to the left where the left edge is filtered, are transposed once so each edge
// filters whole lanes, in the order the edges depend on each other.
template <int N>
[[gnu::always_inline]] inline void VertikaleKanten(std::uint8_t* p, int stride, bool links, bool innen, int kantenSchwelle, int schwelle,
                     int innenGrenze, int hev) {
    constexpr int Spalten = N + 4;  // t[c] is column c - 4
    alignas(16) S t[Spalten][N];
    // Groups of eight columns from column -4 (with the left edge) or 0 to the plane's last; where
    // groups overlap they load and store the same values.
    constexpr int mitLinks[] = {-4, N == 16 ? 4 : 0, 8};
    constexpr int ohneLinks[] = {0, 8};
    const int* gruppen = links ? mitLinks : ohneLinks;
    const int anzahl = N == 16 ? (links ? 3 : 2) : (links ? 2 : 1);
    const auto st = static_cast<std::size_t>(stride);
    for (int g = 0; g < anzahl; ++g) webp::Vp8Kerne::SpaltenLaden(p + gruppen[g], st, N, t[gruppen[g] + 4]);
    if (links) NormalLanes<N, true>(t, S16(2 * kantenSchwelle + 1), S16(innenGrenze), S16(hev));
    if (innen) {
        for (int k = 4; k < N; k += 4) {
            NormalLanes<N, false>(t + k, S16(2 * schwelle + 1), S16(innenGrenze), S16(hev));
        }
    }
    for (int g = 0; g < anzahl; ++g) webp::Vp8Kerne::SpaltenSpeichern(p + gruppen[g], st, N, t[gruppen[g] + 4]);
}

}  // namespace

std::int32_t Vp8LossyDecoder::Frame::CheckMode(std::int32_t column, std::int32_t row, std::int32_t mode) const {
    if (mode != 0) return mode;
    if (column == 0) return row == 0 ? 6 : 5;
    return row == 0 ? 4 : 0;
}

void Vp8LossyDecoder::Frame::ReconstructRow(std::int32_t row) {
    std::uint8_t* const w = work_.data();
    std::uint8_t* const yd = w + YOff;
    std::uint8_t* const ud = w + UOff;
    std::uint8_t* const vd = w + VOff;
    for (int j = 0; j < 16; ++j) yd[j * Bps - 1] = 129;
    for (int j = 0; j < 8; ++j) ud[j * Bps - 1] = vd[j * Bps - 1] = 129;
    if (row > 0) {
        yd[-Bps - 1] = ud[-Bps - 1] = vd[-Bps - 1] = 129;
    } else {
        std::memset(yd - Bps - 1, 127, 16 + 4 + 1);
        std::memset(ud - Bps - 1, 127, 8 + 1);
        std::memset(vd - Bps - 1, 127, 8 + 1);
    }
    const auto ls = static_cast<std::size_t>(lumaStride_);
    const auto cs = static_cast<std::size_t>(chromaStride_);
    if (row > 0) {
        // The row above, filtered and converted except for its last lines, moves into the margin.
        std::memcpy(y_.data(), y_.data() + 16 * ls, RandY * ls);
        std::memcpy(u_.data(), u_.data() + 8 * cs, RandC * cs);
        std::memcpy(v_.data(), v_.data() + 8 * cs, RandC * cs);
    }
    std::uint8_t* const zeileY = y_.data() + RandY * ls;
    std::uint8_t* const zeileU = u_.data() + RandC * cs;
    std::uint8_t* const zeileV = v_.data() + RandC * cs;
    const auto spalten = static_cast<std::size_t>(mbColumns_);
    for (std::size_t spalte = 0; spalte < spalten; ++spalte) {
        Macroblock& mb = row_[spalte];
        if (spalte > 0) {
            for (int j = -1; j < 16; ++j) std::memcpy(yd + j * Bps - 4, yd + j * Bps + 12, 4);
            for (int j = -1; j < 8; ++j) {
                std::memcpy(ud + j * Bps - 4, ud + j * Bps + 4, 4);
                std::memcpy(vd + j * Bps - 4, vd + j * Bps + 4, 4);
            }
        }
        std::uint8_t* obenY = aboveY_.data() + 16 * spalte;
        std::uint8_t* obenU = aboveU_.data() + 8 * spalte;
        std::uint8_t* obenV = aboveV_.data() + 8 * spalte;
        if (row > 0) {
            std::memcpy(yd - Bps, obenY, 16);
            std::memcpy(ud - Bps, obenU, 8);
            std::memcpy(vd - Bps, obenV, 8);
        }
        if (mb.Is4x4) {
            std::uint8_t* rechtsOben = yd - Bps + 16;
            if (row > 0) {
                if (spalte + 1 >= spalten) {
                    std::memset(rechtsOben, obenY[15], 4);
                } else {
                    std::memcpy(rechtsOben, aboveY_.data() + 16 * (spalte + 1), 4);
                }
            }
            for (int k = 4; k <= 12; k += 4) std::memcpy(rechtsOben + k * Bps, rechtsOben, 4);
            for (int n = 0; n < 16; ++n) {
                std::uint8_t* ziel = yd + (n / 4) * 4 * Bps + (n % 4) * 4;
                PredLuma4(mb.Modes[static_cast<std::size_t>(n)], ziel);
                TransformBlock(mb.Coeffs.data() + n * 16, ziel, ((mb.AcBlocks >> n) & 1u) != 0);
            }
        } else {
            PredBlock(CheckMode(static_cast<std::int32_t>(spalte), row, mb.Modes[0]), yd, 16);
            for (int n = 0; n < 16; n += 2) {
                TransformPaar(mb.Coeffs.data() + n * 16, yd + (n / 4) * 4 * Bps + (n % 4) * 4, mb.AcBlocks >> n);
            }
        }
        const std::int32_t chroma = CheckMode(static_cast<std::int32_t>(spalte), row, mb.ChromaMode);
        PredBlock(chroma, ud, 8);
        PredBlock(chroma, vd, 8);
        for (int n = 0; n < 4; n += 2) {
            const int versatz = (n / 2) * 4 * Bps;
            TransformPaar(mb.Coeffs.data() + 256 + n * 16, ud + versatz, mb.AcBlocks >> (16 + n));
            TransformPaar(mb.Coeffs.data() + 320 + n * 16, vd + versatz, mb.AcBlocks >> (20 + n));
        }
        if (row < mbRows_ - 1) {
            std::memcpy(obenY, yd + 15 * Bps, 16);
            std::memcpy(obenU, ud + 7 * Bps, 8);
            std::memcpy(obenV, vd + 7 * Bps, 8);
        }
        const auto r = static_cast<std::size_t>(row);
        for (std::size_t j = 0; j < 16; ++j) std::memcpy(zeileY + j * ls + 16 * spalte, yd + j * Bps, 16);
        for (std::size_t j = 0; j < 8; ++j) {
            std::memcpy(zeileU + j * cs + 8 * spalte, ud + j * Bps, 8);
            std::memcpy(zeileV + j * cs + 8 * spalte, vd + j * Bps, 8);
        }
        info_[r * spalten + spalte] = FilterInfo{static_cast<std::uint8_t>(mb.Segment), mb.Is4x4, mb.HasCoefficients};
        // The next row parses into zeros: only the blocks that can hold a coefficient are cleared.
        for (std::size_t n = 0; n < 24; ++n) {
            std::int16_t* b = mb.Coeffs.data() + 16 * n;
            if (((mb.AcBlocks >> n) & 1u) != 0)
                std::memset(b, 0, 16 * sizeof(std::int16_t));
            else
                b[0] = 0;
        }
    }
}

void Vp8LossyDecoder::Frame::PrecomputeFilterStrengths() {
    for (std::size_t s = 0; s < 4; ++s) {
        std::int32_t basis = level_;
        if (segmentation_) basis = segmentFilter_[s] + (absolute_ ? 0 : level_);
        for (std::size_t art = 0; art < 2; ++art) {
            std::int32_t stufe = basis;
            if (adjustments_) {
                stufe += refDeltas_[0];
                if (art == 1) stufe += modeDeltas_[0];
            }
            stufe = std::clamp(stufe, 0, 63);
            Strength& st = strengths_[s][art];
            if (stufe == 0) {
                st = Strength{};
                continue;
            }
            std::int32_t innen = stufe;
            if (sharpness_ > 0) {
                innen >>= sharpness_ > 4 ? 2 : 1;
                innen = std::min(innen, 9 - sharpness_);
            }
            innen = std::max(innen, 1);
            st = Strength{2 * stufe + innen, innen, stufe >= 40 ? 2 : stufe >= 15 ? 1 : 0};
        }
    }
}

// Prediction reads the unfiltered copies in aboveY_/aboveU_/aboveV_, so a row can be filtered
// as soon as it is reconstructed, while it is still in the cache.
void Vp8LossyDecoder::Frame::FilterRow(std::int32_t row) {
#if ORVANE_VP8_FILTER_AVX2
    if (webp::Vp8Kerne::Avx2) return FilterRowAvx2(row);
#endif
    for (std::int32_t c = 0; c < mbColumns_; ++c) DoFilter(c, row);
}

#if ORVANE_VP8_FILTER_AVX2
// The same loop with every filter inlined into a build for 256-bit vectors: sixteen positions of
// an edge fill one register.
void Vp8LossyDecoder::Frame::FilterRowAvx2(std::int32_t row) {
    for (std::int32_t c = 0; c < mbColumns_; ++c) DoFilter(c, row);
}
#endif

[[gnu::always_inline]] inline void Vp8LossyDecoder::Frame::DoFilter(std::int32_t column, std::int32_t row) {
    const FilterInfo& fi = info_[static_cast<std::size_t>(row) * static_cast<std::size_t>(mbColumns_) + static_cast<std::size_t>(column)];
    const Strength& st = strengths_[fi.Segment][fi.Is4x4 ? 1 : 0];
    if (st.Limit == 0) return;
    const bool innen = fi.Is4x4 || fi.HasCoefficients;
    const int ls = lumaStride_;
    const int cs = chromaStride_;
    std::uint8_t* yp = y_.data() + RandY * static_cast<std::size_t>(ls) + 16 * static_cast<std::size_t>(column);
    if (filterKind_ == 1) {
        if (column > 0) SimpleFilter<false>(yp, 1, ls, st.Limit + 4);
        if (innen) {
            for (int k = 4; k < 16; k += 4) SimpleFilter<false>(yp + k, 1, ls, st.Limit);
        }
        if (row > 0) SimpleFilter<true>(yp, ls, 1, st.Limit + 4);
        if (innen) {
            for (int k = 4; k < 16; k += 4) SimpleFilter<true>(yp + k * ls, ls, 1, st.Limit);
        }
        return;
    }
    const std::size_t cversatz = RandC * static_cast<std::size_t>(cs) + 8 * static_cast<std::size_t>(column);
    std::uint8_t* up = u_.data() + cversatz;
    std::uint8_t* vp = v_.data() + cversatz;
    const int il = st.InteriorLimit;
    const int hev = st.HevThreshold;
    if (column > 0 || innen) {
        VertikaleKanten<16>(yp, ls, column > 0, innen, st.Limit + 4, st.Limit, il, hev);
        VertikaleKanten<8>(up, cs, column > 0, innen, st.Limit + 4, st.Limit, il, hev);
        VertikaleKanten<8>(vp, cs, column > 0, innen, st.Limit + 4, st.Limit, il, hev);
    }
    if (row > 0) {
        FilterLoop<16, true>(yp, ls, st.Limit + 4, il, hev);
        FilterLoop<8, true>(up, cs, st.Limit + 4, il, hev);
        FilterLoop<8, true>(vp, cs, st.Limit + 4, il, hev);
    }
    if (innen) {
        for (int k = 4; k < 16; k += 4) FilterLoop<16, false>(yp + k * ls, ls, st.Limit, il, hev);
        FilterLoop<8, false>(up + 4 * cs, cs, st.Limit, il, hev);
        FilterLoop<8, false>(vp + 4 * cs, cs, st.Limit, il, hev);
    }
}

// Rows that no later filtering changes are converted as soon as their macroblock row is done,
// while the planes are still in the cache. Filtering the next row changes the three luma lines
// above its edge and the three chroma lines above it, which reach six luma rows up. Those six
// lines wait in the planes' margin for the next row.
void Vp8LossyDecoder::Frame::Ausgeben(std::int32_t row) {
    std::int32_t bis = 16 * (row + 1) - (filterKind_ != 0 ? 6 : 0);
    if (row == mbRows_ - 1 || bis > height_) bis = height_;
    const auto w = static_cast<std::size_t>(width_);
    // Picture line y lies in plane line y - erstesY, its chroma line in y / 2 - erstesC.
    const std::int32_t erstesY = 16 * row - RandY;
    const std::int32_t erstesC = 8 * row - RandC;
    for (; fertigeZeilen_ < bis; ++fertigeZeilen_) {
        const auto y = static_cast<std::size_t>(fertigeZeilen_);
        const auto l = static_cast<std::size_t>(fertigeZeilen_ - erstesY);
        const std::size_t c = static_cast<std::size_t>((fertigeZeilen_ >> 1) - erstesC) * static_cast<std::size_t>(chromaStride_);
        webp::Vp8Kerne::RgbaZeile(y_.data() + l * static_cast<std::size_t>(lumaStride_), u_.data() + c, v_.data() + c,
                                  w, rgba_->data() + y * w * 4);
    }
}

}  // namespace orvane::bilder
