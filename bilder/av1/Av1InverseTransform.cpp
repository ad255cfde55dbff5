#include "bilder/av1/Av1InverseTransform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <type_traits>
#include <utility>

#include "bilder/Transponiere8x8.h"
#include "bilder/av1/Av1Probenvektoren.h"
#include "bilder/av1/Av1Tabellen.h"
#include "plattform/Fehler.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

constexpr int Brev(int bits, int x) { return BrevTabelle[static_cast<std::size_t>(bits)][static_cast<std::size_t>(x & 63)]; }

// 4096 cos(angle pi / 128) rounded, from the quarter period in the table; usable at compile time.
constexpr int Kosinus128(int angle) {
    const int a = angle & 255;
    const auto& l = tabellen::Cos128Lookup;
    if (a <= 64) return l[static_cast<std::size_t>(a)];
    if (a <= 128) return -l[static_cast<std::size_t>(128 - a)];
    if (a <= 192) return -l[static_cast<std::size_t>(a - 128)];
    return l[static_cast<std::size_t>(256 - a)];
}

// The ADST's permutations: entry i of the input takes entry AdstEingang(size, i), entry i of the
// output entry AdstAusgang8/16[i] (negated for odd i).
constexpr int AdstEingang(int size, int i) { return (i & 1) ? i - 1 : size - i - 1; }
constexpr std::array<int, 8> AdstAusgang8 = {0, 4, 6, 2, 3, 7, 5, 1};
constexpr std::array<int, 16> AdstAusgang16 = {0, 8, 12, 4, 6, 14, 10, 2, 3, 11, 15, 7, 5, 13, 9, 1};

// First rotation angles of the odd half of an idct of 2^n points, pair i of 2^(n - 2).
constexpr int OddAngle(int n, int i) {
    if (n <= 1) return 32;
    return (96 >> (n - 1)) + (Brev(n - 2, (1 << (n - 2)) - 1 - i) << (8 - n));
}

// The butterfly sequences are written once against an operation sink: the plain path runs each
// step on one vector, the fast path records them into a program (below) and runs that on many.
struct Direkt {
    std::span<std::int64_t> T;
    int R;
    void Butterfly(int a, int b, int angle, bool flip) { Av1InverseTransform::Butterfly(T, a, b, angle, flip); }
    void Hadamard(int a, int b, bool flip) { Av1InverseTransform::Hadamard(T, a, b, flip, R); }
};

// The odd half of an idct of 2^n points on t[s .. s + m).
template <class Ops>
constexpr void OddHalf(Ops& o, int n) {
    const int m = 1 << (n - 1), s = m;
    for (int i = 0; i < m / 2; ++i) o.Butterfly(s + i, s + m - 1 - i, OddAngle(n, i), false);
    for (int size = 2; size < m; size <<= 1) {
        for (int blk = 0; blk < m / size; ++blk)
            for (int j = 0; j < size / 2; ++j) o.Hadamard(s + size * blk + j, s + size * blk + size - 1 - j, (blk & 1) != 0);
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
                o.Butterfly(s + m - 1 - k, s + k, theta + (q >= size / 2 ? 64 : 0), true);
            }
        }
    }
}

template <class Ops>
constexpr void Dct(Ops& o, int n) {
    if (n == 1) {
        o.Butterfly(0, 1, 32, true);
        return;
    }
    Dct(o, n - 1);
    OddHalf(o, n);
    const int m = 1 << (n - 1);
    for (int i = 0; i < m; ++i) o.Hadamard(i, 2 * m - 1 - i, false);
}

template <class Ops>
constexpr void Adst8(Ops& o) {
    for (int i = 0; i < 4; ++i) o.Butterfly(2 * i, 2 * i + 1, 60 - 16 * i, true);
    for (int i = 0; i < 4; ++i) o.Hadamard(i, 4 + i, false);
    o.Butterfly(4, 5, 48, true);
    o.Butterfly(6, 7, 48 - 64, true);
    for (int i : {0, 1, 4, 5}) o.Hadamard(i, i + 2, false);
    o.Butterfly(2, 3, 32, true);
    o.Butterfly(6, 7, 32, true);
}

template <class Ops>
constexpr void Adst16(Ops& o) {
    for (int i = 0; i < 8; ++i) o.Butterfly(2 * i, 2 * i + 1, 62 - 8 * i, true);
    for (int i = 0; i < 8; ++i) o.Hadamard(i, 8 + i, false);
    o.Butterfly(8, 9, 56, true);
    o.Butterfly(10, 11, 24, true);
    o.Butterfly(12, 13, 56 - 64, true);
    o.Butterfly(14, 15, 24 - 64, true);
    for (int i : {0, 1, 2, 3, 8, 9, 10, 11}) o.Hadamard(i, i + 4, false);
    for (int b : {4, 12}) {
        o.Butterfly(b, b + 1, 48, true);
        o.Butterfly(b + 2, b + 3, 48 - 64, true);
    }
    for (int i : {0, 1, 4, 5, 8, 9, 12, 13}) o.Hadamard(i, i + 2, false);
    for (int b : {2, 6, 10, 14}) o.Butterfly(b, b + 1, 32, true);
}

}  // namespace

std::int64_t Av1InverseTransform::Cos128(int angle) noexcept { return Kosinus128(angle); }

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
    Direkt o{t, r};
    Dct(o, n);
}

void Av1InverseTransform::AdstInputPermutation(std::span<std::int64_t> t, int n) {
    const int size = 1 << n;
    std::array<std::int64_t, 16> kopie{};
    std::copy_n(t.begin(), size, kopie.begin());
    for (int i = 0; i < size; ++i) t[static_cast<std::size_t>(i)] = kopie[static_cast<std::size_t>(AdstEingang(size, i))];
}

