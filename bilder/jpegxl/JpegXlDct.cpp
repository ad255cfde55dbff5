/*
 * Turns the coefficients of a varblock into pixels and derives its lowest frequencies from the DC
 * image. TransformToPixels handles the special 8×8 types itself, partly by way of 4×4, 4×8 and 8×4
 * sub-transforms, and passes the others to Idct2DFast, which falls back to the plain matrix
 * product of Idct2D. LowestFrequenciesFromDc goes the other way, with a small forward DCT over one
 * value per 8×8 block. Cosine matrices and tables are built once and shared by all threads; the
 * scratch rows of Idct2D belong to one thread each. Lengths are checked on entry, before the loops
 * use raw pointers.
 */
#include "bilder/jpegxl/JpegXlDct.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>

#include "bilder/jpegxl/JpegXlAcStrategy.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

namespace {

using plattform::BereichsFehler;

// Cosine matrices by size, filled on demand. Slots is what readers look at without a lock, Besitz
// owns the vectors, and Sperre serialises the building. Index 0 stays empty because sizes start at
// 1. An entry is never replaced, so references handed out remain valid as long as the cache lives.
struct Cache {
    std::mutex Sperre;
    std::array<std::atomic<const std::vector<float>*>, 257> Slots{};
    std::array<std::unique_ptr<const std::vector<float>>, 257> Besitz;
};

Cache& DerCache() {
    static Cache c;
    return c;
}

// The last row needs just its own columns, not a full stride: an 8×8 block at offset 3 with stride
// 100 needs 3 + 700 + 8 = 711 values. Sums are in 64 bits. A stride below the row width is refused
// because rows would overlap.
void PruefeAusgabe(std::size_t laenge, std::int64_t offset, std::int64_t stride, std::int64_t zeilen, std::int64_t spalten) {
    if (offset < 0 || stride < spalten || zeilen <= 0 ||
        static_cast<std::int64_t>(laenge) < offset + stride * (zeilen - 1) + spalten)
        throw BereichsFehler("JPEG XL: die Ausgabe ist zu kurz fuer den Block.", "output");
}

void PruefeIdct(std::size_t laenge, std::int32_t R, std::int32_t C, std::size_t ausLaenge, std::int64_t offset, std::int64_t stride) {
    if (R < 1 || C < 1 || static_cast<std::int64_t>(laenge) < std::int64_t{R} * C)
        throw BereichsFehler("JPEG XL: zu wenige Koeffizienten fuer den Block.", "coefficients");
    PruefeAusgabe(ausLaenge, offset, stride, R, C);
}

// Writes an R × C block (coefficient (u, v) at [u · C + v]) into the 8×8 scratch at (y0, x0).
void Teilblock(const float* k, std::int32_t zeilen, std::int32_t spalten, float* block, std::int32_t y0, std::int32_t x0) {
    // The scratch has stride 8 and 64 entries; a 4×4 block at (4, 4) starts at 36 and ends exactly
    // at 64.
    JpegXlDct::Idct2DFast(k, static_cast<std::size_t>(zeilen * spalten), zeilen, spalten, false, block, 64, y0 * 8 + x0, 8);
}

}  // namespace

const std::vector<float>& JpegXlDct::Matrix(std::int32_t n) {
    if (n < 1 || n > 256) throw BereichsFehler("JPEG XL: keine Kosinusmatrix dieser Groesse.", "n");
    Cache& c = DerCache();
    auto& slot = c.Slots[static_cast<std::size_t>(n)];
    // The acquire pairs with the release store below: whoever sees the pointer also sees the
    // finished matrix.
    if (const auto* m = slot.load(std::memory_order_acquire)) return *m;
    std::lock_guard<std::mutex> sperre(c.Sperre);
    // Another thread may have built the matrix while this one waited. The mutex already orders the
    // memory, so a relaxed load is enough.
    if (const auto* m = slot.load(std::memory_order_relaxed)) return *m;
    // Row i is the sample, column j the frequency, and columns past the first carry the factor √2.
    // For n = 2 the rows are (1, 1) and (1, -1), up to rounding.
    auto m = std::make_unique<std::vector<float>>(static_cast<std::size_t>(n * n));
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = 0; j < n; ++j)
            (*m)[static_cast<std::size_t>(i * n + j)] = static_cast<float>(
                std::cos((2 * i + 1) * std::numbers::pi * j / (2.0 * n)) * (j > 0 ? std::numbers::sqrt2 : 1.0));
    // Taken before the move, which leaves m empty; the vector itself stays at the same address.
    const std::vector<float>* zeiger = m.get();
    c.Besitz[static_cast<std::size_t>(n)] = std::move(m);
    slot.store(zeiger, std::memory_order_release);
    return *zeiger;
}

