#include "bilder/jpegxl/JpegXlRestoration.h"

#include <algorithm>
#include <cmath>

#include "plattform/Fehler.h"

namespace orvane::bilder {

namespace {

// A copy of the width × height area with a mirrored border of r samples on every side.
struct Gepolstert {
    std::vector<float> Werte;
    std::int64_t Schritt = 0, Rand = 0;
    float operator()(std::int64_t x, std::int64_t y) const noexcept {
        return Werte[static_cast<std::size_t>((y + Rand) * Schritt + x + Rand)];
    }
};

Gepolstert Polstere(const std::vector<float>& e, std::int64_t w, std::int64_t h, std::int64_t stride, std::int64_t r) {
    Gepolstert p;
    p.Rand = r;
    p.Schritt = w + 2 * r;
    p.Werte.resize(static_cast<std::size_t>(p.Schritt * (h + 2 * r)));
    for (std::int64_t y = -r; y < h + r; ++y) {
        const std::int64_t sy = JpegXlRestoration::Spiegel(y, h);
        float* ziel = p.Werte.data() + (y + r) * p.Schritt;
        for (std::int64_t x = -r; x < w + r; ++x) ziel[x + r] = e[static_cast<std::size_t>(sy * stride + JpegXlRestoration::Spiegel(x, w))];
    }
    return p;
}

void PruefeEbenen(const JpegXlRestoration::Ebenen& e, std::int64_t w, std::int64_t h, std::int64_t stride) {
    if (e.size() < 3 || w < 0 || h < 0 || stride < w) throw plattform::BereichsFehler("JPEG XL: die Ebenen passen nicht zum Filter.", "planes");
    for (std::size_t c = 0; c < 3; ++c)
        if (h > 0 && static_cast<std::int64_t>(e[c].size()) < stride * (h - 1) + w)
            throw plattform::BereichsFehler("JPEG XL: die Ebenen passen nicht zum Filter.", "planes");
}

}  // namespace

std::int64_t JpegXlRestoration::Spiegel(std::int64_t i, std::int64_t n) noexcept {
    if (n <= 0) return 0;
    while (i < 0 || i >= n) i = i < 0 ? -i - 1 : 2 * n - i - 1;
    return i;
}

void JpegXlRestoration::Gaborish(Ebenen& e, std::int64_t w, std::int64_t h, std::int64_t stride, const std::array<float, 6>& g) {
    PruefeEbenen(e, w, h, stride);
    if (w == 0 || h == 0) return;
    for (std::size_t c = 0; c < 3; ++c) {
        const float kante = g[2 * c], diag = g[2 * c + 1], norm = 1.0f / (4 * kante + 1 + 4 * diag);
        const Gepolstert p = Polstere(e[c], w, h, stride, 1);
        std::vector<float> neu(e[c].size(), 0.0f);
        for (std::int64_t y = 0; y < h; ++y)
            for (std::int64_t x = 0; x < w; ++x) {
                const float k = p(x - 1, y) + p(x + 1, y) + p(x, y - 1) + p(x, y + 1);
                const float d = p(x - 1, y - 1) + p(x + 1, y - 1) + p(x - 1, y + 1) + p(x + 1, y + 1);
                neu[static_cast<std::size_t>(y * stride + x)] = (p(x, y) + kante * k + diag * d) * norm;
            }
        e[c] = std::move(neu);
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

void JpegXlRestoration::Epf(Ebenen& e, std::int64_t w, std::int64_t h, std::int64_t stride, const std::vector<float>& inv,
                            std::int64_t bpr, const JpegXlLoopFilter& f, std::int32_t schritt) {
    PruefeEbenen(e, w, h, stride);
    if (w == 0 || h == 0) return;
    if (bpr < (w + 7) / 8 || static_cast<std::int64_t>(inv.size()) < bpr * ((h + 7) / 8))
        throw plattform::BereichsFehler("JPEG XL: die Sigma-Werte passen nicht zum Filter.", "sigma");
    static constexpr std::int32_t Zwoelf[12][2] = {{-2, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1},
                                                   {0, 1},  {0, 2},   {1, -1}, {1, 0},  {1, 1}, {2, 0}};
    static constexpr std::int32_t Vier[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    static constexpr std::int32_t Plus[5][2] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    const std::int32_t(*taps)[2] = schritt == 0 ? Zwoelf : Vier;
    const int anzahl = schritt == 0 ? 12 : 4;
    const float skala = (schritt == 0 ? f.EpfPass0SigmaScale : (schritt == 1 ? 1.0f : f.EpfPass2SigmaScale)) * 1.65f;
    constexpr std::int64_t Rand = 5;
    std::array<Gepolstert, 3> p;
    for (std::size_t c = 0; c < 3; ++c) p[c] = Polstere(e[c], w, h, stride, Rand);
    // Steps 0 and 1: the weighted channel difference of each tap direction d with d > 0, as an
    // image over the area grown by 3; a tap −d reads the image of d shifted by −d, since
    // |v(q) − v(q − d)| is the difference of d at q − d.
    const std::int64_t sw = w + 6;
    std::vector<std::vector<float>> differenz(static_cast<std::size_t>(anzahl));
    const auto positiv = [&](int t) { return taps[t][0] > 0 || (taps[t][0] == 0 && taps[t][1] > 0); };
    if (schritt != 2)
        for (int t = 0; t < anzahl; ++t) {
            if (!positiv(t)) continue;
            const std::int64_t dy = taps[t][0], dx = taps[t][1];
            std::vector<float>& d = differenz[static_cast<std::size_t>(t)];
            d.resize(static_cast<std::size_t>(sw * (h + 6)));
            for (std::int64_t y = -3; y < h + 3; ++y)
                for (std::int64_t x = -3; x < w + 3; ++x) {
                    float s = 0;
                    for (std::size_t c = 0; c < 3; ++c) s += f.EpfChannelScale[c] * std::fabs(p[c](x, y) - p[c](x + dx, y + dy));
                    d[static_cast<std::size_t>((y + 3) * sw + x + 3)] = s;
                }
        }
    std::array<std::int32_t, 12> partner{};
    for (int t = 0; t < anzahl; ++t)
        for (int u = 0; u < anzahl; ++u)
            if (taps[u][0] == -taps[t][0] && taps[u][1] == -taps[t][1]) partner[static_cast<std::size_t>(t)] = u;
    Ebenen neu(3);
    for (std::size_t c = 0; c < 3; ++c) neu[c].assign(e[c].size(), 0.0f);
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x) {
            const std::size_t ziel = static_cast<std::size_t>(y * stride + x);
            const float s = inv[static_cast<std::size_t>((y >> 3) * bpr + (x >> 3))];
            if (s < AusSchwelle) {
                for (std::size_t c = 0; c < 3; ++c) neu[c][ziel] = p[c](x, y);
                continue;
            }
            const bool rand = x % 8 == 0 || x % 8 == 7 || y % 8 == 0 || y % 8 == 7;
            const float k = s * (rand ? f.EpfBorderSadMul : 1.0f) * skala;
            float summe[3] = {p[0](x, y), p[1](x, y), p[2](x, y)};
            float gewichte = 1;
            for (int t = 0; t < anzahl; ++t) {
                const std::int64_t dy = taps[t][0], dx = taps[t][1];
                float abstand = 0;
                if (schritt == 2) {
                    for (std::size_t c = 0; c < 3; ++c) abstand += f.EpfChannelScale[c] * std::fabs(p[c](x, y) - p[c](x + dx, y + dy));
                } else {
                    const bool pos = positiv(t);
                    const std::vector<float>& d = differenz[static_cast<std::size_t>(pos ? t : partner[static_cast<std::size_t>(t)])];
                    const std::int64_t ox = pos ? 0 : dx, oy = pos ? 0 : dy;
                    for (const auto& q : Plus)
                        abstand += d[static_cast<std::size_t>((y + q[0] + oy + 3) * sw + x + q[1] + ox + 3)];
                }
                const float g = std::max(0.0f, 1 + abstand * k);
                gewichte += g;
                for (std::size_t c = 0; c < 3; ++c) summe[c] += g * p[c](x + dx, y + dy);
            }
            for (std::size_t c = 0; c < 3; ++c) neu[c][ziel] = summe[c] / gewichte;
        }
    e = std::move(neu);
}

}  // namespace orvane::bilder
