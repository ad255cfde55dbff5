/*
 * Estimates transform coefficients from a residual block in floating point, and computes an exact
 * integer Walsh-Hadamard transform for 4x4 blocks. Forward2D picks a row and a column kind from
 * the transform type, fetches both matrices from Matrix, applies rows then columns and divides by
 * Gain, the scale of the inverse path. Matrix samples the integer inverse transform with unit
 * vectors, inverts the result and keeps it in a process-wide cache under a mutex.
 * LosslessWalshHadamard needs none of this and runs Vorwaerts1D over columns, then rows.
 */
#include "bilder/av1/Av1ForwardTransform.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "bilder/av1/Av1InverseTransform.h"
#include "bilder/av1/Av1Tabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

namespace {

using TT = Av1TransformType;

// Matrices by (kind, log2n). Entries are never removed or changed, so a pointer handed out stays
// usable after the lock is released.
struct Cache {
    // Held for lookups and inserts only, not while a matrix is computed.
    std::mutex Sperre;
    std::map<std::pair<int, int>, std::shared_ptr<const Av1ForwardTransform::Matrix_t>> Eintraege;
};

// The local static is constructed on the first call, which the language makes safe across threads.
Cache& DerCache() {
    static Cache c;
    return c;
}

// Types with a flipped ADST in either direction. ZeilenArt and SpaltenArt have no value for a
// flip, so Forward2D turns these types away before asking them.
bool Gespiegelt(TT t) {
    return t == TT::FLIPADST_DCT || t == TT::DCT_FLIPADST || t == TT::FLIPADST_FLIPADST || t == TT::ADST_FLIPADST ||
           t == TT::FLIPADST_ADST || t == TT::V_FLIPADST || t == TT::H_FLIPADST;
}

}  // namespace

// Kind of the horizontal pass, numbered as Matrix expects. The second half of a type's name
// decides: ADST_DCT gives 0 here and 1 in SpaltenArt. V_DCT transforms columns only, so its rows
// fall through to identity, 2.
int Av1ForwardTransform::ZeilenArt(TT t) noexcept {
    if (t == TT::DCT_DCT || t == TT::ADST_DCT || t == TT::H_DCT) return 0;
    if (t == TT::DCT_ADST || t == TT::ADST_ADST || t == TT::H_ADST) return 1;
    return 2;
}

int Av1ForwardTransform::SpaltenArt(TT t) noexcept {
    if (t == TT::DCT_DCT || t == TT::DCT_ADST || t == TT::V_DCT) return 0;
    if (t == TT::ADST_DCT || t == TT::ADST_ADST || t == TT::V_ADST) return 1;
    return 2;
}

// Gauss-Jordan elimination: the row operations that turn a copy of m into the identity turn inv
// from the identity into the inverse. m must be invertible for the result to be one.
Av1ForwardTransform::Matrix_t Av1ForwardTransform::Invertiere(const Matrix_t& m, int n) {
    Matrix_t a = m, inv(static_cast<std::size_t>(n * n), 0.0);
    auto at = [n](Matrix_t& x, int r, int c) -> double& { return x[static_cast<std::size_t>(r * n + c)]; };
    for (int i = 0; i < n; ++i) at(inv, i, i) = 1.0;
    for (int i = 0; i < n; ++i) {
        int pivot = i;
        // Takes the largest remaining entry of the column as pivot, which avoids dividing by a
        // tiny number and magnifying rounding errors.
        for (int r = i + 1; r < n; ++r)
            if (std::abs(at(a, r, i)) > std::abs(at(a, pivot, i))) pivot = r;
        if (pivot != i)
            for (int c = 0; c < n; ++c) {
                std::swap(at(a, i, c), at(a, pivot, c));
                std::swap(at(inv, i, c), at(inv, pivot, c));
            }
        const double p = at(a, i, i);
        // Reached with 0 only if the column has nothing left from row i down, that is, for a
        // singular m; the step is skipped to avoid dividing by zero.
        if (p == 0.0) continue;
        for (int c = 0; c < n; ++c) {
            at(a, i, c) /= p;
            at(inv, i, c) /= p;
        }
        for (int r = 0; r < n; ++r) {
            // Kept as a copy because the loop below overwrites this very entry with about 0 when c
            // reaches i; p above is copied for the same reason.
            const double f = at(a, r, i);
            if (r == i || f == 0.0) continue;
            for (int c = 0; c < n; ++c) {
                at(a, r, c) -= f * at(a, i, c);
                at(inv, r, c) -= f * at(inv, i, c);
            }
        }
    }
    return inv;
}

std::shared_ptr<const Av1ForwardTransform::Matrix_t> Av1ForwardTransform::Matrix(int kind, int log2n) {
    Cache& cache = DerCache();
    {
        std::lock_guard<std::mutex> sperre(cache.Sperre);
        const auto it = cache.Eintraege.find({kind, log2n});
        if (it != cache.Eintraege.end()) return it->second;
    }
    // Computed without the lock, so two threads may build the same matrix at once; the insert at
    // the end settles which one is kept.
    const int n = 1 << log2n;
    Matrix_t m(static_cast<std::size_t>(n * n));
    // Room for the longest transform, 64 points, so log2n may be at most 6.
    std::vector<std::int64_t> t(64);
    for (int i = 0; i < n; ++i) {
        std::fill(t.begin(), t.end(), 0);
        // A unit vector scaled by 2^16, so that the integer transform's rounding is small against
        // the values; the scale is divided out again below.
        t[static_cast<std::size_t>(i)] = 65536;
        if (kind == 0) Av1InverseTransform::InverseDct(t, log2n, 48);
        else if (kind == 1) Av1InverseTransform::InverseAdst(t, log2n, 48);
        else Av1InverseTransform::InverseIdentity(t, log2n);
        // The response to coefficient i becomes column i, so m maps coefficients to samples and
        // its inverse maps samples to coefficients.
        for (int r = 0; r < n; ++r) m[static_cast<std::size_t>(r * n + i)] = static_cast<double>(t[static_cast<std::size_t>(r)]) / 65536.0;
    }
    auto fertig = std::make_shared<const Matrix_t>(Invertiere(m, n));
    std::lock_guard<std::mutex> sperre(cache.Sperre);
    // emplace keeps an existing entry, so a thread that finishes second drops its own copy and
    // returns the first one.
    return cache.Eintraege.emplace(std::make_pair(kind, log2n), fertig).first->second;
}

