/*
 * Turns blocks of scaled HEVC coefficients back into residuals, columns first and rows second,
 * with column x of row y stored at x + n * y. The reference path multiplies by the full matrix;
 * the fast path runs a recursive butterfly, leaves out what it knows to be zero, and hands the DST
 * and values wider than 16 bits to the reference. Both round and clip at the same points, so a
 * change to a pass in one must be repeated in the other. Transform skip only scales each value.
 * Calls share nothing but the constant tables.
 */
#include "bilder/hevc/HevcTransform.h"

#include <algorithm>
#include <string>

#include "bilder/hevc/HevcTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

namespace {

// One 1-D inverse DCT of size n by even-odd decomposition: the even basis functions of size n
// are those of size n / 2, and the odd half mirrors with a sign. Only the first `genutzt`
// inputs may be non-zero; the sums skip the rest. With inputs in 16 bits every partial sum stays
// below 2^26, so 32 bits are exact.
template <int N>
void Eindimensional(const std::int32_t* src, std::int32_t* aus, int genutzt) {
    // The recursion 16, 8, 4 ends here. All four inputs are used, so `genutzt` has no effect at
    // this size.
    if constexpr (N == 4) {
        const std::int32_t e0 = 64 * (src[0] + src[2]);
        const std::int32_t e1 = 64 * (src[0] - src[2]);
        const std::int32_t o0 = 83 * src[1] + 36 * src[3];
        const std::int32_t o1 = 36 * src[1] - 83 * src[3];
        aus[0] = e0 + o0;
        aus[1] = e1 + o1;
        aus[2] = e1 - o1;
        aus[3] = e0 - o0;
    } else {
        const std::int8_t* m = N == 8 ? tabellen::Dct8x8.data() : tabellen::Dct16x16.data();
        constexpr int H = N / 2;
        std::int32_t gerade[H];
        std::int32_t geradeAus[H];
        for (int k = 0; k < H; ++k) gerade[k] = src[2 * k];
        // Among the first `genutzt` inputs, (genutzt + 1) / 2 have an even index: with 5 these are
        // inputs 0, 2 and 4, so 3.
        Eindimensional<H>(gerade, geradeAus, (genutzt + 1) / 2);
        std::int32_t ungerade[H] = {};
        for (int k = 1; k < genutzt; k += 2) {
            const std::int32_t s = src[k];
            if (s == 0) continue;
            const std::int8_t* zeile = m + k * N;
            for (int j = 0; j < H; ++j) ungerade[j] += zeile[j] * s;
        }
        // Odd basis functions are antisymmetric, M[k][N - 1 - j] = -M[k][j], so one set of H sums
        // serves both ends of the output.
        for (int j = 0; j < H; ++j) {
            aus[j] = geradeAus[j] + ungerade[j];
            aus[N - 1 - j] = geradeAus[j] - ungerade[j];
        }
    }
}

// Every n other than 4 and 8 runs as 16, so n must have passed Matrix before.
void Eindimensional(const std::int32_t* src, std::int32_t* aus, int n, int genutzt) {
    if (n == 4) Eindimensional<4>(src, aus, genutzt);
    else if (n == 8) Eindimensional<8>(src, aus, genutzt);
    else Eindimensional<16>(src, aus, genutzt);
}

bool In16Bit(const std::vector<std::int32_t>& d) {
    bool innen = true;
    for (const std::int32_t v : d) innen &= v >= -32768 && v <= 32767;
    return innen;
}

}  // namespace

void HevcTransform::CheckCount(const std::vector<std::int32_t>& werte, int n) {
    if (werte.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
        throw plattform::ArgumentFehler("Koeffizientenzahl " + std::to_string(werte.size()) + " passt nicht zu " +
                                            std::to_string(n) + "\xC3\x97" + std::to_string(n) + ".",
                                        "coeffs");
    }
}

const std::int8_t* HevcTransform::Matrix(int n, bool dst) {
    if (dst && n == 4) return tabellen::Dst4x4.data();
    if (!dst) {
        if (n == 4) return tabellen::Dct4x4.data();
        if (n == 8) return tabellen::Dct8x8.data();
        if (n == 16) return tabellen::Dct16x16.data();
    }
    throw plattform::ArgumentFehler(
        "Keine HEVC-Transformmatrix fuer Groesse " + std::to_string(n) + " (DST=" + (dst ? "True" : "False") + ").", "size");
}

