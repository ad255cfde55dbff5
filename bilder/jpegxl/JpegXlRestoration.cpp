#include "bilder/jpegxl/JpegXlRestoration.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "bilder/jpegxl/JpegXlBreit.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

namespace {

// Rows y0 − r .. y1 + r of a plane with a mirrored border of r samples, for a pass that overwrites
// the plane strip by strip from the top: the rows a strip reads above its own are kept from the
// last strip's window, since the plane holds their filtered values by then. The rows lie in a
// ring of streifen + 2r rows, so those kept rows stay where they are.
class Fenster {
public:
    Fenster(std::int64_t w, std::int64_t h, std::int64_t stride, std::int64_t r, std::int64_t streifen)
        : w_(w), h_(h), stride_(stride), rand_(r), schritt_(w + 2 * r), zeilen_(streifen + 2 * r),
          werte_(static_cast<std::size_t>((streifen + 2 * r) * (w + 2 * r))) {}

    // Strips come in order: y0 is 0 or the y1 of the last call.
    void Lade(const float* e, std::int64_t y0, std::int64_t y1) {
        const std::int64_t von = y0 - rand_, bis = y1 + rand_;
        // Rows from neu on are filled now; real rows come from the plane, the others mirror them.
        const std::int64_t neu = y0 > 0 ? std::min(bis, y0 + rand_) : von;
        for (std::int64_t y = std::max<std::int64_t>(neu, 0); y < std::min(h_, bis); ++y) {
            const float* q = e + y * stride_;
            float* z = Platz(y);
            std::copy_n(q, w_, z);
            for (std::int64_t x = 1; x <= rand_; ++x) {
                z[-x] = q[JpegXlRestoration::Spiegel(-x, w_)];
                z[w_ - 1 + x] = q[JpegXlRestoration::Spiegel(w_ - 1 + x, w_)];
            }
        }
        for (std::int64_t y = neu; y < bis; ++y)
            if (y < 0 || y >= h_) std::copy_n(Zeile(JpegXlRestoration::Spiegel(y, h_)) - rand_, schritt_, Platz(y) - rand_);
    }

    // Rows from −r on.
    const float* Zeile(std::int64_t y) const noexcept { return werte_.data() + ((y + rand_) % zeilen_) * schritt_ + rand_; }

private:
    float* Platz(std::int64_t y) noexcept { return werte_.data() + ((y + rand_) % zeilen_) * schritt_ + rand_; }