void Av1InverseTransform::AdstOutputPermutation(std::span<std::int64_t> t, int n) {
    const int size = 1 << n;
    std::array<std::int64_t, 16> kopie{};
    std::copy_n(t.begin(), size, kopie.begin());
    for (int i = 0; i < size; ++i) {
        const std::int64_t v = kopie[static_cast<std::size_t>(n == 3 ? AdstAusgang8[static_cast<std::size_t>(i)] : AdstAusgang16[static_cast<std::size_t>(i)])];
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
    Direkt o{t, r};
    Adst8(o);
    AdstOutputPermutation(t, 3);
}

void Av1InverseTransform::InverseAdst16(std::span<std::int64_t> t, int r) {
    AdstInputPermutation(t, 4);
    Direkt o{t, r};
    Adst16(o);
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

namespace {

// What both 2D paths derive from the block's size before any transform.
struct Blockmasse {
    int Log2W = 0, Log2H = 0, W = 0, H = 0, RowShift = 0, ColClamp = 0;
    std::int64_t Lo = 0, Hi = 0;
    bool Rechteck = false;
};

template <class T>
Blockmasse Vermesse(std::span<const T> dequant, Av1TransformSize txSize, int bitDepth, bool lossless) {
    const auto ts = static_cast<std::size_t>(txSize);
    Blockmasse m;
    m.Log2W = tabellen::TxWidthLog2[ts];
    m.Log2H = tabellen::TxHeightLog2[ts];
    m.W = 1 << m.Log2W;
    m.H = 1 << m.Log2H;
    if (dequant.data() == nullptr && !dequant.empty()) throw plattform::ArgumentFehler("dequant", "dequant");
    if (dequant.size() < static_cast<std::size_t>(m.W * m.H))
        throw plattform::UngueltigeDaten(Av1InverseTransform::ZuKleinMeldung(dequant.size(), m.W, m.H));
    m.RowShift = lossless ? 0 : tabellen::TransformRowShift[ts];
    m.ColClamp = std::max(bitDepth + 6, 16);
    m.Lo = -(std::int64_t{1} << (m.ColClamp - 1));
    m.Hi = (std::int64_t{1} << (m.ColClamp - 1)) - 1;
    m.Rechteck = std::abs(m.Log2W - m.Log2H) == 1;
    return m;
}

// Whether row i holds only zeros from column von on (among the first 32); ORed without an early
// exit, so the loop vectorises.
template <class T>
bool ZeileLeer(std::span<const T> dequant, const Blockmasse& m, int i, int von) {
    T oder = 0;
    const T* zeile = dequant.data() + static_cast<std::ptrdiff_t>(i) * m.W;
    for (int j = von; j < std::min(m.W, 32); ++j) oder |= zeile[j];
    return oder == 0;
}

// The one value of a flat block: a DCT block with only its DC coefficient, where every stage
// adds zeros to one value. Worked out in 64 bits whatever the storage.
std::int64_t FlachWert(const Blockmasse& m, std::int64_t dc, int bitDepth) {
    auto sat = [](std::int64_t v, int r) { return std::clamp(v, -(std::int64_t{1} << (r - 1)), (std::int64_t{1} << (r - 1)) - 1); };
    std::int64_t v = dc;
    if (m.Rechteck) v = (v * 2896 + 2048) >> 12;
    v = sat((v * 2896 + 2048) >> 12, bitDepth + 8);
    if (m.RowShift > 0) v = (v + (std::int64_t{1} << (m.RowShift - 1))) >> m.RowShift;
    v = std::clamp(v, m.Lo, m.Hi);
    return (sat((v * 2896 + 2048) >> 12, m.ColClamp) + 8) >> 4;
}

template <class T>
bool FlachGefuellt(const Blockmasse& m, std::span<const T> dequant, TT txType, int bitDepth, bool lossless, T* res) {
    if (txType != TT::DCT_DCT || lossless) return false;
    for (int i = 0; i < std::min(m.H, 32); ++i)
        if (!ZeileLeer(dequant, m, i, i == 0 ? 1 : 0)) return false;
    std::fill_n(res, m.W * m.H, static_cast<T>(FlachWert(m, dequant[0], bitDepth)));
    return true;
}

}  // namespace

std::vector<std::int64_t> Av1InverseTransform::Inverse2DEinfach(std::span<const std::int64_t> dequant, Av1TransformSize txSize,
                                                                Av1TransformType txType, int bitDepth, bool lossless) {
    const Blockmasse m = Vermesse<std::int64_t>(dequant, txSize, bitDepth, lossless);
    const int log2W = m.Log2W, log2H = m.Log2H, w = m.W, h = m.H, rowShift = m.RowShift, colClamp = m.ColClamp;
    const std::int64_t lo = m.Lo, hi = m.Hi;
    const bool rechteck = m.Rechteck;
    std::vector<std::int64_t> res(static_cast<std::size_t>(w * h), 0);
    if (FlachGefuellt<std::int64_t>(m, dequant, txType, bitDepth, lossless, res.data())) return res;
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

namespace {

// A 1D transform as a recorded program: an input permutation, the butterfly steps and an
// output permutation with signs. Running it over many vectors side by side (entry k of vector
// l at k * L + l) keeps the inner loops over l tight and free of the sequences' bookkeeping.
struct Schritt {
    std::int64_t C = 0, S = 0;
    std::uint8_t A = 0, B = 0;
    bool Drehung = false, Flip = false;
    // Where a rotation's two results go: A and B, swapped when flipped.
    std::uint8_t ZielX = 0, ZielY = 0;
};

// Consecutive steps of one kind, so a kernel decides the kind once per run.
struct Strecke {
    bool Drehung = false;
    std::uint16_t Von = 0, Bis = 0;
};

struct Programm {
    int Punkte = 0;
    std::array<std::uint8_t, 64> Eingang{};
    std::array<std::uint8_t, 64> Ausgang{};
    std::array<bool, 64> Negiert{};
    // Inputs known to be zero: the kernels set them instead of loading them.
    std::array<bool, 64> NullEingang{};
    bool AusgangGleich = true;
    std::vector<Schritt> Schritte;
    std::vector<Strecke> Strecken;
    // The same steps unrolled at compile time on the entries in registers (a __m256i array of
    // Punkte entries and the clamp's range), where there is such a kernel.
    void (*Fest)(void* w, int r) = nullptr;
    // The same at 8 bits in 16-bit lanes (clamps of 16 bits) with the permutations, for the row
    // and the column pass (of 16 or 8 lanes): true where a rotation's result left 16 bits, so the
    // entries are no longer the 32-bit lanes' ones.
    bool (*Zeilen16)(const void* e, void* w) = nullptr;
    bool (*Spalten16)(const std::int16_t* q, std::ptrdiff_t W, void* w) = nullptr;
    bool (*Spalten16Halb)(const std::int16_t* q, std::ptrdiff_t W, void* w) = nullptr;

    void Butterfly(int a, int b, int angle, bool flip) {
        const auto ua = static_cast<std::uint8_t>(a), ub = static_cast<std::uint8_t>(b);
        Schritte.push_back({Av1InverseTransform::Cos128(angle), Av1InverseTransform::Cos128(angle - 64), ua, ub, true, flip,
                            flip ? ub : ua, flip ? ua : ub});
    }
    void Hadamard(int a, int b, bool flip) {
        if (flip) std::swap(a, b);
        Schritte.push_back({0, 0, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), false, false, 0, 0});
    }
    void Gliedere() {
        for (std::size_t i = 0; i < Schritte.size(); ++i) {
            if (Strecken.empty() || Strecken.back().Drehung != Schritte[i].Drehung)
                Strecken.push_back({Schritte[i].Drehung, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i)});
            Strecken.back().Bis = static_cast<std::uint16_t>(i + 1);
        }
    }
};

// The permutations come from the plain path's own functions applied to entry numbers.
template <class Permutation>
std::array<std::int64_t, 64> Nummern(int n, std::int64_t basis, Permutation permutation) {
    std::array<std::int64_t, 64> t{};
    for (int k = 0; k < 64; ++k) t[static_cast<std::size_t>(k)] = k + basis;
    permutation(std::span<std::int64_t>(t.data(), 64), n);
    return t;
}

Programm DctProgramm(int n) {
    Programm p;
    p.Punkte = 1 << n;
    const auto ein = Nummern(n, 0, Av1InverseTransform::DctPermutation);
    for (int k = 0; k < p.Punkte; ++k) {
        p.Eingang[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(ein[static_cast<std::size_t>(k)]);
        p.Ausgang[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k);
    }
    Dct(p, n);
    p.Gliedere();
    return p;
}

Programm AdstProgramm(int n) {
    Programm p;
    p.Punkte = 1 << n;
    const auto ein = Nummern(n, 0, Av1InverseTransform::AdstInputPermutation);
    const auto aus = Nummern(n, 1, Av1InverseTransform::AdstOutputPermutation);
    for (int k = 0; k < p.Punkte; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        p.Eingang[kk] = static_cast<std::uint8_t>(ein[kk]);
        p.Ausgang[kk] = static_cast<std::uint8_t>((aus[kk] < 0 ? -aus[kk] : aus[kk]) - 1);
        p.Negiert[kk] = aus[kk] < 0;
    }
    p.AusgangGleich = false;
    if (n == 3) Adst8(p);
    else Adst16(p);
    p.Gliedere();
    return p;
}

// p for vectors whose entries from k on are zero: a step whose two operands are both still zero
// leaves them zero (a Hadamard sum or difference, a rotation rounding 0 to 0, its results going
// to its own operands), so it is left out; the rest run unchanged, with the same arithmetic.
// The steps of alle (anzahl of them) that a vector whose entries are zero where null says keeps,
// passed to behalte in order.
template <class Schritte, class Behalte>
constexpr void Stutze(const Schritte& alle, std::size_t anzahl, std::array<bool, 64> null, Behalte behalte) {
    for (std::size_t i = 0; i < anzahl; ++i) {
        const auto& st = alle[i];
        if (null[st.A] && null[st.B]) continue;
        const bool nullA = null[st.A], nullB = null[st.B];
        null[st.A] = null[st.B] = false;
        behalte(st, nullA, nullB);
    }
}

Programm Gestutzt(const Programm& p, int k) {
    Programm q = p;
    q.Schritte.clear();
    q.Strecken.clear();
    std::array<bool, 64> null{};
    for (int i = 0; i < p.Punkte; ++i) null[static_cast<std::size_t>(i)] = q.NullEingang[static_cast<std::size_t>(i)] = p.Eingang[static_cast<std::size_t>(i)] >= k;
    Stutze(p.Schritte, p.Schritte.size(), null, [&](const Schritt& st, bool, bool) { q.Schritte.push_back(st); });
    q.Gliedere();
    return q;
}

// DCT of 4 to 64 points at index n, ADST of 8 and 16 points at 7 + n; each for vectors whose
// entries may be nonzero below 2^j only (j = 0 .. n, the full program at j = n).
// Gives p (DCT or ADST of 2^n points, for vectors nonzero below 2^j only) its unrolled kernel
// where there is one.
void Befestige(Programm& p, bool adst, int n, int j);

const Programm* ProgrammFuer(bool adst, int n, int belegt) {
    static const std::array<std::array<Programm, 7>, 12> programme = [] {
        std::array<std::array<Programm, 7>, 12> p{};
        for (int n = 2; n <= 6; ++n) p[static_cast<std::size_t>(n)][static_cast<std::size_t>(n)] = DctProgramm(n);
        for (int n = 3; n <= 4; ++n) p[static_cast<std::size_t>(7 + n)][static_cast<std::size_t>(n)] = AdstProgramm(n);
        for (auto& reihe : p)
            for (int j = 0; j < 7; ++j)
                if (reihe[static_cast<std::size_t>(j)].Punkte > 0)
                    for (int i = 0; i < j; ++i) reihe[static_cast<std::size_t>(i)] = Gestutzt(reihe[static_cast<std::size_t>(j)], 1 << i);
        for (int n = 2; n <= 6; ++n)
            for (int j = 0; j <= n; ++j) {
                Befestige(p[static_cast<std::size_t>(n)][static_cast<std::size_t>(j)], false, n, j);
                if (n == 3 || n == 4) Befestige(p[static_cast<std::size_t>(7 + n)][static_cast<std::size_t>(j)], true, n, j);
            }
        return p;
    }();
    int index = -1;
    if (!adst && n >= 2 && n <= 6) index = n;
    if (adst && n >= 3 && n <= 4) index = 7 + n;
    if (index < 0) return nullptr;
    int j = 0;
    while (j < n && (1 << j) < belegt) ++j;
    return &programme[static_cast<std::size_t>(index)][static_cast<std::size_t>(j)];
}

// Lanes l0 .. L - 1 of every step, one at a time, computed in 64 bits whatever the storage.
template <class T>
void Lauf(const Programm& p, T* v, int l0, int L, int r) {
    const std::int64_t lo = -(std::int64_t{1} << (r - 1)), hi = (std::int64_t{1} << (r - 1)) - 1;
    for (const Schritt& s : p.Schritte) {
        T* a = v + s.A * L;
        T* b = v + s.B * L;
        if (!s.Drehung) {
            for (int l = l0; l < L; ++l) {
                const std::int64_t x = a[l], y = b[l];
                a[l] = static_cast<T>(std::clamp(x + y, lo, hi));
                b[l] = static_cast<T>(std::clamp(x - y, lo, hi));
            }
        } else if (s.Flip) {
            for (int l = l0; l < L; ++l) {
                const std::int64_t x = a[l] * s.C - b[l] * s.S, y = a[l] * s.S + b[l] * s.C;
                a[l] = static_cast<T>((y + 2048) >> 12);
                b[l] = static_cast<T>((x + 2048) >> 12);
            }
        } else {
            for (int l = l0; l < L; ++l) {
                const std::int64_t x = a[l] * s.C - b[l] * s.S, y = a[l] * s.S + b[l] * s.C;
                a[l] = static_cast<T>((x + 2048) >> 12);
                b[l] = static_cast<T>((y + 2048) >> 12);
            }
        }
    }
}

#if defined(__x86_64__)
// All lanes eight at a time, the last group masked, with the same arithmetic in 64 bits.
__attribute__((target("avx512f,avx512dq"))) void Lauf8(const Programm& p, std::int64_t* v, int L, int r) {
    const __m512i lo = _mm512_set1_epi64(-(std::int64_t{1} << (r - 1))), hi = _mm512_set1_epi64((std::int64_t{1} << (r - 1)) - 1);
    const __m512i rund = _mm512_set1_epi64(2048);
    for (const Schritt& s : p.Schritte) {
        std::int64_t* a = v + s.A * L;
        std::int64_t* b = v + s.B * L;
        const __m512i c = _mm512_set1_epi64(s.C), sn = _mm512_set1_epi64(s.S);
        for (int l = 0; l < L; l += 8) {
            const auto m = static_cast<__mmask8>(L - l >= 8 ? 0xFF : (1u << (L - l)) - 1u);
            const __m512i x0 = _mm512_maskz_loadu_epi64(m, a + l), y0 = _mm512_maskz_loadu_epi64(m, b + l);
            if (!s.Drehung) {
                _mm512_mask_storeu_epi64(a + l, m, _mm512_min_epi64(_mm512_max_epi64(_mm512_add_epi64(x0, y0), lo), hi));
                _mm512_mask_storeu_epi64(b + l, m, _mm512_min_epi64(_mm512_max_epi64(_mm512_sub_epi64(x0, y0), lo), hi));
                continue;
            }
            const __m512i x = _mm512_sub_epi64(_mm512_mullo_epi64(x0, c), _mm512_mullo_epi64(y0, sn));
            const __m512i y = _mm512_add_epi64(_mm512_mullo_epi64(x0, sn), _mm512_mullo_epi64(y0, c));
            const __m512i xr = _mm512_srai_epi64(_mm512_add_epi64(x, rund), 12), yr = _mm512_srai_epi64(_mm512_add_epi64(y, rund), 12);
            _mm512_mask_storeu_epi64(a + l, m, s.Flip ? yr : xr);
            _mm512_mask_storeu_epi64(b + l, m, s.Flip ? xr : yr);
        }
    }
}

// The whole 1D transform in 32-bit lanes, eight to a 256-bit register (as fast here as sixteen
// to a 512-bit one, and small blocks waste fewer lanes), a group of eight vectors at a time: the
// group's entries are read through the input permutation into registers spilled to an aligned
// scratch (whole-register accesses, which store forwarding serves), every step runs there, and
// the entries go back through the output permutation. Reads of the group precede its writes and
// groups are disjoint, so v may be transformed in place. Only for inputs whose range keeps
// every product and sum inside 32 bits (see Inverse2DIn32).
// The first min(anzahl, 8) of eight 32-bit lanes, for the last, partial group of a pass:
// lanes past them are neither read (they load as zero) nor written. Whole groups and half ones
// (4-point blocks) take plain loads and stores, as masked stores are slow on some processors.
struct Lanes {
    int Anzahl = 0;
    __m256i Maske;
    __attribute__((target("avx2"), always_inline)) explicit Lanes(int anzahl)
        : Anzahl(anzahl), Maske(_mm256_cmpgt_epi32(_mm256_set1_epi32(anzahl), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))) {}
    __attribute__((target("avx2"), always_inline)) __m256i Lade(const std::int32_t* q) const {
        if (Anzahl >= 8) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
        if (Anzahl == 4) return _mm256_zextsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)));
        return _mm256_maskload_epi32(q, Maske);
    }
    __attribute__((target("avx2"), always_inline)) void Speichere(std::int32_t* z, __m256i v) const {
        if (Anzahl >= 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(z), v);
        else if (Anzahl == 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(z), _mm256_castsi256_si128(v));
        else _mm256_maskstore_epi32(z, Maske, v);
    }
    // The same on plane samples, widened into the lanes and narrowed back.
    __attribute__((target("avx2"), always_inline)) __m256i LadeProben(const Av1Probe* q) const {
        if (Anzahl >= 8) return LadeProben8(q);
        if (Anzahl == 4) return _mm256_zextsi128_si256(LadeProben4(q));
        alignas(32) std::array<std::int32_t, 8> b{};
        for (int i = 0; i < Anzahl; ++i) b[static_cast<std::size_t>(i)] = q[i];
        return _mm256_load_si256(reinterpret_cast<const __m256i*>(b.data()));
    }
    __attribute__((target("avx2"), always_inline)) void SpeichereProben(Av1Probe* z, __m256i v) const {
        if (Anzahl >= 8) {
            SpeichereProben8(z, v);
            return;
        }
        if (Anzahl == 4) {
            SpeichereProben4(z, _mm256_castsi256_si128(v));
            return;
        }
        alignas(32) std::array<std::int32_t, 8> b;
        _mm256_store_si256(reinterpret_cast<__m256i*>(b.data()), v);
        for (int i = 0; i < Anzahl; ++i) z[i] = static_cast<Av1Probe>(b[static_cast<std::size_t>(i)]);
    }
};

