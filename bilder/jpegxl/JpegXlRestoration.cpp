#include "bilder/jpegxl/JpegXlRestoration.h"

#include <algorithm>
#include <cmath>

#include "plattform/Fehler.h"

namespace orvane::bilder {

namespace {

// A copy of the width × height area with a mirrored border of r samples on every side.
struct Polster {
    std::vector<float> Werte;
    std::int64_t Schritt = 0, Rand = 0;
    const float* Zeile(std::int64_t y) const noexcept { return Werte.data() + (y + Rand) * Schritt + Rand; }
};

void Polstere(Polster& p, const std::vector<float>& e, std::int64_t w, std::int64_t h, std::int64_t stride, std::int64_t r) {
    p.Rand = r;
    p.Schritt = w + 2 * r;
    p.Werte.resize(static_cast<std::size_t>(p.Schritt * (h + 2 * r)));
    for (std::int64_t y = -r; y < h + r; ++y) {
        const float* quelle = e.data() + JpegXlRestoration::Spiegel(y, h) * stride;
        float* ziel = p.Werte.data() + (y + r) * p.Schritt + r;
        std::copy_n(quelle, w, ziel);
        for (std::int64_t x = 1; x <= r; ++x) {
            ziel[-x] = quelle[JpegXlRestoration::Spiegel(-x, w)];
            ziel[w - 1 + x] = quelle[JpegXlRestoration::Spiegel(w - 1 + x, w)];
        }
    }
}

// Samples of the plane outside the width × height area become 0, as in a freshly written plane.
void LeereRand(std::vector<float>& e, std::int64_t w, std::int64_t h, std::int64_t stride) {
    const auto n = static_cast<std::int64_t>(e.size());
    for (std::int64_t y = 0; y < h; ++y) std::fill(e.begin() + y * stride + w, e.begin() + std::min(n, (y + 1) * stride), 0.0f);
    if (h * stride < n) std::fill(e.begin() + h * stride, e.end(), 0.0f);
}

}  // namespace

void JpegXlRestoration::PruefeEbenen(const Ebenen& e, std::int64_t w, std::int64_t h, std::int64_t stride) {
    if (e.size() < 3 || w < 0 || h < 0 || stride < w) throw plattform::BereichsFehler("JPEG XL: die Ebenen passen nicht zum Filter.", "planes");
    for (std::size_t c = 0; c < 3; ++c)
        if (h > 0 && static_cast<std::int64_t>(e[c].size()) < stride * (h - 1) + w)
            throw plattform::BereichsFehler("JPEG XL: die Ebenen passen nicht zum Filter.", "planes");
}

void JpegXlRestoration::PruefeSigma(const std::vector<float>& inv, std::int64_t w, std::int64_t h, std::int64_t bpr) {
    if (bpr < (w + 7) / 8 || static_cast<std::int64_t>(inv.size()) < bpr * ((h + 7) / 8))
        throw plattform::BereichsFehler("JPEG XL: die Sigma-Werte passen nicht zum Filter.", "sigma");
}

float JpegXlRestoration::EpfSkala(const JpegXlLoopFilter& f, std::int32_t schritt) noexcept {
    return (schritt == 0 ? f.EpfPass0SigmaScale : (schritt == 1 ? 1.0f : f.EpfPass2SigmaScale)) * 1.65f;
}

std::int64_t JpegXlRestoration::Spiegel(std::int64_t i, std::int64_t n) noexcept {
    if (n <= 0) return 0;
    while (i < 0 || i >= n) i = i < 0 ? -i - 1 : 2 * n - i - 1;
    return i;
}

void JpegXlRestoration::Gaborish(Ebenen& e, std::int64_t w, std::int64_t h, std::int64_t stride, const std::array<float, 6>& g) {
    PruefeEbenen(e, w, h, stride);
    if (w == 0 || h == 0) return;
    Polster p;
    for (std::size_t c = 0; c < 3; ++c) {
        const float kante = g[2 * c], diag = g[2 * c + 1], norm = 1.0f / (4 * kante + 1 + 4 * diag);
        Polstere(p, e[c], w, h, stride, 1);
        for (std::int64_t y = 0; y < h; ++y) {
            const float* o = p.Zeile(y - 1);
            const float* m = p.Zeile(y);
            const float* u = p.Zeile(y + 1);
            float* z = e[c].data() + y * stride;
            for (std::int64_t x = 0; x < w; ++x) {
                const float k = m[x - 1] + m[x + 1] + o[x] + u[x];
                const float d = o[x - 1] + o[x + 1] + u[x - 1] + u[x + 1];
                z[x] = (m[x] + kante * k + diag * d) * norm;
            }
        }
        LeereRand(e[c], w, h, stride);
    }
}

std::vector<float> JpegXlRestoration::Sigma(const JpegXlLoopFilter& f, std::int64_t bx, std::int64_t by,
                                            const std::vector<std::int32_t>& qf, const std::vector<std::int32_t>& owner,
                                            const std::vector<std::uint8_t>& schaerfe, std::int32_t globalScale) {
    const std::size_t n = static_cast<std::size_t>(bx * by);
    if (qf.size() < n || owner.size() < n || schaerfe.size() < n)
        throw plattform::BereichsFehler("JPEG XL: die Blockfelder passen nicht zum Filter.", "blocks");
    std::vector<float> aus(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t o = static_cast<std::size_t>(std::clamp<std::int64_t>(owner[i], 0, static_cast<std::int64_t>(n) - 1));
        const float q = static_cast<float>(qf[o]);
        const float sigma = f.EpfQuantMul / (static_cast<float>(globalScale) * (1.0f / 65536) * q * -1.1715729f) *
                            f.EpfSharpLut[std::min<std::size_t>(schaerfe[i], 7)];
        aus[i] = sigma <= -0.0001f ? 1.0f / sigma : 1.0f / -0.0001f;
    }
    return aus;
}

// Row by row, each tap over the whole row, so that every inner loop runs over contiguous floats.
// Steps 0 and 1 first form, for a strip of rows, the weighted channel difference of each tap
// direction d with d > 0 over the strip grown by 3; a tap −d reads the difference of d shifted by
// −d, since |v(q) − v(q − d)| is the difference of d at q − d.
void JpegXlRestoration::Epf(Ebenen& e, std::int64_t w, std::int64_t h, std::int64_t stride, const std::vector<float>& inv,
                            std::int64_t bpr, const JpegXlLoopFilter& f, std::int32_t schritt) {
    PruefeEbenen(e, w, h, stride);
    if (w == 0 || h == 0) return;
    PruefeSigma(inv, w, h, bpr);
    const std::int32_t(*taps)[2] = schritt == 0 ? Zwoelf : Vier;
    const int anzahl = schritt == 0 ? 12 : 4;
    const float skala = EpfSkala(f, schritt);
    constexpr std::int64_t Rand = 5, Streifen = 32;
    std::array<Polster, 3> p;
    for (std::size_t c = 0; c < 3; ++c) Polstere(p[c], e[c], w, h, stride, Rand);
    const auto positiv = [&](int t) { return taps[t][0] > 0 || (taps[t][0] == 0 && taps[t][1] > 0); };
    std::array<std::int32_t, 12> partner{};
    for (int t = 0; t < anzahl; ++t)
        for (int u = 0; u < anzahl; ++u)
            if (taps[u][0] == -taps[t][0] && taps[u][1] == -taps[t][1]) partner[static_cast<std::size_t>(t)] = u;
    const std::int64_t sw = w + 6, dz = Streifen + 6;
    std::vector<float> differenz(schritt != 2 ? static_cast<std::size_t>(anzahl * sw * dz) : 0);
    // Row y of tap t's difference image in the strip starting at y0, at x = 0.
    const auto dZeile = [&](int t, std::int64_t y, std::int64_t y0) { return differenz.data() + (t * dz + y - y0 + 3) * sw + 3; };
    const auto wu = static_cast<std::size_t>(w);
    std::vector<float> faktor(wu), gewichte(wu), abstand(wu), summe(3 * wu);
    for (std::int64_t y0 = 0; y0 < h; y0 += Streifen) {
        const std::int64_t y1 = std::min(h, y0 + Streifen);
        if (schritt != 2)
            for (int t = 0; t < anzahl; ++t) {
                if (!positiv(t)) continue;
                const std::int64_t dy = taps[t][0], dx = taps[t][1];
                for (std::int64_t y = y0 - 3; y < y1 + 3; ++y) {
                    float* d = dZeile(t, y, y0);
                    std::fill_n(d - 3, sw, 0.0f);
                    for (std::size_t c = 0; c < 3; ++c) {
                        const float* a = p[c].Zeile(y);
                        const float* b = p[c].Zeile(y + dy) + dx;
                        const float sc = f.EpfChannelScale[c];
                        for (std::int64_t x = -3; x < w + 3; ++x) d[x] += sc * std::fabs(a[x] - b[x]);
                    }
                }
            }
        for (std::int64_t y = y0; y < y1; ++y) {
            const float* s = inv.data() + (y >> 3) * bpr;
            const bool zeilenRand = y % 8 == 0 || y % 8 == 7;
            for (std::int64_t x = 0; x < w; ++x) {
                const bool rand = zeilenRand || x % 8 == 0 || x % 8 == 7;
                faktor[static_cast<std::size_t>(x)] = s[x >> 3] * (rand ? f.EpfBorderSadMul : 1.0f) * skala;
            }
            std::fill(gewichte.begin(), gewichte.end(), 1.0f);
            for (std::size_t c = 0; c < 3; ++c) std::copy_n(p[c].Zeile(y), w, summe.begin() + static_cast<std::ptrdiff_t>(c * wu));
            for (int t = 0; t < anzahl; ++t) {
                const std::int64_t dy = taps[t][0], dx = taps[t][1];
                if (schritt == 2) {
                    std::fill(abstand.begin(), abstand.end(), 0.0f);
                    for (std::size_t c = 0; c < 3; ++c) {
                        const float* a = p[c].Zeile(y);
                        const float* b = p[c].Zeile(y + dy) + dx;
                        const float sc = f.EpfChannelScale[c];
                        for (std::int64_t x = 0; x < w; ++x) abstand[static_cast<std::size_t>(x)] += sc * std::fabs(a[x] - b[x]);
                    }
                } else {
                    const bool pos = positiv(t);
                    const int quelle = pos ? t : partner[static_cast<std::size_t>(t)];
                    const std::int64_t ox = pos ? 0 : dx, oy = pos ? 0 : dy;
                    const float* q[5];
                    for (std::size_t i = 0; i < 5; ++i) q[i] = dZeile(quelle, y + Plus[i][0] + oy, y0) + Plus[i][1] + ox;
                    for (std::int64_t x = 0; x < w; ++x)
                        abstand[static_cast<std::size_t>(x)] = q[0][x] + q[1][x] + q[2][x] + q[3][x] + q[4][x];
                }
                const float* n0 = p[0].Zeile(y + dy) + dx;
                const float* n1 = p[1].Zeile(y + dy) + dx;
                const float* n2 = p[2].Zeile(y + dy) + dx;
                float* s0 = summe.data();
                float* s1 = s0 + wu;
                float* s2 = s1 + wu;
                for (std::size_t x = 0; x < wu; ++x) {
                    const float g = std::max(0.0f, 1 + abstand[x] * faktor[x]);
                    gewichte[x] += g;
                    s0[x] += g * n0[x];
                    s1[x] += g * n1[x];
                    s2[x] += g * n2[x];
                }
            }
            for (std::size_t c = 0; c < 3; ++c) {
                const float* m = p[c].Zeile(y);
                const float* sc = summe.data() + c * wu;
                float* z = e[c].data() + y * stride;
                for (std::int64_t x = 0; x < w; ++x)
                    z[x] = s[x >> 3] < AusSchwelle ? m[x] : sc[static_cast<std::size_t>(x)] / gewichte[static_cast<std::size_t>(x)];
            }
        }
    }
    for (std::size_t c = 0; c < 3; ++c) LeereRand(e[c], w, h, stride);
}

}  // namespace orvane::bilder