    std::int64_t w_, h_, stride_, rand_, schritt_, zeilen_;
    std::vector<float> werte_;
};

// The inner row loops of the EPF, apart so that their pointers are known not to overlap and the
// loops vectorise.
// The weighted difference of the three channels at each sample, the sum formed from 0 in channel
// order as a running sum would, in one pass instead of a fill and three.
ORVANE_JXL_BREIT void Differenz(std::int64_t von, std::int64_t bis, const float* __restrict a0, const float* __restrict b0,
                                const float* __restrict a1, const float* __restrict b1, const float* __restrict a2,
                                const float* __restrict b2, float s0, float s1, float s2, float* __restrict d) {
    for (std::int64_t x = von; x < bis; ++x)
        d[x] = ((0.0f + s0 * std::fabs(a0[x] - b0[x])) + s1 * std::fabs(a1[x] - b1[x])) + s2 * std::fabs(a2[x] - b2[x]);
}

ORVANE_JXL_BREIT void Gewichte(std::size_t n, const float* __restrict abstand, const float* __restrict faktor, const float* __restrict n0,
              const float* __restrict n1, const float* __restrict n2, float* __restrict gewichte, float* __restrict s0,
              float* __restrict s1, float* __restrict s2) {
    for (std::size_t x = 0; x < n; ++x) {
        const float g = std::max(0.0f, 1 + abstand[x] * faktor[x]);
        gewichte[x] += g;
        s0[x] += g * n0[x];
        s1[x] += g * n1[x];
        s2[x] += g * n2[x];
    }
}

// Gewichte with the distance summed over the plus-shaped neighbourhood q0..q4 in the same loop.
ORVANE_JXL_BREIT void PlusGewichte(std::size_t n, const float* __restrict q0, const float* __restrict q1, const float* __restrict q2,
                                   const float* __restrict q3, const float* __restrict q4, const float* __restrict faktor,
                                   const float* __restrict n0, const float* __restrict n1, const float* __restrict n2,
                                   float* __restrict gewichte, float* __restrict s0, float* __restrict s1, float* __restrict s2) {
    for (std::size_t x = 0; x < n; ++x) {
        const float abstand = q0[x] + q1[x] + q2[x] + q3[x] + q4[x];
        const float g = std::max(0.0f, 1 + abstand * faktor[x]);
        gewichte[x] += g;
        s0[x] += g * n0[x];
        s1[x] += g * n1[x];
        s2[x] += g * n2[x];
    }
}

// The quotient is formed for every sample, so that the choice is a select.
ORVANE_JXL_BREIT void Waehle(std::size_t n, const float* __restrict sigma, const float* __restrict mitte, const float* __restrict summe,
            const float* __restrict gewichte, float* __restrict z) {
    for (std::size_t x = 0; x < n; ++x) {
        const float q = summe[x] / gewichte[x];
        z[x] = sigma[x] < JpegXlRestoration::AusSchwelle ? mitte[x] : q;
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Waehle for the three channels at once, with one division per sample instead of three: with
// y = 1/g rounded, q = s·y rounded and the exact residual r = s − q·g, q + r·y rounded once is the
// rounded s/g (a theorem of division by reciprocal refinement). It needs r exact, so vectors with
// a numerator or weight far from 1, infinite or NaN take the division itself; a zero
// numerator gives itself, keeping its sign.
__attribute__((target("avx2,fma"))) void Waehle3Fma(std::size_t n, const float* __restrict sigma, const float* const* mitte,
                                                    const float* __restrict summe, const float* __restrict gewichte, float* const* z) {
    const __m256 aus = _mm256_set1_ps(JpegXlRestoration::AusSchwelle), eins = _mm256_set1_ps(1.0f);
    const __m256 betrag = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    const __m256 klein = _mm256_set1_ps(0x1p-60f), gross = _mm256_set1_ps(0x1p60f), null = _mm256_setzero_ps();
    const __m256 gMin = _mm256_set1_ps(0x1p-20f), gMax = _mm256_set1_ps(0x1p20f);
    std::size_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256 g = _mm256_loadu_ps(gewichte + x);
        const __m256 y = _mm256_div_ps(eins, g);
        const __m256 behalte = _mm256_cmp_ps(_mm256_loadu_ps(sigma + x), aus, _CMP_LT_OQ);
        const bool gutesG =
            _mm256_movemask_ps(_mm256_and_ps(_mm256_cmp_ps(g, gMin, _CMP_GE_OQ), _mm256_cmp_ps(g, gMax, _CMP_LT_OQ))) == 0xff;
        for (std::size_t c = 0; c < 3; ++c) {
            const __m256 s = _mm256_loadu_ps(summe + c * n + x);
            const __m256 a = _mm256_and_ps(s, betrag);
            __m256 q;
            // Numerators between 2^-60 and 2^60 (or zero) over weights between 2^-20 and 2^20 keep
            // every step clear of underflow and overflow, so r is exact.
            const __m256 gut = _mm256_or_ps(_mm256_and_ps(_mm256_cmp_ps(a, klein, _CMP_GE_OQ), _mm256_cmp_ps(a, gross, _CMP_LT_OQ)),
                                            _mm256_cmp_ps(a, null, _CMP_EQ_OQ));
            if (gutesG && _mm256_movemask_ps(gut) == 0xff) {
                const __m256 q0 = _mm256_mul_ps(s, y);
                const __m256 r = _mm256_fnmadd_ps(q0, g, s);
                q = _mm256_blendv_ps(_mm256_fmadd_ps(r, y, q0), s, _mm256_cmp_ps(a, null, _CMP_EQ_OQ));
            } else {
                q = _mm256_div_ps(s, g);
            }
            _mm256_storeu_ps(z[c] + x, _mm256_blendv_ps(q, _mm256_loadu_ps(mitte[c] + x), behalte));
        }
    }
    for (; x < n; ++x)
        for (std::size_t c = 0; c < 3; ++c) {
            const float q = summe[c * n + x] / gewichte[x];
            z[c][x] = sigma[x] < JpegXlRestoration::AusSchwelle ? mitte[c][x] : q;
        }
}

// All taps of one EPF row at once: the weight and the three sums of a sample start from the
// centre (weight 1, its own values) and take the taps in their order in registers, so that each
// is stored once per row instead of once per tap, with the same operations as the tap-by-tap
// loops. Tap t's neighbours are n[t][c]; steps 0 and 1 read its distance as the plus-shaped sum
// of the differences around q[t], whose rows lie schritt floats apart, step 2 forms it from the
// centre rows m[c] and the neighbours.
struct EpfAbgriffe {
    int Anzahl = 0;
    std::ptrdiff_t Schritt = 0;
    const float* Q[12] = {};
    const float* N[12][3];
};

__attribute__((target("avx2"))) void EpfZeileAvx2(std::size_t n, const EpfAbgriffe& a, bool plus, const float* const* m,
                                                  const float* s, const float* __restrict faktor, float* __restrict gewichte,
                                                  float* __restrict summe) {
    const __m256 null = _mm256_setzero_ps(), eins = _mm256_set1_ps(1.0f);
    const __m256 betrag = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    const __m256 k0 = _mm256_set1_ps(s[0]), k1 = _mm256_set1_ps(s[1]), k2 = _mm256_set1_ps(s[2]);
    float* s0 = summe;
    float* s1 = summe + n;
    float* s2 = summe + 2 * n;
    // The plus-shaped window in its order: centre, above, left, below, right.
    const std::ptrdiff_t o1 = -a.Schritt, o2 = -1, o3 = a.Schritt, o4 = 1;
    std::size_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256 m0 = _mm256_loadu_ps(m[0] + x), m1 = _mm256_loadu_ps(m[1] + x), m2 = _mm256_loadu_ps(m[2] + x);
        const __m256 f = _mm256_loadu_ps(faktor + x);
        __m256 w = eins, t0 = m0, t1 = m1, t2 = m2;
        for (int t = 0; t < a.Anzahl; ++t) {
            const __m256 n0 = _mm256_loadu_ps(a.N[t][0] + x), n1 = _mm256_loadu_ps(a.N[t][1] + x), n2 = _mm256_loadu_ps(a.N[t][2] + x);
            __m256 d;
            if (plus) {
                const float* q = a.Q[t] + x;
                d = _mm256_add_ps(_mm256_loadu_ps(q), _mm256_loadu_ps(q + o1));
                d = _mm256_add_ps(d, _mm256_loadu_ps(q + o2));
                d = _mm256_add_ps(d, _mm256_loadu_ps(q + o3));
                d = _mm256_add_ps(d, _mm256_loadu_ps(q + o4));
            } else {
                d = _mm256_add_ps(null, _mm256_mul_ps(k0, _mm256_and_ps(_mm256_sub_ps(m0, n0), betrag)));
                d = _mm256_add_ps(d, _mm256_mul_ps(k1, _mm256_and_ps(_mm256_sub_ps(m1, n1), betrag)));
                d = _mm256_add_ps(d, _mm256_mul_ps(k2, _mm256_and_ps(_mm256_sub_ps(m2, n2), betrag)));
            }
            // max(g, 0) is g where g > 0 and 0 otherwise (also for NaN), as std::max(0, g).
            const __m256 g = _mm256_max_ps(_mm256_add_ps(eins, _mm256_mul_ps(d, f)), null);
            w = _mm256_add_ps(w, g);
            t0 = _mm256_add_ps(t0, _mm256_mul_ps(g, n0));
            t1 = _mm256_add_ps(t1, _mm256_mul_ps(g, n1));
            t2 = _mm256_add_ps(t2, _mm256_mul_ps(g, n2));
        }
        _mm256_storeu_ps(gewichte + x, w);
        _mm256_storeu_ps(s0 + x, t0);
        _mm256_storeu_ps(s1 + x, t1);
        _mm256_storeu_ps(s2 + x, t2);
    }
    for (; x < n; ++x) {
        float w = 1.0f, t0 = m[0][x], t1 = m[1][x], t2 = m[2][x];
        for (int t = 0; t < a.Anzahl; ++t) {
            const float n0 = a.N[t][0][x], n1 = a.N[t][1][x], n2 = a.N[t][2][x];
            const float* q = plus ? a.Q[t] + x : nullptr;
            const float d = plus ? q[0] + q[o1] + q[o2] + q[o3] + q[o4]
                                 : ((0.0f + s[0] * std::fabs(m[0][x] - n0)) + s[1] * std::fabs(m[1][x] - n1)) + s[2] * std::fabs(m[2][x] - n2);
            const float g = std::max(0.0f, 1 + d * faktor[x]);
            w += g;
            t0 += g * n0;
            t1 += g * n1;
            t2 += g * n2;
        }
        gewichte[x] = w;
        s0[x] = t0;
        s1[x] = t1;
        s2[x] = t2;
    }
}

bool HatAvx2() noexcept {
    static const bool ja = __builtin_cpu_supports("avx2");
    return ja;
}

bool HatFma() noexcept {
    static const bool ja = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return ja;
}
#endif

// The choice of the three channels of a row: summe holds them one after the other, n apart.
void Waehle3(std::size_t n, const float* sigma, const float* const* mitte, const float* summe, const float* gewichte, float* const* z) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (HatFma()) return Waehle3Fma(n, sigma, mitte, summe, gewichte, z);
#endif
    for (std::size_t c = 0; c < 3; ++c) Waehle(n, sigma, mitte[c], summe + c * n, gewichte, z[c]);
}