// Square blocks count as transposed too. LowestFrequenciesFromDc chooses its storage layout by the
// same comparison, so the two must change together.
bool JpegXlDct::IsTransposed(std::int32_t s) {
    const auto& a = JpegXlAcStrategy::Art(s);
    return a.BloeckeY >= a.BloeckeX;
}

// Equals 1 for a = 0. The tables below call it with a < n / 8, which keeps all three angles under
// π/4 and the divisor well away from zero.
float JpegXlDct::Mittelungsfaktor(std::int32_t a, std::int32_t n) noexcept {
    const double w = static_cast<double>(a) * std::numbers::pi;
    return static_cast<float>(1.0 / (std::cos(w / (2.0 * n)) * std::cos(w / n) * std::cos(2.0 * w / n)));
}

// Reference form of the inverse transform: first along each coefficient row, then down the
// columns, at a cost of R · C · (R + C) multiplications. If transponiert is set, coefficient (i,
// q) is read from k[i + R · q], otherwise from k[i · C + q].
void JpegXlDct::Idct2D(const float* k, std::size_t laenge, std::int32_t R, std::int32_t C, bool transponiert, float* aus,
                       std::size_t ausLaenge, std::int64_t offset, std::int64_t stride) {
    PruefeIdct(laenge, R, C, ausLaenge, offset, stride);
    const std::vector<float>& mc = Matrix(C);
    const std::vector<float>& mr = Matrix(R);
    // Scratch rows reused across calls of this thread; a varblock never needs more than 256 × 256.
    thread_local std::vector<float> t, zeile, spalte;
    // Values of an earlier call may remain after the resize; each entry is written before it is
    // read.
    t.resize(static_cast<std::size_t>(R) * static_cast<std::size_t>(C));
    zeile.resize(static_cast<std::size_t>(C));
    spalte.resize(static_cast<std::size_t>(C));
    for (std::int32_t i = 0; i < R; ++i) {
        for (std::int32_t q = 0; q < C; ++q)
            zeile[static_cast<std::size_t>(q)] = transponiert ? k[i + static_cast<std::size_t>(R) * q] : k[static_cast<std::size_t>(i) * C + q];
        for (std::int32_t j = 0; j < C; ++j) {
            const float* m = mc.data() + static_cast<std::size_t>(j) * C;
            float s = 0;
            for (std::int32_t q = 0; q < C; ++q) s += zeile[static_cast<std::size_t>(q)] * m[q];
            t[static_cast<std::size_t>(i) * C + j] = s;
        }
    }
    for (std::int32_t j = 0; j < R; ++j) {
        // Despite its name, spalte collects one output row: the rows of t are added up, weighted
        // by the cosines of output row j, so the inner loop runs over contiguous floats.
        std::fill_n(spalte.begin(), C, 0.0f);
        const float* m = mr.data() + static_cast<std::size_t>(j) * R;
        for (std::int32_t l = 0; l < R; ++l) {
            const float f = m[l];
            const float* tz = t.data() + static_cast<std::size_t>(l) * C;
            for (std::int32_t q = 0; q < C; ++q) spalte[static_cast<std::size_t>(q)] += f * tz[q];
        }
        std::copy_n(spalte.begin(), C, aus + offset + stride * j);
    }
}