// The steps of p on its entries held in w, eight lanes to a register.
__attribute__((target("avx2"), always_inline)) inline void Schritte32(const Programm& p, __m256i* w, int r) {
    const __m256i lo = _mm256_set1_epi32(-(1 << (r - 1))), hi = _mm256_set1_epi32((1 << (r - 1)) - 1);
    const __m256i rund = _mm256_set1_epi32(2048);
    const Schritt* schritte = p.Schritte.data();
    for (const Strecke& st : p.Strecken) {
        if (!st.Drehung) {
            for (int i = st.Von; i < st.Bis; ++i) {
                const Schritt& s = schritte[i];
                const __m256i x = w[s.A], y = w[s.B];
                w[s.A] = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(x, y), lo), hi);
                w[s.B] = _mm256_min_epi32(_mm256_max_epi32(_mm256_sub_epi32(x, y), lo), hi);
            }
            continue;
        }
        for (int i = st.Von; i < st.Bis; ++i) {
            const Schritt& s = schritte[i];
            // Three products as in Drehung32: the same integers.
            const int cw = static_cast<int>(s.C), sw = static_cast<int>(s.S);
            const __m256i c = _mm256_set1_epi32(cw), summe = _mm256_set1_epi32(cw + sw), differenz = _mm256_set1_epi32(sw - cw);
            const __m256i x0 = w[s.A], y0 = w[s.B];
            const __m256i t = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_add_epi32(x0, y0), c), rund);
            w[s.ZielX] = _mm256_srai_epi32(_mm256_sub_epi32(t, _mm256_mullo_epi32(y0, summe)), 12);
            w[s.ZielY] = _mm256_srai_epi32(_mm256_add_epi32(t, _mm256_mullo_epi32(x0, differenz)), 12);
        }
    }
}

// A step of a sequence recorded at compile time: its operands, kind and angle.
struct Stufe {
    std::uint8_t A = 0, B = 0;
    bool Drehung = false, Flip = false;
    std::int16_t Winkel = 0;
    // Operands still zero in every vector when the step runs (one at most, as steps on two zeros
    // are left out).
    bool NullA = false, NullB = false;
};

// The steps of a DCT of 4 to 64 points or an ADST of 8 or 16, recorded at compile time from the
// same sequences as the programs and pruned by the same rule for vectors nonzero below 2^J.
struct Ablauf {
    int Punkte = 0;
    std::array<Stufe, 512> S{};
    std::size_t N = 0;
    // The program's input permutation with its known-zero inputs, and its output permutation
    // (the signs stay with the program).
    std::array<std::uint8_t, 64> Ein{}, Aus{};
    std::array<bool, 64> NullEin{};
    constexpr void Butterfly(int a, int b, int angle, bool flip) {
        S[N++] = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), true, flip, static_cast<std::int16_t>(angle)};
    }
    constexpr void Hadamard(int a, int b, bool flip) {
        if (flip) std::swap(a, b);
        S[N++] = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), false, false, 0};
    }
};

template <bool Adst, int N, int J>
constexpr Ablauf AblaufFuer() {
    Ablauf voll;
    voll.Punkte = 1 << N;
    if constexpr (!Adst) Dct(voll, N);
    else if constexpr (N == 3) Adst8(voll);
    else Adst16(voll);
    Ablauf a;
    a.Punkte = voll.Punkte;
    std::array<bool, 64> null{};
    for (int i = 0; i < voll.Punkte; ++i) {
        // The permutations of DctProgramm and AdstProgramm, as entry numbers.
        const auto k = static_cast<std::size_t>(i);
        const int ein = Adst ? AdstEingang(voll.Punkte, i) : Brev(N, i);
        a.Ein[k] = static_cast<std::uint8_t>(ein);
        a.NullEin[k] = null[k] = ein >= (1 << J);
        a.Aus[k] = static_cast<std::uint8_t>(!Adst ? i : N == 3 ? AdstAusgang8[k] : AdstAusgang16[k]);
    }
    Stutze(voll.S, voll.N, null, [&](const Stufe& st, bool nullA, bool nullB) {
        a.S[a.N] = st;
        a.S[a.N].NullA = nullA;
        a.S[a.N].NullB = nullB;
        ++a.N;
    });
    return a;
}