// The inverse sigma of each sample of a block row, and the EPF factor of its inner rows (the
// column's border factor) and of its first and last rows (the border factor everywhere).
ORVANE_JXL_BREIT void BlockZeile(std::size_t n, const float* __restrict bloecke, const float* __restrict randFaktor, float rand,
                                 float skala, float* __restrict sigma, float* __restrict innen, float* __restrict aussen) {
    for (std::size_t x = 0; x < n; ++x) sigma[x] = bloecke[x >> 3];
    for (std::size_t x = 0; x < n; ++x) {
        innen[x] = sigma[x] * randFaktor[x] * skala;
        aussen[x] = sigma[x] * rand * skala;
    }
}

// One row of Gaborish from the rows above, at and below it (each readable at −1 and w).
ORVANE_JXL_BREIT void GaborZeile(std::int64_t w, const float* __restrict o, const float* __restrict m, const float* __restrict u,
                                 float kante, float diag, float norm, float* __restrict z) {
    for (std::int64_t x = 0; x < w; ++x) {
        const float k = m[x - 1] + m[x + 1] + o[x] + u[x];
        const float d = o[x - 1] + o[x + 1] + u[x - 1] + u[x + 1];
        z[x] = (m[x] + kante * k + diag * d) * norm;
    }
}

// Samples of the plane outside the width × height area become 0, as in a freshly written plane.
template <typename Ebene>
void LeereRand(Ebene& e, std::int64_t w, std::int64_t h, std::int64_t stride) {
    const auto n = static_cast<std::int64_t>(e.size());
    for (std::int64_t y = 0; y < h; ++y) std::fill(e.begin() + y * stride + w, e.begin() + std::min(n, (y + 1) * stride), 0.0f);
    if (h * stride < n) std::fill(e.begin() + h * stride, e.end(), 0.0f);
}

