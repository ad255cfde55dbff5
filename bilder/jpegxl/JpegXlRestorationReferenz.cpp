// The plain per-sample forms of the restoration filters, read off the formulas with a mirrored
// copy of each plane: the reference the row loops of JpegXlRestoration.cpp are tested against.
// Both compute every sample with the same float operations in the same order.

#include <algorithm>
#include <cmath>

#include "bilder/jpegxl/JpegXlRestoration.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

namespace {

// A copy of the width × height area with a mirrored border of r samples on every side.
struct Gepolstert {
    // Row-major samples including the border. Schritt is the padded row length w + 2r, not the
    // stride of the source plane.
    std::vector<float> Werte;
    std::int64_t Schritt = 0, Rand = 0;
    // Takes coordinates of the unpadded area, so x and y may go down to −Rand; nothing checks the
    // range. With w = 10 and Rand = 1 a row has 12 samples and (0, 0) lies at index 13.
    float operator()(std::int64_t x, std::int64_t y) const noexcept {
        return Werte[static_cast<std::size_t>((y + Rand) * Schritt + x + Rand)];
    }
};

// Spiegel supplies the border on both axes, so the filter loops need no edge cases. The source is
// read by its own stride, and its samples past w in a row are left out.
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

}  // namespace

// Each channel is filtered from its padded copy into a new vector, so no sample sees a neighbour
// that is already filtered. Samples between w and stride come out as 0.
void JpegXlRestoration::GaborishReference(Ebenen& e, std::int64_t w, std::int64_t h, std::int64_t stride, const std::array<float, 6>& g) {
    PruefeEbenen(e, w, h, stride);
    if (w == 0 || h == 0) return;
    for (std::size_t c = 0; c < 3; ++c) {
        // The nine weights sum to 1 after norm, so a flat area keeps its level up to rounding.
        // With kante 0.1 and diag 0.05, norm is 1 / (0.4 + 1 + 0.2) = 0.625.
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

// Replaces each sample by a weighted mean of itself and its taps. One weight per tap, taken from
// the difference summed over all three channels, serves all three, and every read goes to the
// padded copies of the input.
void JpegXlRestoration::EpfReference(Ebenen& e, std::int64_t w, std::int64_t h, std::int64_t stride, const std::vector<float>& inv,
                                     std::int64_t bpr, const JpegXlLoopFilter& f, std::int32_t schritt) {
    PruefeEbenen(e, w, h, stride);
    if (w == 0 || h == 0) return;
    PruefeSigma(inv, w, h, bpr);
    const std::int32_t(*taps)[2] = schritt == 0 ? Zwoelf : Vier;
    const int anzahl = schritt == 0 ? 12 : 4;
    const float skala = EpfSkala(f, schritt);
    // The difference images reach 3 samples past the area and look one tap further, so a border of
    // 5 allows taps of at most 2 samples per axis.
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
    // Finding the opposite tap relies on the tap list being closed under negation; an entry
    // without a partner would stay 0 and read the wrong image.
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
            // True on the outer ring of an 8 × 8 block, 28 of its 64 samples, where the distance
            // is scaled by EpfBorderSadMul.
            const bool rand = x % 8 == 0 || x % 8 == 7 || y % 8 == 0 || y % 8 == 7;
            const float k = s * (rand ? f.EpfBorderSadMul : 1.0f) * skala;
            float summe[3] = {p[0](x, y), p[1](x, y), p[2](x, y)};
            // The centre counts with weight 1, so the sum of weights is at least 1 and the
            // division at the end is defined even if every tap drops out.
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
                // With a negative k the weight falls linearly and stops at 0: for k = −2 a
                // distance of 0.25 gives 0.5, and 0.5 or more gives 0.
                const float g = std::max(0.0f, 1 + abstand * k);
                gewichte += g;
                for (std::size_t c = 0; c < 3; ++c) summe[c] += g * p[c](x + dx, y + dy);
            }
            for (std::size_t c = 0; c < 3; ++c) neu[c][ziel] = summe[c] / gewichte;
        }
    e = std::move(neu);
}

}  // namespace orvane::bilder