template <bool Adst, int N, int J>
inline constexpr Ablauf AblaufVon = AblaufFuer<Adst, N, J>();

__attribute__((target("avx2"), always_inline)) inline void Hadamard32(__m256i& a, __m256i& b, __m256i lo, __m256i hi) {
    const __m256i x = a, y = b;
    a = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(x, y), lo), hi);
    b = _mm256_min_epi32(_mm256_max_epi32(_mm256_sub_epi32(x, y), lo), hi);
}

__attribute__((target("avx2"), always_inline)) inline void Drehung32(__m256i& a, __m256i& b, bool flip, int winkel) {
    // x c - y s and x s + y c with three products: c (x + y) - (c + s) y and c (x + y) + (s - c) x
    // are the same integers, and as the sums fit in 32 bits, wrapping partial terms do no harm.
    const int cw = static_cast<int>(Av1InverseTransform::Cos128(winkel)), sw = static_cast<int>(Av1InverseTransform::Cos128(winkel - 64));
    const __m256i c = _mm256_set1_epi32(cw), summe = _mm256_set1_epi32(cw + sw), differenz = _mm256_set1_epi32(sw - cw);
    const __m256i rund = _mm256_set1_epi32(2048);
    const __m256i x0 = a, y0 = b;
    const __m256i t = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_add_epi32(x0, y0), c), rund);
    const __m256i x = _mm256_srai_epi32(_mm256_sub_epi32(t, _mm256_mullo_epi32(y0, summe)), 12);
    const __m256i y = _mm256_srai_epi32(_mm256_add_epi32(t, _mm256_mullo_epi32(x0, differenz)), 12);
    a = flip ? y : x;
    b = flip ? x : y;
}

// Step I of P, its kind and operands chosen at compile time.
template <const Ablauf& P, std::size_t I>
__attribute__((target("avx2"), always_inline)) inline void FestSchritt(__m256i* v, __m256i lo, __m256i hi) {
    constexpr Stufe s = P.S[I];
    if constexpr (s.Drehung) Drehung32(v[s.A], v[s.B], s.Flip, s.Winkel);
    else Hadamard32(v[s.A], v[s.B], lo, hi);
}

template <const Ablauf& P, std::size_t... I>
__attribute__((target("avx2"), always_inline)) inline void FestSchritte(__m256i* v, __m256i lo, __m256i hi, std::index_sequence<I...>) {
    (FestSchritt<P, I>(v, lo, hi), ...);
}

// Schritte32 for one recorded sequence: every operand index is a constant, so the entries stay in
// registers from the first step to the last instead of passing through the scratch at each one.
template <const Ablauf& P>
__attribute__((target("avx2"))) void FestKern(void* w, int r) {
    auto* ein = static_cast<__m256i*>(w);
    __m256i v[P.Punkte];
    for (int k = 0; k < P.Punkte; ++k) v[k] = ein[k];
    FestSchritte<P>(v, _mm256_set1_epi32(-(1 << (r - 1))), _mm256_set1_epi32((1 << (r - 1)) - 1), std::make_index_sequence<P.N>{});
    for (int k = 0; k < P.Punkte; ++k) ein[k] = v[k];
}

// 16-bit lanes, sixteen to a register, for 8 bits: the row clamp (bit depth + 8) and the column
// clamp are both 16 bits there, so a Hadamard step is a saturating 16-bit add and subtract, and a
// rotation's sums x c - y s and x s + y c come exact in 32 bits from one multiply-add each on the
// interleaved (x, y) pairs. A conforming stream keeps every rotation's rounded result within 16
// bits; the kernels form it with a bias of 2^15, so that one OR over the 32-bit results collects
// whether any left [0, 2^16), and report that: the caller then takes the 32-bit lanes.
__attribute__((target("avx2"), always_inline)) inline void Hadamard16(__m256i& a, __m256i& b) {
    const __m256i x = a, y = b;
    a = _mm256_adds_epi16(x, y);
    b = _mm256_subs_epi16(x, y);
}

template <int Winkel, bool Flip>
__attribute__((target("avx2"), always_inline)) inline void Drehung16(__m256i& a, __m256i& b, __m256i& ueber) {
    constexpr auto cw = static_cast<std::uint32_t>(Kosinus128(Winkel)), sw = static_cast<std::uint32_t>(Kosinus128(Winkel - 64));
    // Pairs (x, y) against (c, -s) and (s, c), the first of each pair in the low half.
    const __m256i fx = _mm256_set1_epi32(static_cast<int>(((0u - sw) << 16) | (cw & 0xFFFFu)));
    const __m256i fy = _mm256_set1_epi32(static_cast<int>((cw << 16) | (sw & 0xFFFFu)));
    // |x c - y s| <= 2^15 * 5793 < 2^28, so the sums with the rounding and the bias fit.
    const __m256i rund = _mm256_set1_epi32(2048 + (1 << 27));
    const __m256i lo = _mm256_unpacklo_epi16(a, b), hi = _mm256_unpackhi_epi16(a, b);
    const __m256i xl = _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(lo, fx), rund), 12);
    const __m256i xh = _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(hi, fx), rund), 12);
    const __m256i yl = _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(lo, fy), rund), 12);
    const __m256i yh = _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(hi, fy), rund), 12);
    ueber = _mm256_or_si256(ueber, _mm256_or_si256(_mm256_or_si256(xl, xh), _mm256_or_si256(yl, yh)));
    // The biased results packed with unsigned saturation and the bias taken off again.
    const __m256i bias = _mm256_set1_epi16(static_cast<short>(0x8000));
    const __m256i x = _mm256_xor_si256(_mm256_packus_epi32(xl, xh), bias);
    const __m256i y = _mm256_xor_si256(_mm256_packus_epi32(yl, yh), bias);
    a = Flip ? y : x;
    b = Flip ? x : y;
}

// A rotation with one operand still zero: each result is one product, v k with |k| < 4096 (which
// cannot leave 16 bits), and (v k + 2048) >> 12 is the rounding multiply by 8 k.
template <int Winkel, bool Flip, bool NullA>
__attribute__((target("avx2"), always_inline)) inline void HalbeDrehung16(__m256i& a, __m256i& b) {
    constexpr int cw = Kosinus128(Winkel), sw = Kosinus128(Winkel - 64);
    // b zero: x = a c, y = a s; a zero: x = -b s, y = b c.
    const __m256i v = NullA ? b : a;
    const __m256i x = _mm256_mulhrs_epi16(v, _mm256_set1_epi16(static_cast<short>(8 * (NullA ? -sw : cw))));
    const __m256i y = _mm256_mulhrs_epi16(v, _mm256_set1_epi16(static_cast<short>(8 * (NullA ? cw : sw))));
    a = Flip ? y : x;
    b = Flip ? x : y;
}

template <const Ablauf& P, std::size_t I>
__attribute__((target("avx2"), always_inline)) inline void FestSchritt16(__m256i* v, __m256i& ueber) {
    constexpr Stufe s = P.S[I];
    constexpr int cw = Kosinus128(s.Winkel), sw = Kosinus128(s.Winkel - 64);
    if constexpr (s.Drehung && (s.NullA || s.NullB) && cw > -4096 && cw < 4096 && sw > -4096 && sw < 4096)
        HalbeDrehung16<s.Winkel, s.Flip, s.NullA>(v[s.A], v[s.B]);
    else if constexpr (s.Drehung)
        Drehung16<s.Winkel, s.Flip>(v[s.A], v[s.B], ueber);
    else if constexpr (s.NullB)
        v[s.B] = v[s.A];
    else if constexpr (s.NullA) {
        // (0 + b, 0 - b), the difference saturating as the clamp does.
        v[s.A] = v[s.B];
        v[s.B] = _mm256_subs_epi16(_mm256_setzero_si256(), v[s.B]);
    } else
        Hadamard16(v[s.A], v[s.B]);
}

template <const Ablauf& P, std::size_t... I>
__attribute__((target("avx2"), always_inline)) inline void FestSchritte16(__m256i* v, __m256i& ueber, std::index_sequence<I...>) {
    (FestSchritt16<P, I>(v, ueber), ...);
}

// FestKern in 16-bit lanes with the program's permutations, its loads and its stores: entry k
// comes from e[Ein[k]] (the row pass's transposed entries) or from row Ein[k] of W-wide 16-bit
// entries (the column pass, half a register of them for Halb), known-zero entries are not read,
// and the results go to w in output order. True where a rotation's result left 16 bits.
template <const Ablauf& P, std::size_t... I>
__attribute__((target("avx2"), always_inline)) inline bool Schritte16(__m256i* v, __m256i* w, std::index_sequence<I...>) {
    __m256i ueber = _mm256_setzero_si256();
    FestSchritte16<P>(v, ueber, std::make_index_sequence<P.N>{});
    ((w[I] = v[P.Aus[I]]), ...);
    return _mm256_testz_si256(ueber, _mm256_set1_epi32(static_cast<int>(0xFFFF0000u))) == 0;
}

template <const Ablauf& P, std::size_t... I>
__attribute__((target("avx2"))) bool FestZeilen16(const __m256i* e, __m256i* w, std::index_sequence<I...> folge) {
    __m256i v[P.Punkte];
    ((v[I] = P.NullEin[I] ? _mm256_setzero_si256() : e[P.Ein[I]]), ...);
    return Schritte16<P>(v, w, folge);
}

