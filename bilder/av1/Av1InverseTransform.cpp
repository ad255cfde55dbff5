#include "bilder/av1/Av1InverseTransform.h"

#include <algorithm>
#include <array>
#include <string>

#include "bilder/av1/Av1Tabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

namespace {

using TT = Av1TransformType;

constexpr int BrevRechnen(int bits, int x) {
    int r = 0;
    for (int i = 0; i < bits; ++i) r |= ((x >> i) & 1) << (bits - 1 - i);
    return r;
}

// Bit reversal of the low 0..6 bits, looked up.
constexpr auto BrevTabelle = [] {
    std::array<std::array<std::uint8_t, 64>, 7> t{};
    for (int bits = 0; bits <= 6; ++bits)
        for (int x = 0; x < 64; ++x) t[static_cast<std::size_t>(bits)][static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(BrevRechnen(bits, x & ((1 << bits) - 1)));
    return t;
}();

int Brev(int bits, int x) { return BrevTabelle[static_cast<std::size_t>(bits)][static_cast<std::size_t>(x & 63)]; }

// First rotation angles of the odd half of an idct of 2^n points, pair i of 2^(n - 2).
int OddAngle(int n, int i) {
    if (n <= 1) return 32;
    return (96 >> (n - 1)) + (Brev(n - 2, (1 << (n - 2)) - 1 - i) << (8 - n));
}

// The odd half of an idct of 2^n points on t[s .. s + m).
void OddHalf(std::span<std::int64_t> t, int n, int r) {
    const int m = 1 << (n - 1), s = m;
    for (int i = 0; i < m / 2; ++i) Av1InverseTransform::Butterfly(t, s + i, s + m - 1 - i, OddAngle(n, i), false);
    for (int size = 2; size < m; size <<= 1) {
        for (int blk = 0; blk < m / size; ++blk)
            for (int j = 0; j < size / 2; ++j)
                Av1InverseTransform::Hadamard(t, s + size * blk + j, s + size * blk + size - 1 - j, (blk & 1) != 0, r);
        // Rotations between mirrored entries, in the middle half of each 2*size block.
        // The angles are those of the first odd rotations of an idct of m / size points.
        int nPrime = 0;
        while ((size << nPrime) < m) ++nPrime;
        for (int start = 0; start < m / 2; start += 2 * size) {
            const int blk = start / (2 * size);
            const int theta = OddAngle(nPrime, blk);
            for (int q = 0; q < size; ++q) {
                const int k = start + size / 2 + q;
                if (k >= m / 2) break;
                Av1InverseTransform::Butterfly(t, s + m - 1 - k, s + k, theta + (q >= size / 2 ? 64 : 0), true);
            }
        }
    }
}

void Dct(std::span<std::int64_t> t, int n, int r) {
    if (n == 1) {
        Av1InverseTransform::Butterfly(t, 0, 1, 32, true);
        return;
    }
    Dct(t, n - 1, r);
    OddHalf(t, n, r);
    const int m = 1 << (n - 1);
    for (int i = 0; i < m; ++i) Av1InverseTransform::Hadamard(t, i, 2 * m - 1 - i, false, r);
}

}  // namespace

std::int64_t Av1InverseTransform::Cos128(int angle) noexcept {
    const int a = angle & 255;
    const auto& l = tabellen::Cos128Lookup;
    if (a <= 64) return l[static_cast<std::size_t>(a)];
    if (a <= 128) return -l[static_cast<std::size_t>(128 - a)];
    if (a <= 192) return -l[static_cast<std::size_t>(a - 128)];
    return l[static_cast<std::size_t>(256 - a)];
}

void Av1InverseTransform::Butterfly(std::span<std::int64_t> t, int a, int b, int angle, bool flip) noexcept {
    const std::int64_t c = Cos128(angle), s = Cos128(angle - 64);
    const std::int64_t x = t[static_cast<std::size_t>(a)] * c - t[static_cast<std::size_t>(b)] * s;
    const std::int64_t y = t[static_cast<std::size_t>(a)] * s + t[static_cast<std::size_t>(b)] * c;
    t[static_cast<std::size_t>(a)] = ((flip ? y : x) + 2048) >> 12;
    t[static_cast<std::size_t>(b)] = ((flip ? x : y) + 2048) >> 12;
}

void Av1InverseTransform::Hadamard(std::span<std::int64_t> t, int a, int b, bool flip, int r) noexcept {
    if (flip) std::swap(a, b);
    const std::int64_t lo = -(std::int64_t{1} << (r - 1)), hi = (std::int64_t{1} << (r - 1)) - 1;
    const std::int64_t x = t[static_cast<std::size_t>(a)], y = t[static_cast<std::size_t>(b)];
    t[static_cast<std::size_t>(a)] = std::clamp(x + y, lo, hi);
    t[static_cast<std::size_t>(b)] = std::clamp(x - y, lo, hi);
}

void Av1InverseTransform::DctPermutation(std::span<std::int64_t> t, int n) {
    const int size = 1 << n;
    std::array<std::int64_t, 64> kopie{};
    std::copy_n(t.begin(), size, kopie.begin());
    for (int i = 0; i < size; ++i) t[static_cast<std::size_t>(i)] = kopie[static_cast<std::size_t>(Brev(n, i))];
}

void Av1InverseTransform::InverseDct(std::span<std::int64_t> t, int n, int r) {
    DctPermutation(t, n);
    Dct(t, n, r);
}

void Av1InverseTransform::AdstInputPermutation(std::span<std::int64_t> t, int n) {
    const int size = 1 << n;
    std::array<std::int64_t, 16> kopie{};
    std::copy_n(t.begin(), size, kopie.begin());
    for (int i = 0; i < size; ++i) t[static_cast<std::size_t>(i)] = kopie[static_cast<std::size_t>((i & 1) ? i - 1 : size - i - 1)];
}

void Av1InverseTransform::AdstOutputPermutation(std::span<std::int64_t> t, int n) {
    static constexpr std::array<int, 8> Acht = {0, 4, 6, 2, 3, 7, 5, 1};
    static constexpr std::array<int, 16> Sechzehn = {0, 8, 12, 4, 6, 14, 10, 2, 3, 11, 15, 7, 5, 13, 9, 1};
    const int size = 1 << n;
    std::array<std::int64_t, 16> kopie{};
    std::copy_n(t.begin(), size, kopie.begin());
    for (int i = 0; i < size; ++i) {
        const std::int64_t v = kopie[static_cast<std::size_t>(n == 3 ? Acht[static_cast<std::size_t>(i)] : Sechzehn[static_cast<std::size_t>(i)])];
        t[static_cast<std::size_t>(i)] = (i & 1) ? -v : v;
    }
}

void Av1InverseTransform::InverseAdst4(std::span<std::int64_t> t) {
    constexpr std::int64_t S1 = 1321, S2 = 2482, S3 = 3344, S4 = 3803;
    std::int64_t s0 = S1 * t[0], s1 = S2 * t[0], s2 = S3 * t[1], s3 = S4 * t[2];
    const std::int64_t s4 = S1 * t[2], s5 = S2 * t[3], s6 = S4 * t[3];
    const std::int64_t b7 = t[0] - t[2] + t[3];
    s0 += s3;
    s1 -= s4;
    s3 = s2;
    s2 = S3 * b7;
    s0 += s5;
    s1 -= s6;
    const std::int64_t x0 = s0 + s3, x1 = s1 + s3, x2 = s2, x3 = s0 + s1 - s3;
    t[0] = (x0 + 2048) >> 12;
    t[1] = (x1 + 2048) >> 12;
    t[2] = (x2 + 2048) >> 12;
    t[3] = (x3 + 2048) >> 12;
}

void Av1InverseTransform::InverseAdst8(std::span<std::int64_t> t, int r) {
    AdstInputPermutation(t, 3);
    for (int i = 0; i < 4; ++i) Butterfly(t, 2 * i, 2 * i + 1, 60 - 16 * i, true);
    for (int i = 0; i < 4; ++i) Hadamard(t, i, 4 + i, false, r);
    Butterfly(t, 4, 5, 48, true);
    Butterfly(t, 6, 7, 48 - 64, true);
    for (int i : {0, 1, 4, 5}) Hadamard(t, i, i + 2, false, r);
    Butterfly(t, 2, 3, 32, true);
    Butterfly(t, 6, 7, 32, true);
    AdstOutputPermutation(t, 3);
}

void Av1InverseTransform::InverseAdst16(std::span<std::int64_t> t, int r) {
    AdstInputPermutation(t, 4);
    for (int i = 0; i < 8; ++i) Butterfly(t, 2 * i, 2 * i + 1, 62 - 8 * i, true);
    for (int i = 0; i < 8; ++i) Hadamard(t, i, 8 + i, false, r);
    Butterfly(t, 8, 9, 56, true);
    Butterfly(t, 10, 11, 24, true);
    Butterfly(t, 12, 13, 56 - 64, true);
    Butterfly(t, 14, 15, 24 - 64, true);
    for (int i : {0, 1, 2, 3, 8, 9, 10, 11}) Hadamard(t, i, i + 4, false, r);
    for (int b : {4, 12}) {
        Butterfly(t, b, b + 1, 48, true);
        Butterfly(t, b + 2, b + 3, 48 - 64, true);
    }
    for (int i : {0, 1, 4, 5, 8, 9, 12, 13}) Hadamard(t, i, i + 2, false, r);
    for (int b : {2, 6, 10, 14}) Butterfly(t, b, b + 1, 32, true);
    AdstOutputPermutation(t, 4);
}

void Av1InverseTransform::InverseAdst(std::span<std::int64_t> t, int n, int r) {
    if (n == 2) InverseAdst4(t);
    else if (n == 3) InverseAdst8(t, r);
    else InverseAdst16(t, r);
}

void Av1InverseTransform::InverseIdentity(std::span<std::int64_t> t, int n) {
    const int size = 1 << n;
    for (int i = 0; i < size; ++i) {
        std::int64_t& v = t[static_cast<std::size_t>(i)];
        if (n == 2) v = (v * 5793 + 2048) >> 12;
        else if (n == 3) v *= 2;
        else if (n == 4) v = (v * 11586 + 2048) >> 12;
        else v *= 4;
    }
}

void Av1InverseTransform::InverseWalshHadamard(std::span<std::int64_t> t, int shift) {
    std::int64_t a = t[0] >> shift, c = t[1] >> shift, d = t[2] >> shift, b = t[3] >> shift;
    a += c;
    d -= b;
    const std::int64_t e = (a - d) >> 1;
    b = e - b;
    c = e - c;
    a -= b;
    d += c;
    t[0] = a;
    t[1] = b;
    t[2] = c;
    t[3] = d;
}

bool Av1InverseTransform::RowIsDct(TT t) noexcept { return t == TT::DCT_DCT || t == TT::ADST_DCT || t == TT::FLIPADST_DCT || t == TT::H_DCT; }
bool Av1InverseTransform::RowIsAdst(TT t) noexcept {
    return t == TT::DCT_ADST || t == TT::ADST_ADST || t == TT::DCT_FLIPADST || t == TT::FLIPADST_FLIPADST ||
           t == TT::ADST_FLIPADST || t == TT::FLIPADST_ADST || t == TT::H_ADST || t == TT::H_FLIPADST;
}
bool Av1InverseTransform::ColumnIsDct(TT t) noexcept { return t == TT::DCT_DCT || t == TT::DCT_ADST || t == TT::DCT_FLIPADST || t == TT::V_DCT; }
bool Av1InverseTransform::ColumnIsAdst(TT t) noexcept {
    return t == TT::ADST_DCT || t == TT::ADST_ADST || t == TT::FLIPADST_DCT || t == TT::FLIPADST_FLIPADST ||
           t == TT::ADST_FLIPADST || t == TT::FLIPADST_ADST || t == TT::V_ADST || t == TT::V_FLIPADST;
}
bool Av1InverseTransform::FlipUpDown(TT t) noexcept {
    return t == TT::FLIPADST_DCT || t == TT::FLIPADST_FLIPADST || t == TT::FLIPADST_ADST || t == TT::V_FLIPADST;
}
bool Av1InverseTransform::FlipLeftRight(TT t) noexcept {
    return t == TT::DCT_FLIPADST || t == TT::FLIPADST_FLIPADST || t == TT::ADST_FLIPADST || t == TT::H_FLIPADST;
}

std::string Av1InverseTransform::ZuKleinMeldung(std::size_t count, int w, int h) {
    return "AV1: der Koeffizientensatz ist mit " + std::to_string(count) + " Werten zu klein fuer einen Block von " +
           std::to_string(w) + " mal " + std::to_string(h) + ".";
}

std::vector<std::int64_t> Av1InverseTransform::Inverse2D(std::span<const std::int64_t> dequant, Av1TransformSize txSize,
                                                         Av1TransformType txType, int bitDepth, bool lossless) {
    const auto ts = static_cast<std::size_t>(txSize);
    const int log2W = tabellen::TxWidthLog2[ts], log2H = tabellen::TxHeightLog2[ts];
    const int w = 1 << log2W, h = 1 << log2H;
    if (dequant.data() == nullptr && !dequant.empty()) throw plattform::ArgumentFehler("dequant", "dequant");
    if (dequant.size() < static_cast<std::size_t>(w * h))
        throw plattform::UngueltigeDaten(ZuKleinMeldung(dequant.size(), w, h));
    const int rowShift = lossless ? 0 : tabellen::TransformRowShift[ts];
    const int colClamp = std::max(bitDepth + 6, 16);
    const std::int64_t lo = -(std::int64_t{1} << (colClamp - 1)), hi = (std::int64_t{1} << (colClamp - 1)) - 1;
    const bool rechteck = std::abs(log2W - log2H) == 1;
    std::vector<std::int64_t> res(static_cast<std::size_t>(w * h), 0);
    // A DCT block with only its DC coefficient is flat: every stage adds zeros to one value.
    if (txType == TT::DCT_DCT && !lossless) {
        bool nurDc = true;
        for (int i = 0; i < std::min(h, 32) && nurDc; ++i)
            for (int j = 0; j < std::min(w, 32); ++j)
                if ((i | j) != 0 && dequant[static_cast<std::size_t>(i * w + j)] != 0) {
                    nurDc = false;
                    break;
                }
        if (nurDc) {
            auto sat = [](std::int64_t v, int r) {
                return std::clamp(v, -(std::int64_t{1} << (r - 1)), (std::int64_t{1} << (r - 1)) - 1);
            };
            std::int64_t v = dequant[0];
            if (rechteck) v = (v * 2896 + 2048) >> 12;
            v = sat((v * 2896 + 2048) >> 12, bitDepth + 8);
            if (rowShift > 0) v = (v + (std::int64_t{1} << (rowShift - 1))) >> rowShift;
            v = std::clamp(v, lo, hi);
            v = (sat((v * 2896 + 2048) >> 12, colClamp) + 8) >> 4;
            std::fill(res.begin(), res.end(), v);
            return res;
        }
    }
    std::array<std::int64_t, 64> t{};
    const std::span<std::int64_t> zeile(t.data(), 64);
    const int zeilen = std::min(h, 32);
    for (int i = 0; i < zeilen; ++i) {
        bool leer = true;
        for (int j = 0; j < w; ++j) {
            const std::int64_t c = j < 32 ? dequant[static_cast<std::size_t>(i * w + j)] : 0;
            t[static_cast<std::size_t>(j)] = rechteck ? (c * 2896 + 2048) >> 12 : c;
            leer = leer && c == 0;
        }
        // A row of zeros stays zero through every row transform.
        if (leer && !lossless) continue;
        if (lossless) InverseWalshHadamard(zeile, 2);
        else if (RowIsDct(txType)) InverseDct(zeile, log2W, bitDepth + 8);
        else if (RowIsAdst(txType)) InverseAdst(zeile, log2W, bitDepth + 8);
        else InverseIdentity(zeile, log2W);
        for (int j = 0; j < w; ++j) {
            const std::int64_t v = t[static_cast<std::size_t>(j)];
            res[static_cast<std::size_t>(i * w + j)] = std::clamp(rowShift > 0 ? (v + (std::int64_t{1} << (rowShift - 1))) >> rowShift : v, lo, hi);
        }
    }
    for (int j = 0; j < w; ++j) {
        bool leer = true;
        for (int i = 0; i < h; ++i) {
            t[static_cast<std::size_t>(i)] = res[static_cast<std::size_t>(i * w + j)];
            leer = leer && t[static_cast<std::size_t>(i)] == 0;
        }
        // A column of zeros gives zeros, and the entries already hold them.
        if (leer) continue;
        if (lossless) {
            InverseWalshHadamard(zeile, 0);
            for (int i = 0; i < h; ++i) res[static_cast<std::size_t>(i * w + j)] = t[static_cast<std::size_t>(i)];
            continue;
        }
        if (ColumnIsDct(txType)) InverseDct(zeile, log2H, colClamp);
        else if (ColumnIsAdst(txType)) InverseAdst(zeile, log2H, colClamp);
        else InverseIdentity(zeile, log2H);
        for (int i = 0; i < h; ++i) res[static_cast<std::size_t>(i * w + j)] = (t[static_cast<std::size_t>(i)] + 8) >> 4;
    }
    return res;
}

}  // namespace orvane::bilder::av1