void JpegXlDct::Idct2DFast(const float* k, std::size_t laenge, std::int32_t R, std::int32_t C, bool transponiert, float* aus,
                           std::size_t ausLaenge, std::int64_t offset, std::int64_t stride, bool breit) {
    PruefeIdct(laenge, R, C, ausLaenge, offset, stride);
    // A true result from either separable routine is taken to mean that the output is complete.
    if (breit && SeparableWide(k, R, C, transponiert, aus + offset, stride)) return;
    // Sides above 256 skip Separable and end in Idct2D, where Matrix rejects them with a range
    // error.
    if (R > 256 || C > 256 || !Separable(k, R, C, transponiert, aus + offset, stride))
        Idct2D(k, laenge, R, C, transponiert, aus, ausLaenge, offset, stride);
}

namespace {

// The cosines of ForwardScaled for the sizes a varblock has (1 to 32 blocks a side), in the
// doubles it would compute, and the Mittelungsfaktor values of those sizes.
struct LfTabellen {
    // Entry s belongs to size n = 1 << s and holds n · n cosines, with the frequency as row and
    // the sample as column, the reverse of Matrix.
    std::array<std::vector<double>, 6> Kosinus;
    // Factors for a = 0 to n - 1, taken for a full side of 8 · n pixels.
    std::array<std::vector<float>, 6> Mittelung;
};

const LfTabellen& DieLfTabellen() {
    static const LfTabellen t = [] {
        LfTabellen l;
        for (std::int32_t s = 0; s < 6; ++s) {
            const std::int32_t n = 1 << s;
            for (std::int32_t i = 0; i < n; ++i)
                for (std::int32_t j = 0; j < n; ++j)
                    l.Kosinus[static_cast<std::size_t>(s)].push_back(std::cos((2 * j + 1) * std::numbers::pi * i / (2.0 * n)));
            for (std::int32_t a = 0; a < n; ++a) l.Mittelung[static_cast<std::size_t>(s)].push_back(JpegXlDct::Mittelungsfaktor(a, 8 * n));
        }
        return l;
    }();
    return t;
}

// The exponent of a power of two from 1 to 32, or -1 for anything else: 8 gives 3, while 12 and 64
// give -1.
std::int32_t Stufe(std::int32_t n) noexcept {
    for (std::int32_t s = 0; s < 6; ++s)
        if (n == 1 << s) return s;
    return -1;
}

// ForwardScaled of n values with the cosine table of n, or without one (nullptr) computing them.
void Vorwaerts(const float* ein, std::int32_t n, const double* tabelle, float* aus) {
    // Sums in double, then divides by n and scales by √2 past frequency 0, which makes this the
    // inverse of multiplying by Matrix(n). The input (1, 3) gives (2, -1), and the matrix turns
    // that back into 2 - 1 = 1 and 2 + 1 = 3.
    for (std::int32_t i = 0; i < n; ++i) {
        double s = 0;
        for (std::int32_t j = 0; j < n; ++j)
            s += ein[j] * (tabelle ? tabelle[i * n + j] : std::cos((2 * j + 1) * std::numbers::pi * i / (2.0 * n)));
        aus[i] = static_cast<float>(s / n * (i > 0 ? std::numbers::sqrt2 : 1.0));
    }
}

}  // namespace

// The length of the input is not passed, so the caller must provide n values. Sizes without a
// table compute their cosines on the fly.
void JpegXlDct::ForwardScaled(const float* ein, std::int32_t n, float* aus, std::size_t ausLaenge) {
    if (n < 1 || n > 256 || ausLaenge < static_cast<std::size_t>(n)) throw BereichsFehler("JPEG XL: die Ausgabe ist zu kurz.", "output");
    const std::int32_t stufe = Stufe(n);
    Vorwaerts(ein, n, stufe >= 0 ? DieLfTabellen().Kosinus[static_cast<std::size_t>(stufe)].data() : nullptr, aus);
}