template <const Ablauf& P, bool Halb, std::size_t... I>
__attribute__((target("avx2"))) bool FestSpalten16(const std::int16_t* q, std::ptrdiff_t W, __m256i* w, std::index_sequence<I...> folge) {
    __m256i v[P.Punkte];
    ((v[I] = P.NullEin[I] ? _mm256_setzero_si256()
             : Halb       ? _mm256_zextsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + P.Ein[I] * W)))
                          : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + P.Ein[I] * W))),
     ...);
    return Schritte16<P>(v, w, folge);
}

template <const Ablauf& P>
bool ZeilenKern16(const void* e, void* w) {
    return FestZeilen16<P>(static_cast<const __m256i*>(e), static_cast<__m256i*>(w), std::make_index_sequence<static_cast<std::size_t>(P.Punkte)>{});
}

template <const Ablauf& P, bool Halb>
bool SpaltenKern16(const std::int16_t* q, std::ptrdiff_t W, void* w) {
    return FestSpalten16<P, Halb>(q, W, static_cast<__m256i*>(w), std::make_index_sequence<static_cast<std::size_t>(P.Punkte)>{});
}

template <bool Adst, int N, int J>
void (*KernVon())(void*, int) {
    return &FestKern<AblaufVon<Adst, N, J>>;
}

// The whole 1D transform in 32-bit lanes, eight to a 256-bit register (as fast here as sixteen
// to a 512-bit one, and small blocks waste fewer lanes), a group of eight vectors at a time: the
// group's entries are read through the input permutation into registers spilled to an aligned
// scratch (whole-register accesses, which store forwarding serves), every step runs there, and
// the entries go back through the output permutation. Reads of the group precede its writes and
// groups are disjoint, so v may be transformed in place. Only for inputs whose range keeps
// every product and sum inside 32 bits (see Inverse2DIn32).
// Samples that a column pass adds its rounded results onto, clamped to 0 .. Hoechst.
struct Aufsatz {
    Av1Probe* Proben = nullptr;
    std::ptrdiff_t Stride = 0;
    std::int32_t Hoechst = 0;
};

// With ziel, the entries are not stored back: entry k of lane l is rounded by 4 bits and added
// onto ziel's sample (l, k).
__attribute__((target("avx2"))) void Lauf32(const Programm& p, std::int32_t* v, int L, int r, const Aufsatz* ziel = nullptr) {
    __m256i w[64];
    for (int l = 0; l < L; l += 8) {
        const Lanes m(L - l);
        for (int k = 0; k < p.Punkte; ++k)
            w[static_cast<std::size_t>(k)] = p.NullEingang[static_cast<std::size_t>(k)]
                                                 ? _mm256_setzero_si256()
                                                 : m.Lade(v + p.Eingang[static_cast<std::size_t>(k)] * L + l);
        if (p.Fest != nullptr) p.Fest(w, r);
        else Schritte32(p, w, r);
        if (ziel != nullptr) {
            const __m256i acht = _mm256_set1_epi32(8), hoechst = _mm256_set1_epi32(ziel->Hoechst);
            for (int k = 0; k < p.Punkte; ++k) {
                __m256i e = w[p.Ausgang[static_cast<std::size_t>(k)]];
                if (p.Negiert[static_cast<std::size_t>(k)]) e = _mm256_sub_epi32(_mm256_setzero_si256(), e);
                Av1Probe* z = ziel->Proben + k * ziel->Stride + l;
                const __m256i summe = _mm256_add_epi32(m.LadeProben(z), _mm256_srai_epi32(_mm256_add_epi32(e, acht), 4));
                m.SpeichereProben(z, _mm256_min_epi32(_mm256_max_epi32(summe, _mm256_setzero_si256()), hoechst));
            }
            continue;
        }
        for (int k = 0; k < p.Punkte; ++k) {
            const __m256i e = w[p.Ausgang[static_cast<std::size_t>(k)]];
            m.Speichere(v + k * L + l, p.Negiert[static_cast<std::size_t>(k)] ? _mm256_sub_epi32(_mm256_setzero_si256(), e) : e);
        }
    }
}

// What the row pass of a block needs besides its program.
struct Zeilenpass {
    int W = 0, Zeilen = 0, Spalten = 0, Shift = 0;
    bool Rechteck = false;
    std::int32_t Lo = 0, Hi = 0;
};

// The row pass of Lauf32 straight between row-major blocks, for W of 8 or more: eight rows of
// ein (stride W) to a group, only its first Zeilen rows and Spalten columns read (the rest count
// as zero), their entries turned into the lanes by 8 x 8 transposes in registers and the outputs
// turned back the same way into aus's rows, rounded by the row shift and clamped, as the
// transposing copies around Lauf32 do. Only the first Zeilen rows of aus are written.
__attribute__((target("avx2"))) void Zeilen32(const Programm& p, const Zeilenpass& z, const std::int32_t* ein, std::int32_t* aus,
                                            int r) {
    __m256i w[64], e[64];
    const __m256i null = _mm256_setzero_si256();
    const __m256i lo = _mm256_set1_epi32(z.Lo), hi = _mm256_set1_epi32(z.Hi);
    const __m256i rund = _mm256_set1_epi32(z.Shift > 0 ? 1 << (z.Shift - 1) : 0);
    const __m128i shift = _mm_cvtsi32_si128(z.Shift);
    const int stuecke = p.Punkte / 8;
    for (int g = 0; g < z.Zeilen; g += 8) {
        const int n = std::min(8, z.Zeilen - g);
        for (int c = 0; c < stuecke; ++c) {
            __m256i* r8 = e + c * 8;
            const int rest = z.Spalten - c * 8;
            if (rest <= 0) {
                for (int q = 0; q < 8; ++q) r8[q] = null;
                continue;
            }
            const Lanes km(rest);
            for (int q = 0; q < 8; ++q) {
                __m256i v = q < n ? km.Lade(ein + static_cast<std::ptrdiff_t>(g + q) * z.W + c * 8) : null;
                if (z.Rechteck)
                    v = _mm256_srai_epi32(_mm256_add_epi32(_mm256_mullo_epi32(v, _mm256_set1_epi32(2896)), _mm256_set1_epi32(2048)), 12);
                r8[q] = v;
            }
            Transponiere8x8(r8);
        }
        for (int k = 0; k < p.Punkte; ++k) w[k] = e[p.Eingang[static_cast<std::size_t>(k)]];
        if (p.Fest != nullptr) p.Fest(w, r);
        else Schritte32(p, w, r);
        for (int c = 0; c < stuecke; ++c) {
            __m256i* r8 = e + c * 8;
            for (int q = 0; q < 8; ++q) {
                const int k = c * 8 + q;
                const __m256i v = w[p.Ausgang[static_cast<std::size_t>(k)]];
                r8[q] = p.Negiert[static_cast<std::size_t>(k)] ? _mm256_sub_epi32(null, v) : v;
            }
            Transponiere8x8(r8);
            for (int q = 0; q < n; ++q) {
                const __m256i v = _mm256_min_epi32(_mm256_max_epi32(_mm256_sra_epi32(_mm256_add_epi32(r8[q], rund), shift), lo), hi);
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(aus + static_cast<std::ptrdiff_t>(g + q) * z.W + c * 8), v);
            }
        }
    }
}

// Zeilen32 in 16-bit lanes at 8 bits, into row-major 16-bit entries: sixteen rows of ein to a
// group, row q and row q + 8 packed into the halves of one register, so the per-half 8 x 8
// transposes turn eight columns into eight entries of all sixteen rows. The row shift's
// rounding (and an output's negation) is one rounding multiply: (v * 2^(15 - s) + 2^14) >> 15
// is (v + 2^(s - 1)) >> s for s of 1 and 2. False where an input lies outside the dequantiser's
// range [-2^15, 2^15) or a rotation left 16 bits; aus is then partly written.
__attribute__((target("avx2"), always_inline)) inline __m256i LadeMaskiert(const std::int32_t* q, __m256i maske) {
    return _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(q)), maske);
}

