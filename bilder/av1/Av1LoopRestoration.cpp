/*
 * Applies AV1's loop restoration to a plane: a unit of type 1 goes through a separable 7-tap
 * Wiener filter, one of type 2 through a blend of up to two box-filter passes, and other types
 * stay as they are. The plane is cut into stripes 64 luma rows high, shifted up by 8; rows inside
 * a stripe come from the CDEF output, rows just outside it from the deblocked picture.
 * RestauriereEbene works in place on whole units and expects the deblocked rows packed as
 * Nahtzeilen gathers them, which must happen before CDEF alters the plane. RestauriereBlockweise
 * filters small blocks and needs the full deblocked plane instead.
 */
#include "bilder/av1/Av1LoopRestoration.h"

#include <algorithm>
#include <vector>

namespace orvane::bilder::av1 {

namespace {
// Each row is {radius, strength} of pass 0, then of pass 1. Radius 0 turns a pass off: rows 10 to
// 13 run pass 1 alone, rows 14 and 15 pass 0 alone. A larger strength gives a smaller skala and so
// more smoothing.
constexpr std::array<std::array<int, 4>, 16> Saetze = {{
    {{2, 12, 1, 4}}, {{2, 15, 1, 6}}, {{2, 18, 1, 8}}, {{2, 21, 1, 9}},
    {{2, 24, 1, 10}}, {{2, 29, 1, 11}}, {{2, 36, 1, 12}}, {{2, 45, 1, 13}},
    {{2, 56, 1, 14}}, {{2, 68, 1, 15}}, {{0, 0, 1, 5}}, {{0, 0, 1, 8}},
    {{0, 0, 1, 11}}, {{0, 0, 1, 14}}, {{2, 30, 0, 0}}, {{2, 75, 0, 0}},
}};

// Halves round towards plus infinity, for negative x too: Round2(5, 1) is 3 and Round2(-5, 1) is
// -2. The n <= 0 case is needed at 8 bits, where the shift bd - 8 is 0 and n - 1 would be
// negative.
std::int64_t Round2(std::int64_t x, int n) { return n <= 0 ? x : (x + (std::int64_t{1} << (n - 1))) >> n; }

std::size_t Index(const Av1Restaurierungsquelle& q, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(q.Width) + static_cast<std::size_t>(x);
}
}  // namespace

// Returns {radius, strength}. Out-of-range arguments are clamped into the table, so callers can
// index with a set taken straight from the unit's data.
std::pair<int, int> Av1LoopRestoration::Satzparameter(int set, int pass) {
    const auto& s = Saetze[static_cast<std::size_t>(std::clamp(set, 0, 15))];
    const auto p = static_cast<std::size_t>(std::clamp(pass, 0, 1));
    return {s[2 * p], s[2 * p + 1]};
}

// Only the three outer taps are given; they are mirrored, and the centre makes the sum 128. {3,
// -7, 15} becomes 3, -7, 15, 106, 15, -7, 3. With fewer than three inputs all taps are 0.
std::array<int, 7> Av1LoopRestoration::WienerKoeffizienten(std::span<const std::int32_t> c) {
    std::array<int, 7> t{};
    if (c.size() < 3) return t;
    for (std::size_t i = 0; i < 3; ++i) t[i] = t[6 - i] = c[i];
    t[3] = 128 - 2 * (c[0] + c[1] + c[2]);
    return t;
}

// The plane clamp has to come before the stripe tests: in the first luma stripe (Start -8) a read
// at y = -3 becomes row 0 and is taken from Cdef, not Deblocked. Outside the stripe only two
// deblocked rows exist on each side, so the third row out repeats the second.
std::int32_t Av1LoopRestoration::Streifenwert(const Av1Restaurierungsquelle& q, const Av1Streifen& s, int x, int y) {
    x = std::clamp(x, 0, s.PlaneEndX);
    y = std::clamp(y, 0, s.PlaneEndY);
    if (y < s.Start) return q.Deblocked[Index(q, x, std::max(s.Start - 2, y))];
    if (y > s.End) return q.Deblocked[Index(q, x, std::min(s.End + 2, y))];
    return q.Cdef[Index(q, x, y)];
}

// The block filters write Restored at unclamped positions, so they call this first. An empty
// block, one reaching past Width or Height, or a plane span shorter than Width x Height is refused
// and nothing is written.
bool Av1LoopRestoration::BereichGueltig(const Av1Restaurierungsquelle& q, int x, int y, int w, int h) {
    const auto n = static_cast<std::size_t>(q.Width) * static_cast<std::size_t>(q.Height);
    return q.Width > 0 && q.Height > 0 && q.Deblocked.size() >= n && q.Cdef.size() >= n && q.Restored.size() >= n && x >= 0 &&
           y >= 0 && w > 0 && h > 0 && x + w <= q.Width && y + h <= q.Height;
}

// Filters horizontally over h + 6 rows into z, then vertically over seven rows of z per output
// row. Reads come from Cdef and Deblocked and writes go to Restored, so Restored must not share
// storage with Cdef, or later blocks would read filtered samples.
void Av1LoopRestoration::WienerImStreifen(const Av1Restaurierungsquelle& q, const Av1Streifen& s, int x, int y, int w, int h,
                                          std::span<const int> vTaps, std::span<const int> hTaps, int bitDepth) {
    if (!BereichGueltig(q, x, y, w, h) || vTaps.size() < 7 || hTaps.size() < 7) return;
    // Block and plane ends must agree so that clamped reads stay inside the planes.
    Av1Streifen st = s;
    st.PlaneEndX = std::min(st.PlaneEndX, q.Width - 1);
    st.PlaneEndY = std::min(st.PlaneEndY, q.Height - 1);
    const int bd = std::clamp(bitDepth, 8, 12);
    // The two shifts add up to 14 at every depth, which removes the gain of 128 that each of the
    // two tap sets brings. 12 bits shifts more in the first step to keep the intermediates small.
    const int round0 = bd == 12 ? 5 : 3, round1 = bd == 12 ? 9 : 11;
    // Range of the intermediates after the first rounding. At 8 bits, lo is -2^11 = -2048 and hi
    // is 2^13 - 1 - 2^11 = 6143; the clamp is part of the result, so it can't be dropped as mere
    // overflow protection.
    const std::int64_t lo = -(std::int64_t{1} << (bd + 6 - round0));
    const std::int64_t hi = (std::int64_t{1} << (bd + 8 - round0)) - 1 - (std::int64_t{1} << (bd + 6 - round0));
    // Room for a 4 x 4 block with its six extra rows, (4 + 6) * 4 = 40 entries, so the usual block
    // needs no allocation.
    std::array<std::int64_t, 10 * 4> zwischen{};
    std::vector<std::int64_t> gross;
    std::int64_t* z = zwischen.data();
    if ((h + 6) * w > static_cast<int>(zwischen.size())) {
        gross.assign(static_cast<std::size_t>((h + 6) * w), 0);
        z = gross.data();
    }
    for (int r = 0; r < h + 6; ++r) {
        std::array<std::int64_t, 16> zeile{};
        // Caches the source row so that neighbouring outputs don't fetch the same samples again.
        // Its 16 entries cover blocks up to 10 wide; for wider ones the sum below fetches the
        // remaining samples directly.
        for (int c = 0; c < w + 6 && c < 16; ++c) zeile[static_cast<std::size_t>(c)] = Streifenwert(q, st, x + c - 3, y + r - 3);
        for (int c = 0; c < w; ++c) {
            std::int64_t summe = 0;
            for (int k = 0; k < 7; ++k) {
                const std::int64_t v = c + k < 16 ? zeile[static_cast<std::size_t>(c + k)] : Streifenwert(q, st, x + c + k - 3, y + r - 3);
                summe += std::int64_t{hTaps[static_cast<std::size_t>(k)]} * v;
            }
            z[r * w + c] = std::clamp(Round2(summe, round0), lo, hi);
        }
    }
    const std::int64_t hoechst = (std::int64_t{1} << bd) - 1;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            std::int64_t summe = 0;
            // Row r of z holds plane row y + r - 3, so the rows r to r + 6 are centred on output
            // row y + r.
            for (int k = 0; k < 7; ++k) summe += std::int64_t{vTaps[static_cast<std::size_t>(k)]} * z[(r + k) * w + c];
            q.Restored[Index(q, x + c, y + r)] = static_cast<std::int32_t>(std::clamp<std::int64_t>(Round2(summe, round1), 0, hoechst));
        }
}