constexpr std::int64_t Streifen = 32;

}  // namespace

// Gaborish of three planes, strip by strip from the top.
class JpegXlRestoration::GaborStufe {
public:
    GaborStufe(std::int64_t w, std::int64_t h, std::int64_t stride, const std::array<float, 6>& g) : w_(w), g_(g) {
        for (std::size_t c = 0; c < 3; ++c) p_.emplace_back(w, h, stride, 1, Streifen);
        stride_ = stride;
    }

    template <typename E>
    void Lauf(E& e, std::int64_t y0, std::int64_t y1) {
        for (std::size_t c = 0; c < 3; ++c) {
            const float kante = g_[2 * c], diag = g_[2 * c + 1], norm = 1.0f / (4 * kante + 1 + 4 * diag);
            p_[c].Lade(e[c].data(), y0, y1);
            for (std::int64_t y = y0; y < y1; ++y)
                GaborZeile(w_, p_[c].Zeile(y - 1), p_[c].Zeile(y), p_[c].Zeile(y + 1), kante, diag, norm, e[c].data() + y * stride_);
        }
    }

private:
    std::int64_t w_, stride_ = 0;
    std::array<float, 6> g_;
    std::vector<Fenster> p_;
};

// One EPF step of three planes, strip by strip from the top. Row by row, each tap over the whole
// row, so that every inner loop runs over contiguous floats. Steps 0 and 1 first form, for a strip
// of rows, the weighted channel difference of each tap direction d with d > 0 over the strip grown
// by 3; a tap −d reads the difference of d shifted by −d, since |v(q) − v(q − d)| is the difference
// of d at q − d.
class JpegXlRestoration::EpfStufe {
public:
    EpfStufe(std::int64_t w, std::int64_t h, std::int64_t stride, const std::vector<float>& inv, std::int64_t bpr,
             const JpegXlLoopFilter& f, std::int32_t schritt)
        : w_(w), stride_(stride), bpr_(bpr), inv_(inv), f_(f), schritt_(schritt),
          taps_(schritt == 0 ? JpegXlRestoration::Zwoelf : JpegXlRestoration::Vier), anzahl_(schritt == 0 ? 12 : 4),
          skala_(JpegXlRestoration::EpfSkala(f, schritt)), sw_(w + 6), dz_(Streifen + 6) {
        for (std::size_t c = 0; c < 3; ++c) p_.emplace_back(w, h, stride, Rand, Streifen);
        for (int t = 0; t < anzahl_; ++t)
            for (int u = 0; u < anzahl_; ++u)
                if (taps_[u][0] == -taps_[t][0] && taps_[u][1] == -taps_[t][1]) partner_[static_cast<std::size_t>(t)] = u;
        differenz_.assign(schritt != 2 ? static_cast<std::size_t>(anzahl_ * sw_ * dz_) : 0, 0.0f);
        const auto wu = static_cast<std::size_t>(w);
        faktorInnen_.resize(wu), faktorRand_.resize(wu), gewichte_.resize(wu), abstand_.resize(wu), summe_.resize(3 * wu), sigma_.resize(wu), randFaktor_.resize(wu);
        for (std::size_t x = 0; x < wu; ++x) randFaktor_[x] = x % 8 == 0 || x % 8 == 7 ? f.EpfBorderSadMul : 1.0f;
    }