__attribute__((target("avx2"))) bool Zeilen16(const Programm& p, const Zeilenpass& z, const std::int32_t* ein, std::int16_t* aus) {
    __m256i w[64], e[64];
    const __m256i null = _mm256_setzero_si256();
    const int s = z.Shift;
    const __m256i mal = _mm256_set1_epi16(static_cast<short>(s > 0 ? 1 << (15 - s) : 0));
    const __m256i malNegiert = _mm256_set1_epi16(static_cast<short>(s > 0 ? -(1 << (15 - s)) : 0));
    // (c * 2896 + 2048) >> 12 as a rounding multiply by 2896 * 8.
    const __m256i rechteck = _mm256_set1_epi16(2896 * 8);
    const int stuecke = p.Punkte / 8;
    // An input is in range exactly when it plus 2^15 has no bit from 16 up.
    const __m256i halb = _mm256_set1_epi32(1 << 15);
    __m256i ausserhalb = null;
    // The kernel reads no entry from the power of two at or above Spalten on (its known zeros),
    // so only the chunks below it are filled; the columns after Spalten in the last one read are
    // loaded with the rest of its row (W is a multiple of 8) and masked off.
    const int gefuellt = std::min(stuecke, (static_cast<int>(std::bit_ceil(static_cast<unsigned>(z.Spalten))) + 7) / 8);
    for (int g = 0; g < z.Zeilen; g += 16) {
        const int n = std::min(16, z.Zeilen - g);
        for (int c = 0; c < gefuellt; ++c) {
            __m256i* r8 = e + c * 8;
            const int rest = z.Spalten - c * 8;
            if (rest <= 0) {
                for (int q = 0; q < 8; ++q) r8[q] = null;
                continue;
            }
            const __m256i maske = _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
            const std::int32_t* spalte = ein + c * 8;
            for (int q = 0; q < 8; ++q) {
                // Inside the dequantiser's range (16 bits at 8) the packing is exact.
                const __m256i a = q < n ? LadeMaskiert(spalte + static_cast<std::ptrdiff_t>(g + q) * z.W, maske) : null;
                const __m256i b = q + 8 < n ? LadeMaskiert(spalte + static_cast<std::ptrdiff_t>(g + q + 8) * z.W, maske) : null;
                ausserhalb = _mm256_or_si256(ausserhalb, _mm256_or_si256(_mm256_add_epi32(a, halb), _mm256_add_epi32(b, halb)));
                __m256i v = _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8);
                if (z.Rechteck) v = _mm256_mulhrs_epi16(v, rechteck);
                r8[q] = v;
            }
            Transponiere8x8Haelften(r8);
        }
        if (!_mm256_testz_si256(ausserhalb, _mm256_set1_epi32(static_cast<int>(0xFFFF0000u)))) return false;
        if (p.Zeilen16(e, w)) return false;
        for (int c = 0; c < stuecke; ++c) {
            __m256i* r8 = e + c * 8;
            for (int q = 0; q < 8; ++q) {
                const int k = c * 8 + q;
                const __m256i v = w[k];
                const bool negiert = p.Negiert[static_cast<std::size_t>(k)];
                // Without a shift the negation saturates as the clamp after it would.
                r8[q] = s > 0 ? _mm256_mulhrs_epi16(v, negiert ? malNegiert : mal) : negiert ? _mm256_subs_epi16(null, v) : v;
            }
            Transponiere8x8Haelften(r8);
            for (int q = 0; q < 8; ++q) {
                if (q < n)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(aus + static_cast<std::ptrdiff_t>(g + q) * z.W + c * 8),
                                     _mm256_castsi256_si128(r8[q]));
                if (q + 8 < n)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(aus + static_cast<std::ptrdiff_t>(g + q + 8) * z.W + c * 8),
                                     _mm256_extracti128_si256(r8[q], 1));
            }
        }
    }
    return true;
}

// Lauf32's column pass onto the samples in 16-bit lanes at 8 bits, over the row-major W-wide
// entries of v (W of 8 or more), sixteen columns at a time (eight for W = 8). The final rounding
// and an output's negation are one rounding multiply by -+2^11, the sum with the sample a 16-bit
// add (|residual| <= 2^11, samples <= 255). Returns the first column of the group in which a
// rotation left 16 bits (its samples and those after it untouched), W where none did.
__attribute__((target("avx2"))) int Spalten16(const Programm& p, const std::int16_t* v, int W, const Aufsatz& ziel) {
    __m256i w[64];
    const __m256i null = _mm256_setzero_si256();
    const __m256i rund = _mm256_set1_epi16(2048), rundNegiert = _mm256_set1_epi16(-2048);
    const __m256i hoechst = _mm256_set1_epi16(static_cast<short>(ziel.Hoechst));
    for (int l = 0; l < W; l += 16) {
        const bool halb = W - l < 16;
        if ((halb ? p.Spalten16Halb : p.Spalten16)(v + l, W, w)) return l;
        for (int k = 0; k < p.Punkte; ++k) {
            const __m256i r = _mm256_mulhrs_epi16(w[k],
                                                  p.Negiert[static_cast<std::size_t>(k)] ? rundNegiert : rund);
            Av1Probe* z = ziel.Proben + k * ziel.Stride + l;
            if (halb) {
                const __m128i summe = _mm_adds_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(z)), _mm256_castsi256_si128(r));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(z),
                                 _mm_min_epi16(_mm_max_epi16(summe, _mm_setzero_si128()), _mm256_castsi256_si128(hoechst)));
            } else {
                const __m256i summe = _mm256_adds_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(z)), r);
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(z), _mm256_min_epi16(_mm256_max_epi16(summe, null), hoechst));
            }
        }
    }
    return W;
}

bool HatAvx512() {
    static const bool ja = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
    return ja;
}

bool HatAvx2() {
    static const bool ja = __builtin_cpu_supports("avx2");
    return ja;
}

// The unrolled kernels with their recorded steps, by the sequence's log2 size and J.
struct FesterKern {
    const Ablauf* Schritte = nullptr;
    void (*Kern)(void*, int) = nullptr;
    bool (*Zeilen16)(const void*, void*) = nullptr;
    bool (*Spalten16)(const std::int16_t*, std::ptrdiff_t, void*) = nullptr;
    bool (*Spalten16Halb)(const std::int16_t*, std::ptrdiff_t, void*) = nullptr;
};

template <bool Adst, int N, std::size_t... J>
constexpr std::array<FesterKern, 6> KerneVon(std::index_sequence<J...>) {
    return {FesterKern{&AblaufVon<Adst, N, static_cast<int>(J)>, &FestKern<AblaufVon<Adst, N, static_cast<int>(J)>>,
                       &ZeilenKern16<AblaufVon<Adst, N, static_cast<int>(J)>>,
                       &SpaltenKern16<AblaufVon<Adst, N, static_cast<int>(J)>, false>,
                       &SpaltenKern16<AblaufVon<Adst, N, static_cast<int>(J)>, true>}...};
}

void Befestige(Programm& p, bool adst, int n, int j) {
    // A 64-point DCT reads 32 coefficients at most, so its J stops at 5.
    static constexpr std::array<std::array<FesterKern, 6>, 7> dct = {
        {{}, {}, KerneVon<false, 2>(std::make_index_sequence<3>{}), KerneVon<false, 3>(std::make_index_sequence<4>{}),
         KerneVon<false, 4>(std::make_index_sequence<5>{}), KerneVon<false, 5>(std::make_index_sequence<6>{}),
         KerneVon<false, 6>(std::make_index_sequence<6>{})}};
    static constexpr std::array<std::array<FesterKern, 6>, 7> adstKerne = {
        {{}, {}, {}, KerneVon<true, 3>(std::make_index_sequence<4>{}), KerneVon<true, 4>(std::make_index_sequence<5>{})}};
    if (n < 2 || n > 6 || j < 0 || j > std::min(n, 5) || !HatAvx2()) return;
    const FesterKern& k = (adst ? adstKerne : dct)[static_cast<std::size_t>(n)][static_cast<std::size_t>(j)];
    if (k.Schritte == nullptr) return;
    // The recorded steps must be the program's own, one for one; otherwise p keeps Schritte32.
    const Ablauf& b = *k.Schritte;
    if (b.N != p.Schritte.size() || b.Punkte != p.Punkte) return;
    for (std::size_t i = 0; i < b.N; ++i) {
        const Stufe& st = b.S[i];
        const Schritt& sc = p.Schritte[i];
        if (st.A != sc.A || st.B != sc.B || st.Drehung != sc.Drehung) return;
        if (st.Drehung && (st.Flip != sc.Flip || Av1InverseTransform::Cos128(st.Winkel) != sc.C ||
                           Av1InverseTransform::Cos128(st.Winkel - 64) != sc.S))
            return;
    }
    p.Fest = k.Kern;
    for (int i = 0; i < p.Punkte; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        if (b.Ein[ii] != p.Eingang[ii] || b.NullEin[ii] != p.NullEingang[ii] || b.Aus[ii] != p.Ausgang[ii]) return;
    }
    p.Zeilen16 = k.Zeilen16;
    p.Spalten16 = k.Spalten16;
    p.Spalten16Halb = k.Spalten16Halb;
}
#else
void Befestige(Programm&, bool, int, int) {}
#endif

void Lauf(const Programm& p, std::int64_t* v, int L, int r) {
#if defined(__x86_64__)
    if (HatAvx512()) {
        Lauf8(p, v, L, r);
        return;
    }
#endif
    Lauf(p, v, 0, L, r);
}

void Lauf(const Programm& p, std::int32_t* v, int L, int r) { Lauf(p, v, 0, L, r); }

// The identity scales every entry alike, so it runs over all lanes at once; the arithmetic is
// InverseIdentity's, in the storage type (32-bit storage only holds inputs where it fits).
template <class T>
void IdentitaetLanes(int n, T* v, int anzahl) {
    for (int k = 0; k < anzahl; ++k) {
        if (n == 2) v[k] = static_cast<T>((v[k] * 5793 + 2048) >> 12);
        else if (n == 3) v[k] = static_cast<T>(v[k] * 2);
        else if (n == 4) v[k] = static_cast<T>((v[k] * 11586 + 2048) >> 12);
        else v[k] = static_cast<T>(v[k] * 4);
    }
}

// InverseAdst4 over L vectors side by side.
template <class T>
void Adst4Lanes(T* v, int L) {
    constexpr T S1 = 1321, S2 = 2482, S3 = 3344, S4 = 3803;
    T* t0 = v;
    T* t1 = v + L;
    T* t2 = v + 2 * L;
    T* t3 = v + 3 * L;
    for (int l = 0; l < L; ++l) {
        const T a = t0[l], b = t1[l], c = t2[l], d = t3[l];
        const T s0 = S1 * a + S4 * c + S2 * d, s1 = S2 * a - S1 * c - S4 * d, s3 = S3 * b, s2 = S3 * (a - c + d);
        t0[l] = static_cast<T>((s0 + s3 + 2048) >> 12);
        t1[l] = static_cast<T>((s1 + s3 + 2048) >> 12);
        t2[l] = static_cast<T>((s2 + 2048) >> 12);
        t3[l] = static_cast<T>((s0 + s1 - s3 + 2048) >> 12);
    }
}

enum class Art { Dct, Adst, Identitaet };