// Returns F, w x h with four fractional bits, or an empty vector when the pass is off or the block
// is invalid; the caller then uses the unfiltered sample. The early return also keeps strength 0
// out of the division for skala.
std::vector<std::int32_t> Av1LoopRestoration::BoxfilterImStreifen(const Av1Restaurierungsquelle& q, const Av1Streifen& s,
                                                                  int x, int y, int w, int h, int set, int pass,
                                                                  int bitDepth) {
    const auto [r, e] = Satzparameter(set, pass);
    if (r == 0 || !BereichGueltig(q, x, y, w, h)) return {};
    Av1Streifen st = s;
    st.PlaneEndX = std::min(st.PlaneEndX, q.Width - 1);
    st.PlaneEndY = std::min(st.PlaneEndY, q.Height - 1);
    const int bd = std::clamp(bitDepth, 8, 12);
    const std::int64_t n = (2 * r + 1) * (2 * r + 1);
    const std::int64_t n2e = n * n * e;
    // Fixed-point reciprocals, 20 bits for 1 / (n * n * e) and 12 bits for 1 / n. Set 0, pass 0
    // has r = 2 and e = 12: n = 25, n2e = 7500, skala = 140 and einsDurchN = 164.
    const std::int64_t skala = ((std::int64_t{1} << 20) + n2e / 2) / n2e;
    const std::int64_t einsDurchN = (4096 + n / 2) / n;
    const int bw = w + 2;
    // The source window read once: the block, one ring for the 3x3 sums and r for the boxes.
    const int fw = w + 2 + 2 * r, fh = h + 2 + 2 * r;
    std::vector<std::int64_t> fenster(static_cast<std::size_t>(fw * fh));
    for (int i = 0; i < fh; ++i)
        for (int j = 0; j < fw; ++j)
            fenster[static_cast<std::size_t>(i * fw + j)] = Streifenwert(q, st, x + j - 1 - r, y + i - 1 - r);
    std::vector<std::int64_t> a(static_cast<std::size_t>((h + 2) * bw)), b(a.size());
    for (int i = -1; i <= h; ++i)
        for (int j = -1; j <= w; ++j) {
            std::int64_t quadrate = 0, summe = 0;
            for (int dy = -r; dy <= r; ++dy) {
                const std::int64_t* zeile = fenster.data() + (i + 1 + r + dy) * fw + (j + 1 + r);
                for (int dx = -r; dx <= r; ++dx) {
                    const std::int64_t c = zeile[dx];
                    quadrate += c * c;
                    summe += c;
                }
            }
            // Both sums are brought back to 8-bit scale so that the strengths mean the same at
            // every depth. summe itself stays at full depth for b.
            quadrate = Round2(quadrate, 2 * (bd - 8));
            const std::int64_t d = Round2(summe, bd - 8);
            // n times the sum of squares less the square of the sum, a measure of variance. Above
            // 8 bits the two terms are rounded separately, which can push a flat area below zero,
            // hence the max.
            const std::int64_t p = std::max<std::int64_t>(0, quadrate * n - d * d);
            const std::int64_t z = (p * skala + (std::int64_t{1} << 19)) >> 20;
            // a2 is the weight of the sample itself out of 256, the rest goes to the box mean in
            // b. z = 0 gives 1 (nearly all mean), z = 1 gives 128, z = 3 gives 192, and from 255
            // on it is 256, which makes b zero.
            const std::int64_t a2 = z >= 255 ? 256 : (z == 0 ? 1 : ((z << 8) + z / 2) / (z + 1));
            const auto k = static_cast<std::size_t>((i + 1) * bw + (j + 1));
            a[k] = a2;
            b[k] = ((256 - a2) * summe * einsDurchN + 2048) >> 12;
        }
    std::vector<std::int32_t> f(static_cast<std::size_t>(w * h));
    for (int i = 0; i < h; ++i) {
        // The weights add up to 16 on odd rows of pass 0 and to 32 otherwise, so the shift differs
        // by one. Parity is counted from the block's top, which matches the plane's parity only if
        // y is even, as it is for the blocks of RestauriereBlockweise.
        const int shift = (pass == 0 && (i & 1)) ? 4 : 5;
        for (int j = 0; j < w; ++j) {
            std::int64_t sa = 0, sb = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int gewicht;
                    if (pass == 0) gewicht = ((i + dy) & 1) ? (dx == 0 ? 6 : 5) : 0;
                    else gewicht = (dx == 0 || dy == 0) ? 4 : 3;
                    const auto k = static_cast<std::size_t>((i + dy + 1) * bw + (j + dx + 1));
                    sa += gewicht * a[k];
                    sb += gewicht * b[k];
                }
            const std::int64_t v = sa * q.Cdef[Index(q, x + j, y + i)] + sb;
            // a carries 8 bits and the weights 4 or 5, so shifting by shift + 4 leaves four
            // fractional bits. A flat 8-bit area of 100 in set 0, pass 0 has a = 1 and b = 25525:
            // (32 * 100 + 32 * 25525 + 256) >> 9 = 1602, close to 1600.
            f[static_cast<std::size_t>(i * w + j)] = static_cast<std::int32_t>((v + (std::int64_t{1} << (shift + 3))) >> (shift + 4));
        }
    }
    return f;
}