    template <typename E>
    void Lauf(E& e, std::int64_t y0, std::int64_t y1) {
        const auto wu = static_cast<std::size_t>(w_);
        const JpegXlLoopFilter& f = f_;
        // Row y of tap t's difference image in the strip starting at y0, at x = 0.
        const auto dZeile = [&](int t, std::int64_t y) { return differenz_.data() + (t * dz_ + y - y0 + 3) * sw_ + 3; };
        for (std::size_t c = 0; c < 3; ++c) p_[c].Lade(e[c].data(), y0, y1);
        if (schritt_ != 2)
            for (int t = 0; t < anzahl_; ++t) {
                if (!Positiv(t)) continue;
                const std::int64_t dy = taps_[t][0], dx = taps_[t][1];
                for (std::int64_t y = y0 - 3; y < y1 + 3; ++y) {
                    Differenz(-3, w_ + 3, p_[0].Zeile(y), p_[0].Zeile(y + dy) + dx, p_[1].Zeile(y), p_[1].Zeile(y + dy) + dx,
                              p_[2].Zeile(y), p_[2].Zeile(y + dy) + dx, f.EpfChannelScale[0], f.EpfChannelScale[1],
                              f.EpfChannelScale[2], dZeile(t, y));
                }
            }
        for (std::int64_t y = y0; y < y1; ++y) {
            // Sigma and the factors depend on the block row only, apart from its first and last row.
            if (y >> 3 != blockZeile_) {
                blockZeile_ = y >> 3;
                BlockZeile(wu, inv_.data() + blockZeile_ * bpr_, randFaktor_.data(), f.EpfBorderSadMul, skala_, sigma_.data(),
                           faktorInnen_.data(), faktorRand_.data());
            }
            const std::vector<float>& faktor = y % 8 == 0 || y % 8 == 7 ? faktorRand_ : faktorInnen_;
            const float* mitte[3] = {p_[0].Zeile(y), p_[1].Zeile(y), p_[2].Zeile(y)};
            float* ziel[3] = {e[0].data() + y * stride_, e[1].data() + y * stride_, e[2].data() + y * stride_};
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
            if (HatAvx2()) {
                EpfAbgriffe a;
                a.Anzahl = anzahl_;
                a.Schritt = sw_;
                for (int t = 0; t < anzahl_; ++t) {
                    const std::int64_t dy = taps_[t][0], dx = taps_[t][1];
                    for (std::size_t c = 0; c < 3; ++c) a.N[t][c] = p_[c].Zeile(y + dy) + dx;
                    if (schritt_ == 2) continue;
                    const bool pos = Positiv(t);
                    const int quelle = pos ? t : partner_[static_cast<std::size_t>(t)];
                    const std::int64_t ox = pos ? 0 : dx, oy = pos ? 0 : dy;
                    a.Q[t] = dZeile(quelle, y + oy) + ox;
                }
                EpfZeileAvx2(wu, a, schritt_ != 2, mitte, f.EpfChannelScale.data(), faktor.data(), gewichte_.data(), summe_.data());
                Waehle3(wu, sigma_.data(), mitte, summe_.data(), gewichte_.data(), ziel);
                continue;
            }
#endif
            std::fill(gewichte_.begin(), gewichte_.end(), 1.0f);
            for (std::size_t c = 0; c < 3; ++c) std::copy_n(p_[c].Zeile(y), w_, summe_.begin() + static_cast<std::ptrdiff_t>(c * wu));
            for (int t = 0; t < anzahl_; ++t) {
                const std::int64_t dy = taps_[t][0], dx = taps_[t][1];
                const float* n0 = p_[0].Zeile(y + dy) + dx;
                const float* n1 = p_[1].Zeile(y + dy) + dx;
                const float* n2 = p_[2].Zeile(y + dy) + dx;
                float* s0 = summe_.data();
                if (schritt_ == 2) {
                    Differenz(0, w_, p_[0].Zeile(y), n0, p_[1].Zeile(y), n1, p_[2].Zeile(y), n2, f.EpfChannelScale[0],
                              f.EpfChannelScale[1], f.EpfChannelScale[2], abstand_.data());
                    Gewichte(wu, abstand_.data(), faktor.data(), n0, n1, n2, gewichte_.data(), s0, s0 + wu, s0 + 2 * wu);
                } else {
                    const bool pos = Positiv(t);
                    const int quelle = pos ? t : partner_[static_cast<std::size_t>(t)];
                    const std::int64_t ox = pos ? 0 : dx, oy = pos ? 0 : dy;
                    const float* q[5];
                    for (std::size_t i = 0; i < 5; ++i) q[i] = dZeile(quelle, y + JpegXlRestoration::Plus[i][0] + oy) + JpegXlRestoration::Plus[i][1] + ox;
                    PlusGewichte(wu, q[0], q[1], q[2], q[3], q[4], faktor.data(), n0, n1, n2, gewichte_.data(), s0, s0 + wu, s0 + 2 * wu);
                }
            }
            Waehle3(wu, sigma_.data(), mitte, summe_.data(), gewichte_.data(), ziel);
        }
    }

private:
    static constexpr std::int64_t Rand = 5;
    bool Positiv(int t) const noexcept { return taps_[t][0] > 0 || (taps_[t][0] == 0 && taps_[t][1] > 0); }