// One pass over L vectors of 2^n entries in v (entry k of vector l at k * L + l); tmp holds as
// many values. Returns where the result lies: tmp or v. Kinds and sizes without a program or
// lane loop run the plain function vector by vector in v.
// Entries from belegt on are zero in every vector.
template <class T>
const T* Durchgang(Art art, int n, T* v, T* tmp, int L, int r, int belegt) {
    const int punkte = 1 << n;
    if (art == Art::Identitaet) {
        IdentitaetLanes(n, v, punkte * L);
        return v;
    }
    if (art == Art::Adst && n == 2) {
        Adst4Lanes(v, L);
        return v;
    }
    const Programm* p = ProgrammFuer(art == Art::Adst, n, belegt);
    if (p == nullptr) {
        std::array<std::int64_t, 64> t{};
        const std::span<std::int64_t> zeile(t.data(), 64);
        for (int l = 0; l < L; ++l) {
            for (int k = 0; k < punkte; ++k) t[static_cast<std::size_t>(k)] = v[k * L + l];
            if (art == Art::Dct) Av1InverseTransform::InverseDct(zeile, n, r);
            else Av1InverseTransform::InverseAdst(zeile, n, r);
            for (int k = 0; k < punkte; ++k) v[k * L + l] = static_cast<T>(t[static_cast<std::size_t>(k)]);
        }
        return v;
    }
#if defined(__x86_64__)
    if constexpr (std::is_same_v<T, std::int32_t>)
        if (HatAvx2()) {
            Lauf32(*p, v, L, r);
            return v;
        }
#endif
    for (int k = 0; k < punkte; ++k) std::copy_n(v + p->Eingang[static_cast<std::size_t>(k)] * L, L, tmp + k * L);
    Lauf(*p, tmp, L, r);
    if (p->AusgangGleich) return tmp;
    for (int k = 0; k < punkte; ++k) {
        const T* q = tmp + p->Ausgang[static_cast<std::size_t>(k)] * L;
        T* z = v + k * L;
        if (p->Negiert[static_cast<std::size_t>(k)])
            for (int l = 0; l < L; ++l) z[l] = static_cast<T>(-q[l]);
        else
            std::copy_n(q, L, z);
    }
    return v;
}

Art ZeilenArt(TT t) {
    return Av1InverseTransform::RowIsDct(t) ? Art::Dct : Av1InverseTransform::RowIsAdst(t) ? Art::Adst : Art::Identitaet;
}

Art SpaltenArt(TT t) {
    return Av1InverseTransform::ColumnIsDct(t) ? Art::Dct : Av1InverseTransform::ColumnIsAdst(t) ? Art::Adst : Art::Identitaet;
}

// How many rows of its W x H input the column pass of a given kind reads for inputs zero from
// row zeilen on: the pruned programs set their known-zero inputs, every other path reads all.
template <class T>
int LiestBis(Art art, int n, int zeilen) {
    const int punkte = 1 << n;
    if (art == Art::Identitaet || (art == Art::Adst && n == 2)) return punkte;
    if (ProgrammFuer(art == Art::Adst, n, zeilen) == nullptr) return punkte;
#if defined(__x86_64__)
    if constexpr (std::is_same_v<T, std::int32_t>)
        if (HatAvx2()) return std::min(punkte, static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(zeilen, 1)))));
#endif
    return punkte;
}

// The two passes of the batched 2D process over a block whose inputs are zero from row zeilen
// and column spalten on (among the first 32), inputs in the storage's safe range. res holds at
// least W x H entries of any value; returns where the column pass left its unrounded result.
// With ziel (32-bit storage only), a column pass in Lauf32 adds its rounded results onto ziel's
// samples itself and null is returned.
template <class T>
const T* Passe(const Blockmasse& m, std::span<const T> dequant, TT txType, int bitDepth, int zeilen, int spalten, T* res,
               std::array<T, 64 * 64>& tmp, [[maybe_unused]] const void* ziel = nullptr) {
    // Rows: all rows at once, entry j of row i at j * zeilen + i. Every entry that is read is
    // written first, so the scratch stays uninitialised.
    std::array<T, 64 * 32> feld;
    const T rund = m.RowShift > 0 ? static_cast<T>(T{1} << (m.RowShift - 1)) : T{0};
    const T lo = static_cast<T>(m.Lo), hi = static_cast<T>(m.Hi);
    // The column pass reads rows up to the power of two at or above zeilen where its program
    // knows the rest are zero, and every row otherwise.
    const Art spaltenArt = SpaltenArt(txType);
    const int gelesen = LiestBis<T>(spaltenArt, m.Log2H, zeilen);
#if defined(__x86_64__)
    if constexpr (std::is_same_v<T, std::int32_t>) {
        const Art zeilenArt = ZeilenArt(txType);
        const Programm* p = zeilenArt == Art::Identitaet ? nullptr : ProgrammFuer(zeilenArt == Art::Adst, m.Log2W, spalten);
        if (p != nullptr && m.W >= 8 && HatAvx2()) {
            Zeilen32(*p, Zeilenpass{m.W, zeilen, spalten, m.RowShift, m.Rechteck, lo, hi}, dequant.data(), res, bitDepth + 8);
            std::fill(res + static_cast<std::ptrdiff_t>(zeilen) * m.W, res + static_cast<std::ptrdiff_t>(gelesen) * m.W, T{0});
            const Programm* q = spaltenArt == Art::Identitaet ? nullptr : ProgrammFuer(spaltenArt == Art::Adst, m.Log2H, zeilen);
            if (ziel != nullptr && q != nullptr) {
                Lauf32(*q, res, m.W, m.ColClamp, static_cast<const Aufsatz*>(ziel));
                return nullptr;
            }
            return Durchgang(spaltenArt, m.Log2H, res, tmp.data(), m.W, m.ColClamp, zeilen);
        }
    }
#endif
    // Transposed into the lanes up to the last coded column; the columns after it are zero
    // vectors, one stretch of the scratch.
    for (int i = 0; i < zeilen; ++i)
        for (int j = 0; j < spalten; ++j) {
            const T c = dequant[static_cast<std::size_t>(i * m.W + j)];
            feld[static_cast<std::size_t>(j * zeilen + i)] = m.Rechteck ? static_cast<T>((std::int64_t{c} * 2896 + 2048) >> 12) : c;
        }
    std::fill(feld.begin() + spalten * zeilen, feld.begin() + m.W * zeilen, T{0});
    const T* zeilenErgebnis = Durchgang(ZeilenArt(txType), m.Log2W, feld.data(), tmp.data(), zeilen, bitDepth + 8, spalten);
    std::fill(res + static_cast<std::ptrdiff_t>(zeilen) * m.W, res + static_cast<std::ptrdiff_t>(gelesen) * m.W, T{0});
    for (int i = 0; i < zeilen; ++i)
        for (int j = 0; j < m.W; ++j)
            res[static_cast<std::size_t>(i * m.W + j)] = std::clamp<T>(static_cast<T>((zeilenErgebnis[j * zeilen + i] + rund) >> m.RowShift), lo, hi);
    // Columns: the row-major result already has entry i of column j at i * W + j.
    return Durchgang(spaltenArt, m.Log2H, res, tmp.data(), m.W, m.ColClamp, zeilen);
}

// The batched 2D process for non-lossless blocks, in 64- or 32-bit storage. With grenze (a power
// of two) it gives up (false, before any transform) when an input lies outside [-grenze, grenze).
// res holds at least W x H entries, of any value.
template <class T>
bool Batched2D(std::span<const T> dequant, Av1TransformSize txSize, Av1TransformType txType, int bitDepth,
               std::span<T> ergebnis, T grenze = 0) {
    const Blockmasse m = Vermesse(dequant, txSize, bitDepth, false);
    if (ergebnis.size() < static_cast<std::size_t>(m.W * m.H))
        throw plattform::ArgumentFehler("Das Ziel der Transformation ist zu klein.", "res");
    T* const res = ergebnis.data();
    const auto anzahl = static_cast<std::size_t>(m.W * m.H);
    // The flat block is worked out in 64 bits whatever the storage.
    if (FlachGefuellt(m, dequant, txType, bitDepth, false, res)) return true;
    std::array<T, 64 * 64> tmp;
    int zeilen = std::min(m.H, 32);
    while (zeilen > 0 && ZeileLeer(dequant, m, zeilen - 1, 0)) --zeilen;
    if (grenze > 0) {
        // c lies in [-grenze, grenze) exactly when c + grenze, wrapped to unsigned, has no bit
        // from grenze * 2 up; ORed over the rows, which vectorises without min and max.
        const auto g = static_cast<std::make_unsigned_t<T>>(grenze);
        std::make_unsigned_t<T> ausserhalb = 0;
        for (int i = 0; i < zeilen; ++i) {
            const T* zeile = dequant.data() + static_cast<std::ptrdiff_t>(i) * m.W;
            for (int j = 0; j < std::min(m.W, 32); ++j) ausserhalb |= (static_cast<std::make_unsigned_t<T>>(zeile[j]) + g) & ~(2 * g - 1);
        }
        if (ausserhalb != 0) return false;
    }
    // The columns that hold a coefficient in any row: the row pass may drop the steps that only
    // see the zero columns after them, as the column pass those of the zero rows.
    std::array<T, 32> spaltenOder{};
    for (int i = 0; i < zeilen; ++i) {
        const T* zeile = dequant.data() + static_cast<std::ptrdiff_t>(i) * m.W;
        for (int j = 0; j < std::min(m.W, 32); ++j) spaltenOder[static_cast<std::size_t>(j)] |= zeile[j];
    }
    int spalten = std::min(m.W, 32);
    while (spalten > 0 && spaltenOder[static_cast<std::size_t>(spalten - 1)] == 0) --spalten;
    const T* ausgang = Passe(m, dequant, txType, bitDepth, zeilen, spalten, res, tmp);
    for (std::size_t k = 0; k < anzahl; ++k) res[k] = static_cast<T>((ausgang[k] + 8) >> 4);
    return true;
}