// The three weights add up to 128: w0 for pass 0, w2 for pass 1 and w1 for the unfiltered sample.
// The final shift of 11 removes those 7 bits and the 4 fractional ones.
void Av1LoopRestoration::SelbstgefuehrterFilterImStreifen(const Av1Restaurierungsquelle& q, const Av1Streifen& s, int x,
                                                          int y, int w, int h, int set, int w0, int w1, int bitDepth) {
    if (!BereichGueltig(q, x, y, w, h)) return;
    const std::vector<std::int32_t> f0 = BoxfilterImStreifen(q, s, x, y, w, h, set, 0, bitDepth);
    const std::vector<std::int32_t> f1 = BoxfilterImStreifen(q, s, x, y, w, h, set, 1, bitDepth);
    const int w2 = 128 - w0 - w1;
    const std::int64_t hoechst = (std::int64_t{1} << std::clamp(bitDepth, 8, 12)) - 1;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            const std::int64_t u = std::int64_t{q.Cdef[Index(q, x + j, y + i)]} << 4;
            const auto k = static_cast<std::size_t>(i * w + j);
            const std::int64_t flt0 = f0.empty() ? u : f0[k], flt1 = f1.empty() ? u : f1[k];
            const std::int64_t v = w1 * u + w0 * flt0 + w2 * flt1;
            q.Restored[Index(q, x + j, y + i)] = static_cast<std::int32_t>(std::clamp<std::int64_t>((v + 1024) >> 11, 0, hoechst));
        }
}

}  // namespace orvane::bilder::av1