    std::int64_t w_, stride_, bpr_;
    const std::vector<float>& inv_;
    const JpegXlLoopFilter& f_;
    std::int32_t schritt_;
    const std::int32_t (*taps_)[2];
    int anzahl_;
    float skala_;
    std::int64_t sw_, dz_;
    std::vector<Fenster> p_;
    std::array<std::int32_t, 12> partner_{};
    std::int64_t blockZeile_ = -1;
    std::vector<float> differenz_, faktorInnen_, faktorRand_, gewichte_, abstand_, summe_, sigma_, randFaktor_;
};

void JpegXlRestoration::PruefeEbenen(const Ebenen& e, std::int64_t w, std::int64_t h, std::int64_t stride) {
    if (e.size() < 3 || w < 0 || h < 0 || stride < w) throw plattform::BereichsFehler("JPEG XL: die Ebenen passen nicht zum Filter.", "planes");
    for (std::size_t c = 0; c < 3; ++c)
        if (h > 0 && static_cast<std::int64_t>(e[c].size()) < stride * (h - 1) + w)
            throw plattform::BereichsFehler("JPEG XL: die Ebenen passen nicht zum Filter.", "planes");
}

void JpegXlRestoration::PruefeEbenen(const RohEbenen& e, std::int64_t w, std::int64_t h, std::int64_t stride) {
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
    GaborStufe stufe(w, h, stride, g);
    for (std::int64_t y0 = 0; y0 < h; y0 += Streifen) stufe.Lauf(e, y0, std::min(h, y0 + Streifen));
    for (std::size_t c = 0; c < 3; ++c) LeereRand(e[c], w, h, stride);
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
    PruefeSigma(inv, w, h, bpr);
    EpfStufe stufe(w, h, stride, inv, bpr, f, schritt);
    for (std::int64_t y0 = 0; y0 < h; y0 += Streifen) stufe.Lauf(e, y0, std::min(h, y0 + Streifen));
    for (std::size_t c = 0; c < 3; ++c) LeereRand(e[c], w, h, stride);
}