#if defined(__x86_64__)
// AddInverse2D16 for a block of rows x cols inputs at 8 bits.
bool Addiere16(const Blockmasse& m, std::span<const std::int32_t> dequant, int rows, int cols, TT txType, Av1Probe* samples,
               std::ptrdiff_t stride) {
    if (!HatAvx2() || m.W < 8) return false;
    const Art zeilenArt = ZeilenArt(txType), spaltenArt = SpaltenArt(txType);
    if (zeilenArt == Art::Identitaet || spaltenArt == Art::Identitaet) return false;
    const Programm* p = ProgrammFuer(zeilenArt == Art::Adst, m.Log2W, cols);
    const Programm* q = ProgrammFuer(spaltenArt == Art::Adst, m.Log2H, rows);
    if (p == nullptr || q == nullptr || p->Zeilen16 == nullptr || q->Spalten16 == nullptr) return false;
    // Rows from rows on are zero where the column program reads them (see LiestBis).
    std::array<std::int16_t, 64 * 64> zwischen;
    if (!Zeilen16(*p, Zeilenpass{m.W, rows, cols, m.RowShift, m.Rechteck, static_cast<std::int32_t>(m.Lo), static_cast<std::int32_t>(m.Hi)},
                  dequant.data(), zwischen.data()))
        return false;
    const int gelesen = std::min(m.H, static_cast<int>(std::bit_ceil(static_cast<unsigned>(rows))));
    std::fill(zwischen.begin() + static_cast<std::ptrdiff_t>(rows) * m.W, zwischen.begin() + static_cast<std::ptrdiff_t>(gelesen) * m.W,
              std::int16_t{0});
    constexpr std::int32_t Hoechst = 255;
    const int l = Spalten16(*q, zwischen.data(), m.W, Aufsatz{samples, stride, Hoechst});
    if (l < m.W) {
        // The row pass's entries are the 32-bit lanes' ones, so the columns from l on are finished there.
        const int breite = m.W - l;
        std::array<std::int32_t, 64 * 64> breit;
        for (int i = 0; i < gelesen; ++i)
            for (int j = 0; j < breite; ++j)
                breit[static_cast<std::size_t>(i * breite + j)] = zwischen[static_cast<std::size_t>(i * m.W + l + j)];
        const Aufsatz rest{samples + l, stride, Hoechst};
        Lauf32(*q, breit.data(), breite, m.ColClamp, &rest);
    }
    return true;
}
#endif

}  // namespace

std::vector<std::int64_t> Av1InverseTransform::Inverse2D(std::span<const std::int64_t> dequant, Av1TransformSize txSize,
                                                         Av1TransformType txType, int bitDepth, bool lossless) {
    std::vector<std::int64_t> res;
    Inverse2DIn(dequant, txSize, txType, bitDepth, lossless, res);
    return res;
}

void Av1InverseTransform::Inverse2DIn(std::span<const std::int64_t> dequant, Av1TransformSize txSize, Av1TransformType txType,
                                      int bitDepth, bool lossless, std::vector<std::int64_t>& res) {
    if (lossless) {
        res = Inverse2DEinfach(dequant, txSize, txType, bitDepth, lossless);
        return;
    }
    const Blockmasse m = Vermesse(dequant, txSize, bitDepth, false);
    res.resize(static_cast<std::size_t>(m.W * m.H));
    Batched2D<std::int64_t>(dequant, txSize, txType, bitDepth, std::span<std::int64_t>(res));
}

void Av1InverseTransform::Inverse2DIn32(std::span<const std::int32_t> dequant, Av1TransformSize txSize, Av1TransformType txType,
                                        int bitDepth, bool lossless, std::vector<std::int32_t>& res) {
    // Every butterfly reads an input or a clamped Hadamard output, so its operands stay within
    // 2^(r - 1) for r = bitDepth + 8 (rows) or the column clamp; with |cos| + |sin| <= 5793 / 4096
    // the products stay below 2^31 up to r = 18, and the ADST4 and identity sums likewise. So 8
    // and 10 bits with inputs inside the dequantiser's range [-2^(bitDepth + 7), 2^(bitDepth + 7))
    // fit in 32 bits; everything else takes the 64-bit path.
    const auto ts = static_cast<std::size_t>(txSize);
    res.resize(std::size_t{1} << (tabellen::TxWidthLog2.at(ts) + tabellen::TxHeightLog2.at(ts)));
    Inverse2DIn32(dequant, txSize, txType, bitDepth, lossless, std::span<std::int32_t>(res));
}

bool Av1InverseTransform::AddInverse2D16(std::span<const std::int32_t> dequant, int rows, int cols, Av1TransformSize txSize,
                                         Av1TransformType txType, int bitDepth, Av1Probe* samples, std::ptrdiff_t stride) {
    const Blockmasse m = Vermesse(dequant, txSize, bitDepth, false);
    if (rows < 0 || cols < 0 || rows > std::min(m.H, 32) || cols > std::min(m.W, 32))
        throw plattform::ArgumentFehler("Der Bereich der Koeffizienten passt nicht zum Block.", "rows");
    if (bitDepth != 8 || rows == 0 || cols == 0) return false;
#if defined(__x86_64__)
    return Addiere16(m, dequant, rows, cols, txType, samples, stride);
#else
    (void)txType, (void)samples, (void)stride;
    return false;
#endif
}

bool Av1InverseTransform::AddInverse2D32(std::span<const std::int32_t> dequant, int rows, int cols, Av1TransformSize txSize,
                                         Av1TransformType txType, int bitDepth, Av1Probe* samples, std::ptrdiff_t stride) {
    if (bitDepth != 8 && bitDepth != 10) return false;
    const Blockmasse m = Vermesse(dequant, txSize, bitDepth, false);
    if (rows < 0 || cols < 0 || rows > std::min(m.H, 32) || cols > std::min(m.W, 32))
        throw plattform::ArgumentFehler("Der Bereich der Koeffizienten passt nicht zum Block.", "rows");
    if (rows == 0 || cols == 0) return true;
#if defined(__x86_64__)
    // The 16-bit lanes check the range themselves, as they load the entries.
    const bool flach = txType == TT::DCT_DCT && rows == 1 && cols == 1;
    if (bitDepth == 8 && !flach && Addiere16(m, dequant, rows, cols, txType, samples, stride)) return true;
#endif
    // The 32-bit lanes need the dequantiser's range (see Inverse2DIn32).
    const auto g = std::uint32_t{1} << (bitDepth + 7);
    std::uint32_t ausserhalb = 0;
    for (int i = 0; i < rows; ++i) {
        const std::int32_t* zeile = dequant.data() + static_cast<std::ptrdiff_t>(i) * m.W;
        for (int j = 0; j < cols; ++j) ausserhalb |= (static_cast<std::uint32_t>(zeile[j]) + g) & ~(2 * g - 1);
    }
    if (ausserhalb != 0) return false;
    const std::int32_t hoechst = (std::int32_t{1} << bitDepth) - 1;
    if (txType == TT::DCT_DCT && rows == 1 && cols == 1) {
        // Flat: one constant onto every sample.
        const auto v = static_cast<std::int32_t>(FlachWert(m, dequant[0], bitDepth));
        if (v == 0) return true;
        for (int i = 0; i < m.H; ++i) {
            Av1Probe* z = samples + i * stride;
            for (int j = 0; j < m.W; ++j) z[j] = static_cast<Av1Probe>(std::clamp(z[j] + v, 0, hoechst));
        }
        return true;
    }
    std::array<std::int32_t, 64 * 64> res, tmp;
#if defined(__x86_64__)
    const Aufsatz ziel{samples, stride, hoechst};
    const std::int32_t* a = Passe<std::int32_t>(m, dequant, txType, bitDepth, rows, cols, res.data(), tmp, &ziel);
    if (a == nullptr) return true;
#else
    const std::int32_t* a = Passe<std::int32_t>(m, dequant, txType, bitDepth, rows, cols, res.data(), tmp);
#endif
    // The final rounding of the column pass folded into the sum; samples and residuals are far
    // inside 32 bits, so the sum is too.
    for (int i = 0; i < m.H; ++i) {
        Av1Probe* z = samples + i * stride;
        const std::int32_t* r = a + static_cast<std::ptrdiff_t>(i) * m.W;
        for (int j = 0; j < m.W; ++j) z[j] = static_cast<Av1Probe>(std::clamp(z[j] + ((r[j] + 8) >> 4), 0, hoechst));
    }
    return true;
}

void Av1InverseTransform::Inverse2DIn32(std::span<const std::int32_t> dequant, Av1TransformSize txSize, Av1TransformType txType,
                                        int bitDepth, bool lossless, std::span<std::int32_t> res) {
    if (!lossless && (bitDepth == 8 || bitDepth == 10) &&
        Batched2D(dequant, txSize, txType, bitDepth, res, std::int32_t{1} << (bitDepth + 7)))
        return;
    std::vector<std::int64_t> breit(dequant.begin(), dequant.end()), aus;
    Inverse2DIn(breit, txSize, txType, bitDepth, lossless, aus);
    if (res.size() < aus.size()) throw plattform::ArgumentFehler("Das Ziel der Transformation ist zu klein.", "res");
    std::copy(aus.begin(), aus.end(), res.begin());
}

}  // namespace orvane::bilder::av1