// Takes one DC value per 8×8 block, by rows of bx, and writes the bx · by lowest coefficients of
// the varblock. Other entries of aus are left alone, although its length must cover the whole
// block.
void JpegXlDct::LowestFrequenciesFromDc(std::int32_t s, const float* lf, std::size_t lfLaenge, std::int64_t offset,
                                        std::int64_t stride, float* aus, std::size_t ausLaenge) {
    const auto& a = JpegXlAcStrategy::Art(s);
    const std::int32_t bx = a.BloeckeX, by = a.BloeckeY, cx = std::max(bx, by);
    PruefeAusgabe(lfLaenge, offset, stride, by, bx);
    if (ausLaenge < static_cast<std::size_t>(64 * bx * by)) throw BereichsFehler("JPEG XL: die Ausgabe ist zu kurz.", "output");
    // A single block has just its mean, so transform and scaling would change nothing.
    if (bx == 1 && by == 1) {
        aus[0] = lf[offset];
        return;
    }
    const std::int32_t sx = Stufe(bx), sy = Stufe(by);
    // This also bounds both sides to 32, on which the fixed arrays below depend.
    if (sx < 0 || sy < 0) throw BereichsFehler("JPEG XL: keine Varblock-Groesse.", "strategy");
    const LfTabellen& tabellen = DieLfTabellen();
    const float* mx = tabellen.Mittelung[static_cast<std::size_t>(sx)].data();
    const float* my = tabellen.Mittelung[static_cast<std::size_t>(sy)].data();
    const double* kx = tabellen.Kosinus[static_cast<std::size_t>(sx)].data();
    const double* ky = tabellen.Kosinus[static_cast<std::size_t>(sy)].data();
    // Left uninitialised: every entry read is written first, and clearing 4 KB per varblock and
    // channel cost more than the transforms of small varblocks.
    std::array<float, 32 * 32> zeilen;
    std::array<float, 32> ein, t;
    // Rows first, then columns; zeilen is packed with bx values per row, independent of the stride
    // of the input.
    for (std::int32_t i = 0; i < by; ++i)
        Vorwaerts(lf + offset + stride * i, bx, kx, zeilen.data() + static_cast<std::size_t>(i * bx));
    for (std::int32_t j = 0; j < bx; ++j) {
        for (std::int32_t i = 0; i < by; ++i) ein[static_cast<std::size_t>(i)] = zeilen[static_cast<std::size_t>(i * bx + j)];
        Vorwaerts(ein.data(), by, ky, t.data());
        for (std::int32_t i = 0; i < by; ++i) {
            const float v = t[static_cast<std::size_t>(i)] * my[i] * mx[j];
            // The long side runs along the storage row of 8 · cx entries, which puts the values on
            // the positions that open the natural order. With by = 1 and bx = 2 the second value
            // goes to index 1, and with by = 2 and bx = 1 it does too.
            aus[by < bx ? j + i * 8 * cx : i + j * 8 * cx] = v;
        }
    }
}