// Stage j works on strip k − j while stage j − 1 works on strip k − j + 1: a strip reaches at most
// five rows into the next one, which the stage before has finished by then, and every stage reads
// its input rows through its own window, so each plane row it loads holds the output of the stage
// before and no later one.
void JpegXlRestoration::Filtere(Ebenen& e, std::int64_t w, std::int64_t h, std::int64_t stride, const JpegXlLoopFilter& f,
                                const std::vector<float>& inv, std::int64_t bpr, const Zeilenziel& fertig) {
    FiltereIn(e, w, h, stride, f, inv, bpr, fertig);
}

void JpegXlRestoration::Filtere(RohEbenen& e, std::int64_t w, std::int64_t h, std::int64_t stride, const JpegXlLoopFilter& f,
                                const std::vector<float>& inv, std::int64_t bpr, const Zeilenziel& fertig) {
    FiltereIn(e, w, h, stride, f, inv, bpr, fertig);
}

template <typename E>
void JpegXlRestoration::FiltereIn(E& e, std::int64_t w, std::int64_t h, std::int64_t stride, const JpegXlLoopFilter& f,
                                  const std::vector<float>& inv, std::int64_t bpr, const Zeilenziel& fertig) {
    PruefeEbenen(e, w, h, stride);
    if (w == 0 || h == 0) return;
    if (f.EpfIters > 0) PruefeSigma(inv, w, h, bpr);
    std::optional<GaborStufe> gabor;
    std::vector<std::unique_ptr<EpfStufe>> epf;
    if (f.Gab) gabor.emplace(w, h, stride, f.GabWeights);
    if (f.EpfIters > 2) epf.push_back(std::make_unique<EpfStufe>(w, h, stride, inv, bpr, f, 0));
    if (f.EpfIters > 0) epf.push_back(std::make_unique<EpfStufe>(w, h, stride, inv, bpr, f, 1));
    if (f.EpfIters > 1) epf.push_back(std::make_unique<EpfStufe>(w, h, stride, inv, bpr, f, 2));
    const std::int64_t stufen = (gabor ? 1 : 0) + static_cast<std::int64_t>(epf.size());
    const std::int64_t streifen = (h + Streifen - 1) / Streifen;
    const auto lauf = [&](std::int64_t j, std::int64_t m) {
        const std::int64_t y0 = m * Streifen, y1 = std::min(h, y0 + Streifen);
        if (gabor && j == 0) gabor->Lauf(e, y0, y1);
        else if (j < stufen) epf[static_cast<std::size_t>(j - (gabor ? 1 : 0))]->Lauf(e, y0, y1);
        // The last stage's strip is final: the caller takes it at once.
        if (j == std::max<std::int64_t>(stufen, 1) - 1 && fertig) fertig(y0, y1);
    };
    for (std::int64_t k = 0; k < streifen + std::max<std::int64_t>(stufen, 1) - 1; ++k)
        for (std::int64_t j = 0; j < std::max<std::int64_t>(stufen, 1); ++j)
            if (k - j >= 0 && k - j < streifen) lauf(j, k - j);
    if (stufen > 0)
        for (std::size_t c = 0; c < 3; ++c) LeereRand(e[c], w, h, stride);
}

}  // namespace orvane::bilder
