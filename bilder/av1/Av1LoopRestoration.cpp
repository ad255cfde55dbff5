#include "bilder/av1/Av1LoopRestoration.h"

#include <algorithm>

namespace orvane::bilder::av1 {

namespace {
constexpr std::array<std::array<int, 4>, 16> Saetze = {{
    {{2, 12, 1, 4}}, {{2, 15, 1, 6}}, {{2, 18, 1, 8}}, {{2, 21, 1, 9}},
    {{2, 24, 1, 10}}, {{2, 29, 1, 11}}, {{2, 36, 1, 12}}, {{2, 45, 1, 13}},
    {{2, 56, 1, 14}}, {{2, 68, 1, 15}}, {{0, 0, 1, 5}}, {{0, 0, 1, 8}},
    {{0, 0, 1, 11}}, {{0, 0, 1, 14}}, {{2, 30, 0, 0}}, {{2, 75, 0, 0}},
}};

std::int64_t Round2(std::int64_t x, int n) { return n <= 0 ? x : (x + (std::int64_t{1} << (n - 1))) >> n; }

std::size_t Index(const Av1Restaurierungsquelle& q, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(q.Width) + static_cast<std::size_t>(x);
}
}  // namespace

std::pair<int, int> Av1LoopRestoration::Satzparameter(int set, int pass) {
    const auto& s = Saetze[static_cast<std::size_t>(std::clamp(set, 0, 15))];
    const auto p = static_cast<std::size_t>(std::clamp(pass, 0, 1));
    return {s[2 * p], s[2 * p + 1]};
}

std::array<int, 7> Av1LoopRestoration::WienerKoeffizienten(std::span<const std::int32_t> c) {
    std::array<int, 7> t{};
    if (c.size() < 3) return t;
    for (std::size_t i = 0; i < 3; ++i) t[i] = t[6 - i] = c[i];
    t[3] = 128 - 2 * (c[0] + c[1] + c[2]);
    return t;
}

std::int32_t Av1LoopRestoration::Streifenwert(const Av1Restaurierungsquelle& q, const Av1Streifen& s, int x, int y) {
    x = std::clamp(x, 0, s.PlaneEndX);
    y = std::clamp(y, 0, s.PlaneEndY);
    if (y < s.Start) return q.Deblocked[Index(q, x, std::max(s.Start - 2, y))];
    if (y > s.End) return q.Deblocked[Index(q, x, std::min(s.End + 2, y))];
    return q.Cdef[Index(q, x, y)];
}

bool Av1LoopRestoration::BereichGueltig(const Av1Restaurierungsquelle& q, int x, int y, int w, int h) {
    const auto n = static_cast<std::size_t>(q.Width) * static_cast<std::size_t>(q.Height);
    return q.Width > 0 && q.Height > 0 && q.Deblocked.size() >= n && q.Cdef.size() >= n && q.Restored.size() >= n && x >= 0 &&
           y >= 0 && w > 0 && h > 0 && x + w <= q.Width && y + h <= q.Height;
}

void Av1LoopRestoration::WienerImStreifen(const Av1Restaurierungsquelle& q, const Av1Streifen& s, int x, int y, int w, int h,
                                          std::span<const int> vTaps, std::span<const int> hTaps, int bitDepth) {
    if (!BereichGueltig(q, x, y, w, h) || vTaps.size() < 7 || hTaps.size() < 7) return;
    // Block and plane ends must agree so that clamped reads stay inside the planes.
    Av1Streifen st = s;
    st.PlaneEndX = std::min(st.PlaneEndX, q.Width - 1);
    st.PlaneEndY = std::min(st.PlaneEndY, q.Height - 1);
    const int bd = std::clamp(bitDepth, 8, 12);
    const int round0 = bd == 12 ? 5 : 3, round1 = bd == 12 ? 9 : 11;
    const std::int64_t lo = -(std::int64_t{1} << (bd + 6 - round0));
    const std::int64_t hi = (std::int64_t{1} << (bd + 8 - round0)) - 1 - (std::int64_t{1} << (bd + 6 - round0));
    std::array<std::int64_t, 10 * 4> zwischen{};
    std::vector<std::int64_t> gross;
    std::int64_t* z = zwischen.data();
    if ((h + 6) * w > static_cast<int>(zwischen.size())) {
        gross.assign(static_cast<std::size_t>((h + 6) * w), 0);
        z = gross.data();
    }
    for (int r = 0; r < h + 6; ++r) {
        std::array<std::int64_t, 16> zeile{};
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
            for (int k = 0; k < 7; ++k) summe += std::int64_t{vTaps[static_cast<std::size_t>(k)]} * z[(r + k) * w + c];
            q.Restored[Index(q, x + c, y + r)] = static_cast<std::int32_t>(std::clamp<std::int64_t>(Round2(summe, round1), 0, hoechst));
        }
}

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
            quadrate = Round2(quadrate, 2 * (bd - 8));
            const std::int64_t d = Round2(summe, bd - 8);
            const std::int64_t p = std::max<std::int64_t>(0, quadrate * n - d * d);
            const std::int64_t z = (p * skala + (std::int64_t{1} << 19)) >> 20;
            const std::int64_t a2 = z >= 255 ? 256 : (z == 0 ? 1 : ((z << 8) + z / 2) / (z + 1));
            const auto k = static_cast<std::size_t>((i + 1) * bw + (j + 1));
            a[k] = a2;
            b[k] = ((256 - a2) * summe * einsDurchN + 2048) >> 12;
        }
    std::vector<std::int32_t> f(static_cast<std::size_t>(w * h));
    for (int i = 0; i < h; ++i) {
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
            f[static_cast<std::size_t>(i * w + j)] = static_cast<std::int32_t>((v + (std::int64_t{1} << (shift + 3))) >> (shift + 4));
        }
    }
    return f;
}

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