void JpegXlDct::TransformToPixels(std::int32_t s, const float* k, std::size_t laenge, float* aus, std::size_t ausLaenge,
                                  std::int64_t offset, std::int64_t stride) {
    const auto& a = JpegXlAcStrategy::Art(s);
    const std::int32_t bx = a.BloeckeX, by = a.BloeckeY;
    if (laenge < static_cast<std::size_t>(64 * bx * by)) throw BereichsFehler("JPEG XL: zu wenige Koeffizienten fuer den Block.", "coefficients");
    PruefeAusgabe(ausLaenge, offset, stride, 8 * by, 8 * bx);
    const auto S = [&](std::int32_t r, std::int32_t c) { return k[r * 8 + c]; };
    std::array<float, 64> b{};
    const auto schreibe = [&] {
        for (std::int32_t r = 0; r < 8; ++r) std::copy_n(b.data() + r * 8, 8, aus + offset + stride * r);
    };
    // The means of the four 4×4 quarters, indexed 2 · row + column. S(1, 0) changes sign from left
    // to right and S(0, 1) from top to bottom: 10, S(0, 1) = 1, S(1, 0) = 2 and S(1, 1) = 0 give
    // 13, 9, 11 and 7.
    const std::array<float, 4> vierDc = {S(0, 0) + S(0, 1) + S(1, 0) + S(1, 1), S(0, 0) + S(0, 1) - S(1, 0) - S(1, 1),
                                         S(0, 0) - S(0, 1) + S(1, 0) - S(1, 1), S(0, 0) - S(0, 1) - S(1, 0) + S(1, 1)};
    switch (s) {
        case 1: {  // IDENTITY
            for (std::int32_t qy = 0; qy < 2; ++qy)
                for (std::int32_t qx = 0; qx < 2; ++qx) {
                    float summe = 0;
                    for (std::int32_t y = 0; y < 4; ++y)
                        for (std::int32_t x = 0; x < 4; ++x)
                            if (x != 0 || y != 0) summe += S(2 * y + qy, 2 * x + qx);
                    // Chosen so that the quarter keeps its mean: the 15 differences add up to
                    // summe, and 16 times mitte supplies the rest. A lone difference of 16 lowers
                    // mitte by 1, and its pixel ends up 15 above the mean.
                    const float mitte = vierDc[static_cast<std::size_t>(2 * qy + qx)] - summe / 16;
                    b[static_cast<std::size_t>((4 * qy + 1) * 8 + 4 * qx + 1)] = mitte;
                    for (std::int32_t y = 0; y < 4; ++y)
                        for (std::int32_t x = 0; x < 4; ++x)
                            if ((x != 1 || y != 1) && (x != 0 || y != 0))
                                b[static_cast<std::size_t>((4 * qy + y) * 8 + 4 * qx + x)] = S(2 * y + qy, 2 * x + qx) + mitte;
                    // Slot (0, 0) of the quarter is taken by the mean, so the corner pixel's
                    // difference is stored in slot (1, 1), whose own pixel is mitte itself.
                    b[static_cast<std::size_t>((4 * qy) * 8 + 4 * qx)] = S(2 + qy, 2 + qx) + mitte;
                }
            schreibe();
            return;
        }
        case 2: {  // DCT2x2
            std::copy_n(k, 64, b.begin());
            // Each round expands the top left n × n corner from its four n/2 quadrants, 2×2 to 4×4
            // to 8×8.
            for (std::int32_t n = 2; n <= 8; n *= 2) {
                // Starts as a copy, so coefficients outside the corner survive for later rounds.
                // Writing into b directly would overwrite inputs not yet read.
                std::array<float, 64> neu = b;
                for (std::int32_t i = 0; i < n / 2; ++i)
                    for (std::int32_t j = 0; j < n / 2; ++j) {
                        const float p = b[static_cast<std::size_t>(i * 8 + j)], q = b[static_cast<std::size_t>(i * 8 + j + n / 2)];
                        const float r = b[static_cast<std::size_t>((i + n / 2) * 8 + j)];
                        const float t = b[static_cast<std::size_t>((i + n / 2) * 8 + j + n / 2)];
                        neu[static_cast<std::size_t>(2 * i * 8 + 2 * j)] = p + q + r + t;
                        neu[static_cast<std::size_t>(2 * i * 8 + 2 * j + 1)] = p + q - r - t;
                        neu[static_cast<std::size_t>((2 * i + 1) * 8 + 2 * j)] = p - q + r - t;
                        neu[static_cast<std::size_t>((2 * i + 1) * 8 + 2 * j + 1)] = p - q - r + t;
                    }
                b = neu;
            }
            schreibe();
            return;
        }
        case 3: {  // DCT4x4
            std::array<float, 16> t{};
            for (std::int32_t i = 0; i < 2; ++i)
                for (std::int32_t h = 0; h < 2; ++h) {
                    // The quarters' coefficients are interleaved with step 2 and stored
                    // transposed, hence v in the row index.
                    for (std::int32_t u = 0; u < 4; ++u)
                        for (std::int32_t v = 0; v < 4; ++v) t[static_cast<std::size_t>(u * 4 + v)] = S(i + 2 * v, h + 2 * u);
                    // Slot (0, 0) holds a share of the combined means, not this quarter's own, so
                    // it is replaced.
                    t[0] = vierDc[static_cast<std::size_t>(2 * i + h)];
                    Teilblock(t.data(), 4, 4, b.data(), 4 * i, 4 * h);
                }
            schreibe();
            return;
        }
        case 12:
        case 13: {  // DCT4x8 (two 4-row halves) and DCT8x4 (two 4-column halves)
            // The two halves store their mean as sum and difference in S(0, 0) and S(1, 0).
            const std::array<float, 2> dc = {S(0, 0) + S(1, 0), S(0, 0) - S(1, 0)};
            std::array<float, 32> t{};
            for (std::int32_t i = 0; i < 2; ++i) {
                if (s == 12) {
                    for (std::int32_t u = 0; u < 4; ++u)
                        for (std::int32_t v = 0; v < 8; ++v) t[static_cast<std::size_t>(u * 8 + v)] = S(2 * u + i, v);
                    t[0] = dc[static_cast<std::size_t>(i)];
                    Teilblock(t.data(), 4, 8, b.data(), 4 * i, 0);
                } else {
                    // Here the sub-block is stored transposed, unlike the case above.
                    for (std::int32_t u = 0; u < 8; ++u)
                        for (std::int32_t v = 0; v < 4; ++v) t[static_cast<std::size_t>(u * 4 + v)] = S(2 * v + i, u);
                    t[0] = dc[static_cast<std::size_t>(i)];
                    Teilblock(t.data(), 8, 4, b.data(), 0, 4 * i);
                }
            }
            schreibe();
            return;
        }
        case 14:
        case 15:
        case 16:
        case 17: {  // AFV0..3
            // Selects the corner with the special basis: m is the lower half, n the right one, so
            // s = 16 means bottom left.
            const std::int32_t m = (s - 14) / 2, n = (s - 14) % 2;
            const float e0 = 4 * (S(0, 0) + S(1, 0) + S(0, 1)), e1 = S(0, 0) + S(1, 0) - S(0, 1), e2 = S(0, 0) - S(1, 0);
            std::array<float, 16> ein{};
            // The 64 coefficients split three ways: even rows and even columns go to the corner,
            // even rows and odd columns to the 4×4 block beside it, odd rows to the 4×8 half. The
            // first entry of each is replaced by e0, e1 or e2, which unmix the shared values.
            for (std::int32_t y = 0; y < 4; ++y)
                for (std::int32_t x = 0; x < 4; ++x) ein[static_cast<std::size_t>(4 * y + x)] = S(2 * y, 2 * x);
            ein[0] = e0;
            for (std::int32_t i = 0; i < 16; ++i) {
                float v = 0;
                for (std::int32_t j = 0; j < 16; ++j)
                    v += ein[static_cast<std::size_t>(j)] * jpegxl_tabellen::AfvBasis[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
                const std::int32_t y = i / 4, x = i % 4;
                // The basis is laid out for the top left corner and mirrored for the others, so
                // its first sample always lands on the outer corner of the block.
                b[static_cast<std::size_t>((4 * m + (m == 1 ? 3 - y : y)) * 8 + 4 * n + (n == 1 ? 3 - x : x))] = v;
            }
            std::array<float, 16> t{};
            for (std::int32_t u = 0; u < 4; ++u)
                for (std::int32_t v = 0; v < 4; ++v) t[static_cast<std::size_t>(u * 4 + v)] = S(2 * v, 2 * u + 1);
            t[0] = e1;
            Teilblock(t.data(), 4, 4, b.data(), 4 * m, 4 * (1 - n));
            std::array<float, 32> h{};
            for (std::int32_t u = 0; u < 4; ++u)
                for (std::int32_t v = 0; v < 8; ++v) h[static_cast<std::size_t>(u * 8 + v)] = S(2 * u + 1, v);
            h[0] = e2;
            Teilblock(h.data(), 4, 8, b.data(), 4 * (1 - m), 0);
            schreibe();
            return;
        }
        default:
            // All remaining types are one DCT over the full block.
            Idct2DFast(k, laenge, 8 * by, 8 * bx, IsTransposed(s), aus, ausLaenge, offset, stride);
    }
}

}  // namespace orvane::bilder