// Scale the inverse path applies beyond its two 1D matrices. Blocks with sides in ratio 2:1 carry
// an extra 181/256, about 1/sqrt(2). With a row shift of 0 a square block has gain 1/16, so
// Forward2D multiplies by 16.
double Av1ForwardTransform::Gain(Av1TransformSize txSize) {
    const auto ts = static_cast<std::size_t>(txSize);
    const int lw = tabellen::TxWidthLog2[ts], lh = tabellen::TxHeightLog2[ts];
    const double rechteck = std::abs(lw - lh) == 1 ? 181.0 / 256.0 : 1.0;
    return rechteck / std::ldexp(1.0, tabellen::TransformRowShift[ts] + 4);
}

std::vector<double> Av1ForwardTransform::Forward2D(std::span<const std::int32_t> residual, Av1TransformSize txSize,
                                                   Av1TransformType txType) {
    if (Gespiegelt(txType)) throw plattform::NichtUnterstuetzt("AV1: gespiegelte Transformationsarten setzt der Codierer nicht ein.");
    const auto ts = static_cast<std::size_t>(txSize);
    const int lw = tabellen::TxWidthLog2[ts], lh = tabellen::TxHeightLog2[ts];
    const int w = 1 << lw, h = 1 << lh;
    if (residual.size() < static_cast<std::size_t>(w * h))
        throw plattform::UngueltigeDaten(Av1InverseTransform::ZuKleinMeldung(residual.size(), w, h));
    // These pointers keep the matrices alive for the references R and C.
    const auto zr = Matrix(ZeilenArt(txType), lw), sp = Matrix(SpaltenArt(txType), lh);
    const Matrix_t& R = *zr;
    const Matrix_t& C = *sp;
    std::vector<double> q(static_cast<std::size_t>(w * h));
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            double s = 0;
            // Row j of R weighs the samples of one residual row to give its coefficient j.
            for (int k = 0; k < w; ++k) s += residual[static_cast<std::size_t>(i * w + k)] * R[static_cast<std::size_t>(j * w + k)];
            q[static_cast<std::size_t>(i * w + j)] = s;
        }
    // Only the 32 lowest frequencies per direction are returned, so a 64x64 block yields 1024
    // values, packed with stride bw.
    const int bw = std::min(w, 32), bh = std::min(h, 32);
    const double gain = Gain(txSize);
    std::vector<double> aus(static_cast<std::size_t>(bw * bh));
    for (int i = 0; i < bh; ++i)
        for (int j = 0; j < bw; ++j) {
            double s = 0;
            for (int k = 0; k < h; ++k) s += C[static_cast<std::size_t>(i * h + k)] * q[static_cast<std::size_t>(k * w + j)];
            aus[static_cast<std::size_t>(i * bw + j)] = s / gain;
        }
    return aus;
}

std::array<std::int64_t, 4> Av1ForwardTransform::Vorwaerts1D(std::int64_t a, std::int64_t b, std::int64_t c,
                                                             std::int64_t d) noexcept {
    // The shift drops a bit, yet the step stays reversible: outputs 0 and 1 add up to a + b, and
    // output 2 minus output 3 is d - c, from which the same e can be formed again. Four ones give
    // e = 1 and the result 2, 0, 0, 0.
    const std::int64_t e = (a + b + c - d) >> 1;
    return {a + b + c - e, e - c, d + e - c - b, e - b};
}

std::array<std::int32_t, 16> Av1ForwardTransform::LosslessWalshHadamard(std::span<const std::int32_t> residual) {
    if (residual.size() < 16)
        throw plattform::UngueltigeDaten(Av1InverseTransform::ZuKleinMeldung(residual.size(), 4, 4));
    std::array<std::int64_t, 16> t{};
    for (std::size_t i = 0; i < 16; ++i) t[i] = residual[i];
    // Columns first, then rows. Because each pass rounds, the order is part of the result, and an
    // exact inverse has to undo the rows first. A residual of all ones becomes 2, 2, 2, 2 in the
    // first row here and a single 4 at entry 0 after the row pass.
    for (std::size_t i = 0; i < 4; ++i) {
        const auto v = Vorwaerts1D(t[i], t[i + 4], t[i + 8], t[i + 12]);
        for (std::size_t k = 0; k < 4; ++k) t[i + 4 * k] = v[k];
    }
    std::array<std::int32_t, 16> aus{};
    for (std::size_t r = 0; r < 4; ++r) {
        const auto v = Vorwaerts1D(t[4 * r], t[4 * r + 1], t[4 * r + 2], t[4 * r + 3]);
        for (std::size_t k = 0; k < 4; ++k) aus[4 * r + k] = static_cast<std::int32_t>(v[k]);
    }
    return aus;
}

}  // namespace orvane::bilder::av1