// A 4x4 DCT block at 8 bits with only d[0] = 64: the column pass gives (64 * 64 + 64) >> 7 = 32
// down column 0, the row pass (64 * 32 + 2048) >> 12 = 1 everywhere.
std::vector<std::int32_t> HevcTransform::Inverse(const std::vector<std::int32_t>& d, int n, bool dst, int bitDepth) {
    const std::int8_t* m = Matrix(n, dst);
    CheckCount(d, n);
    std::vector<std::int32_t> e(d.size());
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            std::int64_t s = 0;
            for (int k = 0; k < n; ++k) s += static_cast<std::int64_t>(m[k * n + y]) * d[static_cast<std::size_t>(x + n * k)];
            e[static_cast<std::size_t>(x + n * y)] = Clip16((s + 64) >> 7);
        }
    }
    std::vector<std::int32_t> r(d.size());
    // At most 19 bits of depth: the rounding term needs shift - 1 to be 0 or more.
    const int shift = 20 - bitDepth;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            std::int64_t s = 0;
            for (int k = 0; k < n; ++k) s += static_cast<std::int64_t>(m[k * n + x]) * e[static_cast<std::size_t>(k + n * y)];
            r[static_cast<std::size_t>(x + n * y)] = static_cast<std::int32_t>((s + (std::int64_t{1} << (shift - 1))) >> shift);
        }
    }
    return r;
}

std::vector<std::int32_t> HevcTransform::InverseFast(const std::vector<std::int32_t>& d, int n, bool dst, int bitDepth) {
    // Called for its exception alone. It also limits n to 16, which the stack arrays below rely
    // on, and it runs before the count check as in Inverse, so both paths report the same error.
    Matrix(n, dst);
    CheckCount(d, n);
    // Scaled coefficients are clipped to 16 bits; anything wider takes the plain 64-bit product.
    if (dst || !In16Bit(d)) return Inverse(d, n, dst, bitDepth);
    // The intermediate block stays on the stack; only its n x n start is used.
    std::int32_t e[16 * 16];
    // Columns without coefficients are skipped below, yet the row pass still reads those left of
    // the last used one, so they must hold 0.
    std::fill_n(e, n * n, 0);
    std::int32_t spalte[16];
    std::int32_t aus[16];
    int spaltenGenutzt = 0;  // columns of e past this one stay 0
    for (int x = 0; x < n; ++x) {
        int genutzt = 0;
        for (int k = 0; k < n; ++k) {
            spalte[k] = d[static_cast<std::size_t>(x + n * k)];
            // One past the last non-zero coefficient: a column 5, 0, 3, 0 gives 3.
            if (spalte[k] != 0) genutzt = k + 1;
        }
        if (genutzt == 0) continue;  // e stays 0
        spaltenGenutzt = x + 1;
        Eindimensional(spalte, aus, n, genutzt);
        // The same clip as in Inverse. It also brings the row inputs back into 16 bits, which the
        // 32-bit sums of the second pass depend on.
        for (int y = 0; y < n; ++y) e[x + n * y] = std::clamp((aus[y] + 64) >> 7, -32768, 32767);
    }
    const int shift = 20 - bitDepth;
    const std::int32_t rundung = std::int32_t{1} << (shift - 1);
    std::vector<std::int32_t> r(d.size());
    if (spaltenGenutzt == 0) {
        // Every row is zero: the rounding shifts it to zero as well.
        return r;
    }
    for (int y = 0; y < n; ++y) {
        const std::int32_t* zeile = e + n * y;
        Eindimensional(zeile, aus, n, spaltenGenutzt);
        for (int x = 0; x < n; ++x) r[static_cast<std::size_t>(x + n * y)] = (aus[x] + rundung) >> shift;
    }
    return r;
}

// Scales by 2^(log2 + 5) and rounds off 20 - bitDepth bits. For n = 4 at 8 bits that is a shift up
// by 7 and down by 12: 16 becomes (2048 + 2048) >> 12 = 1, while 15 becomes 0. Matrix is not
// asked, so n is checked only against the number of values.
std::vector<std::int32_t> HevcTransform::InverseSkip(const std::vector<std::int32_t>& d, int n, int bitDepth) {
    CheckCount(d, n);
    int log2 = 0;
    while ((1 << log2) < n) ++log2;
    const int shift = 20 - bitDepth;
    std::vector<std::int32_t> r(d.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
        r[i] = static_cast<std::int32_t>(((static_cast<std::int64_t>(Clip16(d[i])) << (log2 + 5)) + (std::int64_t{1} << (shift - 1))) >> shift);
    }
    return r;
}

}  // namespace orvane::bilder::hevc