namespace orvane::bilder::av1 {

namespace {

// The first plane row of seam m's four and the number of seams of a plane (see Nahtzeilen).
int NahtAnfang(int m, int subY) { return m * (64 >> subY) - (8 >> subY) - 2; }
// Counts the seams whose first row lies above the plane's end. Luma height 64 has two, starting at
// rows -10 and 54; the next would start at 118.
int Naehte(int height, int subY) {
    int m = 0;
    while (NahtAnfang(m, subY) < height) ++m;
    return m;
}

// Each plane row of a stripe with its source: the CDEF output inside the stripe, the deblocked
// seam rows outside it (the seam at its top above it, the one at its bottom below), rows past
// the plane clamped to its edge.
const Av1Probe* Quellzeile(const Av1Restaurierungsebene& e, const Av1Streifen& s, int y) {
    y = std::clamp(y, 0, s.PlaneEndY);
    const auto breite = static_cast<std::ptrdiff_t>(e.Width);
    // Index of the stripe and of the seam at its top. For the luma stripe 56 to 119, m is 1: row
    // 53 is held at 54 and read from packed row 4, while row 121 belongs to seam 2 and is read
    // from packed row 8 + 121 - 118 = 11.
    const int m = (s.Start + (8 >> e.SubY)) / (64 >> e.SubY);
    if (y < s.Start) return e.Deblocked.data() + (4 * m + std::max(s.Start - 2, y) - NahtAnfang(m, e.SubY)) * breite;
    if (y > s.End) return e.Deblocked.data() + (4 * (m + 1) + std::min(s.End + 2, y) - NahtAnfang(m + 1, e.SubY)) * breite;
    return e.Samples.data() + y * breite;
}

// Margin around a unit's window: three for the 7-tap filter, and equally for the box filter, whose
// ring of one plus the largest radius of 2 reaches as far.
constexpr int Rand = 3;

// a of the self-guided filter for z below 255, in place of a division per position.
constexpr std::array<std::int32_t, 255> AusZ = [] {
    std::array<std::int32_t, 255> t{};
    t[0] = 1;
    for (int z = 1; z < 255; ++z) t[static_cast<std::size_t>(z)] = ((z << 8) + z / 2) / (z + 1);
    return t;
}();

// The window of one unit: rows y0 - 3 .. y0 + h + 2, columns x0 - 3 .. x0 + w + 2 of the
// stripe's source, clamped at the plane's ends.
void FuelleFenster(const Av1Restaurierungsebene& e, const Av1Streifen& s, int x0, int y0, int w, int h,
                   std::vector<std::int32_t>& f) {
    const int fw = w + 2 * Rand;
    f.resize(static_cast<std::size_t>(fw * (h + 2 * Rand)));
    for (int r = 0; r < h + 2 * Rand; ++r) {
        const Av1Probe* q = Quellzeile(e, s, y0 + r - Rand);
        std::int32_t* z = f.data() + r * fw;
        for (int c = 0; c < fw; ++c) z[c] = q[std::clamp(x0 + c - Rand, 0, s.PlaneEndX)];
    }
}

// v holds the vertical taps and hz the horizontal ones. f must be the window from FuelleFenster
// with the same w and h; zwischen is scratch that is resized here, and ziel needs h rows of w
// entries, zielStride apart.
void WienerFenster(const std::vector<std::int32_t>& f, int w, int h, const std::array<int, 7>& v,
                   const std::array<int, 7>& hz, int bitDepth, std::vector<std::int32_t>& zwischen, std::int32_t* ziel,
                   std::ptrdiff_t zielStride) {
    const int bd = std::clamp(bitDepth, 8, 12);
    const int round0 = bd == 12 ? 5 : 3, round1 = bd == 12 ? 9 : 11;
    const std::int32_t lo = -(1 << (bd + 6 - round0));
    const std::int32_t hi = (1 << (bd + 8 - round0)) - 1 - (1 << (bd + 6 - round0));
    const int fw = w + 2 * Rand;
    zwischen.resize(static_cast<std::size_t>(w * (h + 2 * Rand)));
    // Sums stay far inside 32 bits: samples of at most 12 bits times taps below 2^8 in size.
    // The taps are symmetric (WienerKoeffizienten mirrors them), so each pair of samples shares
    // one product: the same sums.
    const std::int32_t h0 = hz[0], h1 = hz[1], h2 = hz[2], h3 = hz[3];
    const std::int32_t r0 = 1 << (round0 - 1);
    for (int r = 0; r < h + 2 * Rand; ++r) {
        const std::int32_t* z = f.data() + r * fw;
        std::int32_t* o = zwischen.data() + r * w;
        for (int c = 0; c < w; ++c) {
            const std::int32_t summe = h0 * (z[c] + z[c + 6]) + h1 * (z[c + 1] + z[c + 5]) + h2 * (z[c + 2] + z[c + 4]) + h3 * z[c + 3];
            o[c] = std::clamp((summe + r0) >> round0, lo, hi);
        }
    }
    const std::int32_t hoechst = (1 << bd) - 1;
    const std::int32_t v0 = v[0], v1 = v[1], v2 = v[2], v3 = v[3];
    const std::int32_t r1 = 1 << (round1 - 1);
    for (int r = 0; r < h; ++r) {
        std::int32_t* o = ziel + r * zielStride;
        const std::int32_t* z0 = zwischen.data() + r * w;
        const std::int32_t *z1 = z0 + w, *z2 = z1 + w, *z3 = z2 + w, *z4 = z3 + w, *z5 = z4 + w, *z6 = z5 + w;
        for (int c = 0; c < w; ++c) {
            const std::int32_t summe = v0 * (z0[c] + z6[c]) + v1 * (z1[c] + z5[c]) + v2 * (z2[c] + z4[c]) + v3 * z3[c];
            o[c] = std::clamp((summe + r1) >> round1, 0, hoechst);
        }
    }
}

// One pass of the self-guided filter over the unit: F, row-major w x h, into flt. Pass 0 reads
// a and b only on rows of odd plane parity, so it computes only those.
void BoxfilterFenster(const std::vector<std::int32_t>& f, int w, int h, int yPlane, int set, int pass, int bitDepth,
                      std::vector<std::int32_t>& a, std::vector<std::int32_t>& b, std::vector<std::int32_t>& flt) {
    // The pass must be on: with radius 0 the strength is 0 as well and skala would divide by zero.
    // RestauriereEbene checks this before calling.
    const auto [r, e] = Av1LoopRestoration::Satzparameter(set, pass);
    const int bd = std::clamp(bitDepth, 8, 12);
    const std::int64_t n = (2 * r + 1) * (2 * r + 1);
    const std::int64_t n2e = n * n * e;
    const std::int64_t skala = ((std::int64_t{1} << 20) + n2e / 2) / n2e;
    const std::int64_t einsDurchN = (4096 + n / 2) / n;
    const int fw = w + 2 * Rand, bw = w + 2;
    a.resize(static_cast<std::size_t>((h + 2) * bw));
    b.resize(a.size());
    const int rq = 2 * (bd - 8), rs = bd - 8;
    // The boxes' sums separably: first down each column of the window, then along the row. The
    // same integer sums in another order, so the same a and b.
    thread_local std::vector<std::int32_t> spaltenSumme, spaltenQuadrate;
    spaltenSumme.resize(static_cast<std::size_t>(fw));
    spaltenQuadrate.resize(static_cast<std::size_t>(fw));
    std::int32_t* vs = spaltenSumme.data();
    std::int32_t* vq = spaltenQuadrate.data();
    for (int i = -1; i <= h; ++i) {
        // Skipped rows keep whatever an earlier pass or unit left in a and b, since resize doesn't
        // clear them. The parity tests here and in the output loop must therefore agree.
        if (pass == 0 && ((yPlane + i) & 1) == 0) continue;
        std::fill_n(vs, fw, 0);
        std::fill_n(vq, fw, 0);
        for (int dy = -r; dy <= r; ++dy) {
            const std::int32_t* zeile = f.data() + (i + Rand + dy) * fw;
            for (int c = 0; c < fw; ++c) {
                vs[c] += zeile[c];
                // 32 bits are enough: the largest box at 12 bits adds 25 squares of 4095, which is
                // 419,225,625.
                vq[c] += zeile[c] * zeile[c];
            }
        }
        for (int j = -1; j <= w; ++j) {
            std::int32_t quadrate = 0, summe = 0;
            for (int dx = -r; dx <= r; ++dx) {
                // With r = 2 the index runs from 0 at j = -1 to w + 5 at j = w, exactly the width
                // of the window.
                summe += vs[j + Rand + dx];
                quadrate += vq[j + Rand + dx];
            }
            // The zero cases avoid a shift by -1 at 8 bits, where no scaling is needed.
            const std::int64_t q = rq == 0 ? quadrate : (std::int64_t{quadrate} + (std::int64_t{1} << (rq - 1))) >> rq;
            const std::int64_t d = rs == 0 ? summe : (summe + (1 << (rs - 1))) >> rs;
            const std::int64_t p = std::max<std::int64_t>(0, q * n - d * d);
            const std::int64_t z = (p * skala + (std::int64_t{1} << 19)) >> 20;
            const std::int64_t a2 = z >= 255 ? 256 : AusZ[static_cast<std::size_t>(z)];
            const auto k = static_cast<std::size_t>((i + 1) * bw + (j + 1));
            a[k] = static_cast<std::int32_t>(a2);
            b[k] = static_cast<std::int32_t>(((256 - a2) * summe * einsDurchN + 2048) >> 12);
        }
    }
    flt.resize(static_cast<std::size_t>(w * h));
    for (int i = 0; i < h; ++i) {
        const std::int32_t* quelle = f.data() + (i + Rand) * fw + Rand;
        // a and b begin one row and one column before the unit, so a0, a1 and a2 are the rows
        // above, at and below output row i, and index -1 is valid.
        const std::int32_t* a0 = a.data() + i * bw + 1;
        const std::int32_t* a1 = a0 + bw;
        const std::int32_t* a2 = a1 + bw;
        const std::int32_t* b0 = b.data() + i * bw + 1;
        const std::int32_t* b1 = b0 + bw;
        const std::int32_t* b2 = b1 + bw;
        std::int32_t* o = flt.data() + i * w;
        // Odd plane rows use only their own row of a and b, with weights adding up to 16; even
        // rows use the two odd neighbours, adding up to 32, and so shift by one more.
        if (pass == 0 && ((yPlane + i) & 1) != 0) {
            for (int j = 0; j < w; ++j) {
                const std::int32_t sa = 6 * a1[j] + 5 * (a1[j - 1] + a1[j + 1]);
                const std::int32_t sb = 6 * b1[j] + 5 * (b1[j - 1] + b1[j + 1]);
                o[j] = (sa * quelle[j] + sb + (1 << 7)) >> 8;
            }
        } else if (pass == 0) {
            for (int j = 0; j < w; ++j) {
                const std::int32_t sa = 6 * (a0[j] + a2[j]) + 5 * (a0[j - 1] + a0[j + 1] + a2[j - 1] + a2[j + 1]);
                const std::int32_t sb = 6 * (b0[j] + b2[j]) + 5 * (b0[j - 1] + b0[j + 1] + b2[j - 1] + b2[j + 1]);
                o[j] = (sa * quelle[j] + sb + (1 << 8)) >> 9;
            }
        } else {
            for (int j = 0; j < w; ++j) {
                const std::int32_t sa = 4 * (a1[j] + a0[j] + a2[j] + a1[j - 1] + a1[j + 1]) +
                                        3 * (a0[j - 1] + a0[j + 1] + a2[j - 1] + a2[j + 1]);
                const std::int32_t sb = 4 * (b1[j] + b0[j] + b2[j] + b1[j - 1] + b1[j + 1]) +
                                        3 * (b0[j - 1] + b0[j + 1] + b2[j - 1] + b2[j + 1]);
                o[j] = (sa * quelle[j] + sb + (1 << 8)) >> 9;
            }
        }
    }
}

}  // namespace

// Packs four deblocked rows per stripe boundary, two on each side; for luma seam 1 these are rows
// 54 to 57. plane must be stored without padding between rows. Invalid dimensions give an empty
// vector.
std::vector<Av1Probe> Av1LoopRestoration::Nahtzeilen(const Av1Probe* plane, int width, int height, int subY) {
    if (width <= 0 || height <= 0 || subY < 0 || subY > 1) return {};
    const auto breite = static_cast<std::size_t>(width);
    std::vector<Av1Probe> zeilen(4 * static_cast<std::size_t>(Naehte(height, subY)) * breite);
    for (int m = 0, z = 0; m < Naehte(height, subY); ++m)
        for (int k = 0; k < 4; ++k, ++z) {
            const int y = NahtAnfang(m, subY) + k;
            // Rows outside the plane, such as all four of seam 0, are left unfilled but keep their
            // place, so that seam m always starts at packed row 4 * m. Quellzeile clamps to the
            // plane first and doesn't read them.
            if (y >= 0 && y < height)
                std::copy_n(plane + static_cast<std::ptrdiff_t>(y) * width, width, zeilen.data() + static_cast<std::size_t>(z) * breite);
        }
    return zeilen;
}

// Filters Samples in place; Deblocked holds the packed seam rows here, not a whole plane.
// Inconsistent sizes or missing unit data make it return with the plane unchanged.
void Av1LoopRestoration::RestauriereEbene(const Av1Restaurierungsebene& e, int bitDepth) {
    const auto n = static_cast<std::size_t>(std::max(e.Width, 0)) * static_cast<std::size_t>(std::max(e.Height, 0));
    const int endeX = std::min(e.PlaneEndX, e.Width - 1), endeY = std::min(e.PlaneEndY, e.Height - 1);
    if (e.UnitSize <= 0 || e.Width <= 0 || e.Height <= 0 || e.SubY < 0 || e.SubY > 1 || e.Samples.size() < n ||
        e.Deblocked.size() < 4 * static_cast<std::size_t>(Naehte(e.Height, e.SubY)) * static_cast<std::size_t>(e.Width) ||
        endeX < 0 || endeY < 0)
        return;
    const auto einheiten = static_cast<std::size_t>(e.UnitRows) * static_cast<std::size_t>(e.UnitCols);
    if (e.UnitRows < 1 || e.UnitCols < 1 || e.Types.size() < einheiten || e.Wiener.size() < einheiten ||
        e.SgrSet.size() < einheiten || e.SgrXqd.size() < einheiten)
        return;
    const bool irgendeine = std::any_of(e.Types.begin(), e.Types.begin() + static_cast<std::ptrdiff_t>(einheiten),
                                        [](std::uint8_t t) { return t == 1 || t == 2; });
    if (!irgendeine) return;
    const std::int32_t hoechst = (1 << std::clamp(bitDepth, 8, 12)) - 1;
    std::vector<std::int32_t> fenster, zwischen, a, b, f0, f1, aus;
    const int hoehe = 64 >> e.SubY;
    // Stripes can be written back one after another because each reads Samples only within its own
    // rows and takes its neighbours from the seams. The first one starts above the plane and is
    // cut to 56 luma rows.
    for (int start = -(8 >> e.SubY); start <= endeY; start += hoehe) {
        const Av1Streifen s{start, start + hoehe - 1, endeX, endeY};
        const int y0 = std::max(start, 0), y1 = std::min(s.End, endeY) + 1, h = y1 - y0;
        // Unit rows are shifted up by 8 luma rows like the stripes, so the stripe's first row
        // decides for all of it: with units of 64, luma row 56 gives (56 + 8) / 64 = 1. Rows
        // beyond the last unit row belong to that one.
        const int unitRow = std::min((((y0 << e.SubY) + 8) >> e.SubY) / e.UnitSize, e.UnitRows - 1);
        // A unit's output waits until the next unit's window is read: that window reaches three
        // columns back into it.
        int ausX = 0, ausW = 0;
        auto schreibe = [&] {
            for (int r = 0; r < h && ausW > 0; ++r)
                std::copy_n(aus.data() + r * ausW, ausW, e.Samples.data() + static_cast<std::ptrdiff_t>(y0 + r) * e.Width + ausX);
            ausW = 0;
        };
        for (int u = 0; u < e.UnitCols; ++u) {
            const int x0 = u * e.UnitSize;
            if (x0 > endeX) break;
            // The last unit takes in what is left of the row: with two units of 64 and endeX = 149
            // it runs from 64 to 149 and is 86 wide.
            const int x1 = u == e.UnitCols - 1 ? endeX + 1 : std::min(x0 + e.UnitSize, endeX + 1), w = x1 - x0;
            const auto k = static_cast<std::size_t>(unitRow * e.UnitCols + u);
            const int typ = e.Types[k];
            if (typ != 1 && typ != 2) {
                // This unit keeps its CDEF samples, but the pending output of the one before must
                // still be written.
                schreibe();
                continue;
            }
            FuelleFenster(e, s, x0, y0, w, h, fenster);
            // Must stay between filling the window and resizing aus: earlier, the window would
            // pick up filtered columns of the previous unit; later, the pending output would be
            // overwritten.
            schreibe();
            aus.resize(static_cast<std::size_t>(w * h));
            if (typ == 1) {
                // The first three coefficients are the vertical taps, the last three the
                // horizontal ones.
                const auto& c = e.Wiener[k];
                WienerFenster(fenster, w, h, WienerKoeffizienten(std::span<const std::int32_t>(c.data(), 3)),
                              WienerKoeffizienten(std::span<const std::int32_t>(c.data() + 3, 3)), bitDepth, zwischen,
                              aus.data(), w);
            } else {
                const int set = e.SgrSet[k], w0 = e.SgrXqd[k][0], w1 = e.SgrXqd[k][1], w2 = 128 - w0 - w1;
                // When a pass is off, f0 or f1 may be empty or hold an earlier unit's values, so
                // the blend below tests these flags and uses the plain sample instead.
                const bool an0 = Satzparameter(set, 0).first != 0, an1 = Satzparameter(set, 1).first != 0;
                if (an0) BoxfilterFenster(fenster, w, h, y0, set, 0, bitDepth, a, b, f0);
                if (an1) BoxfilterFenster(fenster, w, h, y0, set, 1, bitDepth, a, b, f1);
                const int fw = w + 2 * Rand;
                for (int i = 0; i < h; ++i)
                    for (int j = 0; j < w; ++j) {
                        const std::int32_t uu = fenster[static_cast<std::size_t>((i + Rand) * fw + j + Rand)] << 4;
                        const auto kk = static_cast<std::size_t>(i * w + j);
                        const std::int32_t v = w1 * uu + w0 * (an0 ? f0[kk] : uu) + w2 * (an1 ? f1[kk] : uu);
                        aus[kk] = std::clamp((v + 1024) >> 11, 0, hoechst);
                    }
            }
            ausX = x0;
            ausW = w;
        }
        schreibe();
    }
}

// Here Deblocked must cover the whole plane, unlike in RestauriereEbene. Each block finds its own
// stripe and unit, then goes through the filters that read sample by sample.
void Av1LoopRestoration::RestauriereBlockweise(const Av1Restaurierungsebene& e, int bitDepth) {
    const auto n = static_cast<std::size_t>(std::max(e.Width, 0)) * static_cast<std::size_t>(std::max(e.Height, 0));
    if (e.UnitSize <= 0 || e.Samples.size() < n || e.Deblocked.size() < n) return;
    // The filters write into Samples while later blocks still need the unfiltered values around
    // them, so the input is copied first.
    const std::vector<Av1Probe> cdef(e.Samples.begin(), e.Samples.begin() + static_cast<std::ptrdiff_t>(n));
    const Av1Restaurierungsquelle q{e.Deblocked.first(n), cdef, e.Samples.first(n), e.Width, e.Height};
    const int hoehe = 64 >> e.SubY;
    // Blocks of four luma samples, as the frame's mode-info grid lays them out.
    for (int lumaY = 0; (lumaY >> e.SubY) <= e.PlaneEndY; lumaY += 4)
        for (int lumaX = 0; (lumaX >> e.SubX) <= e.PlaneEndX; lumaX += 4) {
            Av1Streifen s;
            // Rounds down to the stripe's start in luma, then scales it: lumaY 52 gives -8 and
            // lumaY 56 gives 56, or 28 in a plane with halved height.
            s.Start = (((lumaY + 8) / 64) * 64 - 8) >> e.SubY;
            s.End = s.Start + hoehe - 1;
            s.PlaneEndX = e.PlaneEndX;
            s.PlaneEndY = e.PlaneEndY;
            const int x = lumaX >> e.SubX, y = lumaY >> e.SubY;
            // Blocks at the right and bottom edges are cut to the plane; with subsampling a full
            // block is only 2 samples across or down.
            const int w = std::min(4 >> e.SubX, s.PlaneEndX - x + 1), h = std::min(4 >> e.SubY, s.PlaneEndY - y + 1);
            if (w < 1 || h < 1) continue;
            const int unitCol = std::min(x / e.UnitSize, e.UnitCols - 1);
            const int unitRow = std::min(((lumaY + 8) >> e.SubY) / e.UnitSize, e.UnitRows - 1);
            const auto u = static_cast<std::size_t>(unitCol + e.UnitCols * unitRow);
            if (u >= e.Types.size() || u >= e.Wiener.size() || u >= e.SgrSet.size() || u >= e.SgrXqd.size()) continue;
            if (e.Types[u] == 1) {
                const auto& c = e.Wiener[u];
                const std::array<int, 7> v = WienerKoeffizienten(std::span<const std::int32_t>(c.data(), 3));
                const std::array<int, 7> hz = WienerKoeffizienten(std::span<const std::int32_t>(c.data() + 3, 3));
                WienerImStreifen(q, s, x, y, w, h, v, hz, bitDepth);
            } else if (e.Types[u] == 2) {
                SelbstgefuehrterFilterImStreifen(q, s, x, y, w, h, e.SgrSet[u], e.SgrXqd[u][0], e.SgrXqd[u][1], bitDepth);
            }
        }
}

}  // namespace orvane::bilder::av1
