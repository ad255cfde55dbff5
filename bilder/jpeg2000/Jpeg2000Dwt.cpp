#include "bilder/jpeg2000/Jpeg2000Dwt.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg2000 {

namespace {

constexpr double K = 1.230174104914001;
constexpr double Alpha = -1.586134342059924;
constexpr double Beta = -0.052980118572961;
constexpr double Gamma = 0.882911075530934;
constexpr double Delta = 0.443506852043971;

template <class T>
void Verschraenke(std::span<T> line, std::vector<T>& puffer) {
    const std::size_t n = line.size(), tief = (n + 1) / 2;
    puffer.assign(line.begin(), line.end());
    for (std::size_t i = 0; i < tief; ++i) line[2 * i] = puffer[i];
    for (std::size_t i = tief; i < n; ++i) line[2 * (i - tief) + 1] = puffer[i];
}

// The column pass over one strip of columns, bw wide, whole rows at a time (the same lifting
// steps as Inverse1D, in the same order per sample), so that it walks memory along rows. The
// strip's rows are de-interleaved into the packed copy z (low rows to the even places, high rows
// to the odd); the first lifting step is taken as the even rows come in, once the odd ones are
// there, and the last one as the odd rows go back out, so z is swept only between them.
// Row i's neighbours mirror at the ends: row -1 is row 1, row h is row h - 2.
template <class T>
struct Streifen {
    T* px;
    std::size_t stride, bw, h, tief;
    T* z;
    const T* Quelle(std::size_t r) const { return px + r * stride; }
    T* Ziel(std::size_t i) const { return px + i * stride; }
    T* Zeile(std::size_t i) const { return z + i * bw; }
    const T* Links(std::size_t i) const { return Zeile(i == 0 ? 1 : i - 1); }
    const T* Rechts(std::size_t i) const { return Zeile(i + 1 == h ? h - 2 : i + 1); }
};

[[gnu::always_inline]] inline void Spalten(const Streifen<std::int32_t>& st) {
    const std::size_t w = st.bw;
    for (std::size_t i = 1; i < st.h; i += 2) std::copy_n(st.Quelle(st.tief + i / 2), w, st.Zeile(i));
    for (std::size_t i = 0; i < st.h; i += 2) {
        const std::int32_t* von = st.Quelle(i / 2);
        std::int32_t* x = st.Zeile(i);
        const std::int32_t *l = st.Links(i), *r = st.Rechts(i);
        for (std::size_t c = 0; c < w; ++c)
            x[c] = static_cast<std::int32_t>(von[c] - ((std::int64_t{l[c]} + r[c] + 2) >> 2));
    }
    for (std::size_t i = 0; i < st.h; ++i) {
        std::int32_t* nach = st.Ziel(i);
        const std::int32_t* x = st.Zeile(i);
        if (i % 2 == 0) {
            std::copy_n(x, w, nach);
            continue;
        }
        const std::int32_t *l = st.Links(i), *r = st.Rechts(i);
        for (std::size_t c = 0; c < w; ++c)
            nach[c] = static_cast<std::int32_t>(x[c] + ((std::int64_t{l[c]} + r[c]) >> 1));
    }
}

// 9/7: the scaling (low rows times K, high rows divided by K), then Delta, Gamma, Beta, Alpha.
[[gnu::always_inline]] inline void Spalten(const Streifen<double>& st) {
    const std::size_t w = st.bw;
    for (std::size_t i = 1; i < st.h; i += 2) {
        const double* von = st.Quelle(st.tief + i / 2);
        double* x = st.Zeile(i);
        for (std::size_t c = 0; c < w; ++c) x[c] = von[c] / K;
    }
    for (std::size_t i = 0; i < st.h; i += 2) {
        const double* von = st.Quelle(i / 2);
        double* x = st.Zeile(i);
        const double *l = st.Links(i), *r = st.Rechts(i);
        for (std::size_t c = 0; c < w; ++c) {
            const double skaliert = von[c] * K;
            x[c] = skaliert - Delta * (l[c] + r[c]);
        }
    }
    const auto schritt = [&](std::size_t start, double faktor) {
        for (std::size_t i = start; i < st.h; i += 2) {
            double* x = st.Zeile(i);
            const double *l = st.Links(i), *r = st.Rechts(i);
            for (std::size_t c = 0; c < w; ++c) x[c] -= faktor * (l[c] + r[c]);
        }
    };
    schritt(1, Gamma);
    schritt(0, Beta);
    for (std::size_t i = 0; i < st.h; ++i) {
        double* nach = st.Ziel(i);
        const double* x = st.Zeile(i);
        if (i % 2 == 0) {
            std::copy_n(x, w, nach);
            continue;
        }
        const double *l = st.Links(i), *r = st.Rechts(i);
        for (std::size_t c = 0; c < w; ++c) nach[c] = x[c] - Alpha * (l[c] + r[c]);
    }
}

// The four lifting sweeps of the 9/7 filter, after the scaling.
void Heben97(std::span<double> x) noexcept {
    const auto n = static_cast<std::int64_t>(x.size());
    const auto at = [&](std::int64_t i) {
        return x[static_cast<std::size_t>(i >= 0 && i < n ? i : Jpeg2000Wavelet::Mirror(i, n))];
    };
    const auto schritt = [&](std::int64_t start, double faktor) {
        for (std::int64_t i = start; i < n; i += 2) x[static_cast<std::size_t>(i)] -= faktor * (at(i - 1) + at(i + 1));
    };
    schritt(0, Delta);
    schritt(1, Gamma);
    schritt(0, Beta);
    schritt(1, Alpha);
}

// One row: the steps of Jpeg2000Wavelet::Inverse1D on the de-interleaved halves, as for the 9/7
// row below; low sample i sits at 2i, high sample i at 2i + 1.
[[gnu::always_inline]] inline void Zeile(std::span<std::int32_t> s, std::vector<std::int32_t>& puffer) {
    const std::size_t n = s.size(), tief = (n + 1) / 2, hoch = n - tief;
    if (n < 2) return;
    if (puffer.size() < n) puffer.resize(n);
    std::int32_t* const l = puffer.data();
    std::int32_t* const h = l + tief;
    std::copy_n(s.data(), n, l);
    const auto gerade = [](std::int64_t x, std::int64_t a, std::int64_t b) {
        return static_cast<std::int32_t>(x - ((a + b + 2) >> 2));
    };
    const auto ungerade = [](std::int64_t x, std::int64_t a, std::int64_t b) {
        return static_cast<std::int32_t>(x + ((a + b) >> 1));
    };
    l[0] = gerade(l[0], h[0], h[0]);
    const std::size_t ende = std::min(tief, hoch);
    for (std::size_t i = 1; i < ende; ++i) l[i] = gerade(l[i], h[i - 1], h[i]);
    if (tief > hoch) l[tief - 1] = gerade(l[tief - 1], h[tief - 2], h[tief - 2]);
    const std::size_t ende2 = tief > hoch ? hoch : hoch - 1;
    for (std::size_t i = 0; i < ende2; ++i) h[i] = ungerade(h[i], l[i], l[i + 1]);
    if (tief == hoch) h[hoch - 1] = ungerade(h[hoch - 1], l[hoch - 1], l[hoch - 1]);
    for (std::size_t i = 0; i < hoch; ++i) {
        s[2 * i] = l[i];
        s[2 * i + 1] = h[i];
    }
    if (tief > hoch) s[n - 1] = l[tief - 1];
}
// The same steps as Jpeg2000Wavelet97::Inverse1D on the de-interleaved halves, so that every
// sweep is a plain loop over neighbouring samples; the mirrored ends are taken apart from it.
// Low sample i sits at 2i, high sample i at 2i + 1. With Senkrecht the row is also scaled for
// the columns' step that follows (times K for a low row, divided by K for a high one) as it is
// written back: the same operation on the same value as a sweep of its own afterwards.
enum class Senkrecht { Nein, Tief, Hoch };
template <Senkrecht S = Senkrecht::Nein>
[[gnu::always_inline]] inline void Zeile(std::span<double> s, std::vector<double>& puffer) {
    const std::size_t n = s.size(), tief = (n + 1) / 2, hoch = n - tief;
    if (n < 2) return;
    if (puffer.size() < n) puffer.resize(n);
    double* const l = puffer.data();
    double* const h = l + tief;
    for (std::size_t i = 0; i < tief; ++i) l[i] = s[i] * K;
    for (std::size_t i = 0; i < hoch; ++i) h[i] = s[tief + i] / K;
    // Even places: the left neighbour of 0 mirrors to high 0, the right one of an odd length's
    // last low sample to the high sample before it.
    const auto gerade = [&](double faktor) {
        l[0] -= faktor * (h[0] + h[0]);
        const std::size_t ende = std::min(tief, hoch);
        for (std::size_t i = 1; i < ende; ++i) l[i] -= faktor * (h[i - 1] + h[i]);
        if (tief > hoch) l[tief - 1] -= faktor * (h[tief - 2] + h[tief - 2]);
    };
    // Odd places: the right neighbour of an even length's last high sample mirrors to its left one.
    const auto ungerade = [&](double faktor) {
        const std::size_t ende = tief > hoch ? hoch : hoch - 1;
        for (std::size_t i = 0; i < ende; ++i) h[i] -= faktor * (l[i] + l[i + 1]);
        if (tief == hoch) h[hoch - 1] -= faktor * (l[hoch - 1] + l[hoch - 1]);
    };
    gerade(Delta);
    ungerade(Gamma);
    gerade(Beta);
    ungerade(Alpha);
    const auto senkrecht = [](double x) __attribute__((always_inline)) {
        if constexpr (S == Senkrecht::Tief) return x * K;
        else if constexpr (S == Senkrecht::Hoch) return x / K;
        else return x;
    };
    for (std::size_t i = 0; i < hoch; ++i) {
        s[2 * i] = senkrecht(l[i]);
        s[2 * i + 1] = senkrecht(h[i]);
    }
    if (tief > hoch) s[n - 1] = senkrecht(l[tief - 1]);
}

// One level over a w × h region: every row de-interleaved and transformed, then the columns.
template <class T>
[[gnu::always_inline]] inline void EbeneKern(T* px, std::size_t stride, std::int32_t w, std::int32_t h,
                                             std::vector<T>& z, std::vector<T>& puffer) {
    const auto uw = static_cast<std::size_t>(w), uh = static_cast<std::size_t>(h);
    for (std::size_t r = 0; r < uh; ++r) {
        Zeile(std::span<T>(px + r * stride, uw), puffer);
    }
    if (h < 2) return;
    // The columns in strips a few cache lines wide, so that a strip's lifting stays in cache (Spalten).
    constexpr std::size_t streifen = 64 / sizeof(T) * 4;
    if (z.size() < streifen * uh) z.resize(streifen * uh);
    for (std::size_t c0 = 0; c0 < uw; c0 += streifen)
        Spalten(Streifen<T>{px + c0, stride, std::min(streifen, uw - c0), uh, (uh + 1) / 2, z.data()});
}

// The same level compiled for AVX2, taken where the CPU has it: the same operations in the same
// order on wider vectors (no contraction into fused multiply-adds), so the same numbers.
#if defined(__x86_64__)
template <class T>
__attribute__((target("avx2"))) void EbeneAvx2(T* px, std::size_t stride, std::int32_t w, std::int32_t h,
                                                std::vector<T>& z, std::vector<T>& puffer) {
    EbeneKern(px, stride, w, h, z, puffer);
}

bool HatAvx2() noexcept {
    static const bool ja = __builtin_cpu_supports("avx2");
    return ja;
}
#endif

template <class T>
void Ebene(T* px, std::size_t stride, std::int32_t w, std::int32_t h, std::vector<T>& z, std::vector<T>& puffer) {
#if defined(__x86_64__)
    if (HatAvx2()) return EbeneAvx2(px, stride, w, h, z, puffer);
#endif
    EbeneKern(px, stride, w, h, z, puffer);
}

// The finest 9/7 level of np planes of w × h at once, row by row (Jpeg2000Dwt::Inverse97FinestRows).
// Per plane a ring of eight rows holds the columns' interleaved order: row j comes from the
// source, is transformed along the row and scaled as it comes in. The column steps then sweep
// down together, each a few rows behind the one before it (at row t Delta, at t - 1 Gamma, t - 2
// Beta, t - 3 Alpha), so that every row meets its neighbours at the stage the plain order gives
// them; rows t - 4 and t - 3 are then final and go to the target. Row j is asked for only once
// row j - 6 has gone out, and at most six rows of each plane are alive at a time. The lambdas
// are inlined by force: an outlined one would miss the AVX2 copy's target.
[[gnu::always_inline]] inline void FeinsteKern(std::size_t np, std::size_t w, std::size_t h, std::vector<double>& ring,
                                               std::vector<double>& puffer, const Jpeg2000Dwt::Zeilenquelle& quelle,
                                               const Jpeg2000Dwt::Zeilenziel& ziel) {
    if (ring.size() < np * 8 * w) ring.resize(np * 8 * w);
    std::vector<const double*> zeilen(np);
    const auto zeile = [&](std::size_t k, std::size_t j) __attribute__((always_inline)) {
        return ring.data() + (k * 8 + (j & 7)) * w;
    };
    const auto aus = [&](std::size_t i) __attribute__((always_inline)) {
        for (std::size_t k = 0; k < np; ++k) zeilen[k] = zeile(k, i);
        ziel(i, zeilen);
    };
    if (h < 2) {
        for (std::size_t k = 0; k < np; ++k) {
            quelle(k, 0, zeile(k, 0));
            Zeile(std::span<double>(zeile(k, 0), w), puffer);
        }
        aus(0);
        return;
    }
    std::size_t geladen = 0;
    const auto lade = [&](std::size_t bis) __attribute__((always_inline)) {
        for (; geladen < bis; ++geladen) {
            const std::size_t j = geladen;
            for (std::size_t k = 0; k < np; ++k) {
                double* const x = zeile(k, j);
                quelle(k, j, x);
                if (w < 2) {
                    // No row transform: the columns' scaling alone.
                    x[0] = j % 2 == 0 ? x[0] * K : x[0] / K;
                } else if (j % 2 == 0) {
                    Zeile<Senkrecht::Tief>(std::span<double>(x, w), puffer);
                } else {
                    Zeile<Senkrecht::Hoch>(std::span<double>(x, w), puffer);
                }
            }
        }
    };
    const auto heben = [&](std::size_t k, std::size_t i, double faktor, std::size_t c0, std::size_t c1)
                           __attribute__((always_inline)) {
        double* __restrict const x = zeile(k, i);
        const double* __restrict const l = zeile(k, i == 0 ? 1 : i - 1);
        const double* __restrict const r = zeile(k, i + 1 == h ? h - 2 : i + 1);
        for (std::size_t c = c0; c < c1; ++c) x[c] -= faktor * (l[c] + r[c]);
    };
    // The four steps of a row pair a few hundred columns at a time, so that the rows they share
    // stay in the first-level cache from one step to the next.
    constexpr std::size_t abschnitt = 512;
    for (std::size_t t = 0; t <= h + 3; t += 2) {
        lade(std::min(t + 2, h));
        for (std::size_t k = 0; k < np; ++k)
            for (std::size_t c0 = 0; c0 < w; c0 += abschnitt) {
                const std::size_t c1 = std::min(w, c0 + abschnitt);
                if (t < h) heben(k, t, Delta, c0, c1);
                if (t >= 2 && t - 1 < h) heben(k, t - 1, Gamma, c0, c1);
                if (t >= 2 && t - 2 < h) heben(k, t - 2, Beta, c0, c1);
                if (t >= 4 && t - 3 < h) heben(k, t - 3, Alpha, c0, c1);
            }
        if (t >= 4 && t - 4 < h) aus(t - 4);
        if (t >= 4 && t - 3 < h) aus(t - 3);
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void FeinsteAvx2(std::size_t np, std::size_t w, std::size_t h,
                                                  std::vector<double>& ring, std::vector<double>& puffer,
                                                  const Jpeg2000Dwt::Zeilenquelle& quelle,
                                                  const Jpeg2000Dwt::Zeilenziel& ziel) {
    FeinsteKern(np, w, h, ring, puffer, quelle, ziel);
}
#endif

void Feinste(std::size_t np, std::size_t w, std::size_t h, std::vector<double>& ring, std::vector<double>& puffer,
             const Jpeg2000Dwt::Zeilenquelle& quelle, const Jpeg2000Dwt::Zeilenziel& ziel) {
#if defined(__x86_64__)
    if (HatAvx2()) return FeinsteAvx2(np, w, h, ring, puffer, quelle, ziel);
#endif
    FeinsteKern(np, w, h, ring, puffer, quelle, ziel);
}

// The finest 5/3 level in place over np planes kept in the columns' interleaved order
// (Jpeg2000Dwt::InverseInterleaved): the columns' steps then need no de-interleaving and run down
// the rows themselves, each row transformed along itself as it comes in, the even step at row t
// and the odd one at t - 1, which gives every row its neighbours at the stage the plain order
// gives them; rows t - 2 and t - 1 are then final. One sweep over the planes, four rows of each
// alive at a time.
[[gnu::always_inline]] inline void FeinsteKern(std::span<const std::span<std::int32_t>> planes, std::size_t w,
                                               std::size_t h, std::vector<std::int32_t>& puffer,
                                               const Jpeg2000Dwt::Zeilenziel32& ziel) {
    const std::size_t np = planes.size();
    std::vector<std::int32_t*> zeilen(np);
    const auto zeile = [&](std::size_t k, std::size_t j) __attribute__((always_inline)) {
        return planes[k].data() + j * w;
    };
    const auto aus = [&](std::size_t i) __attribute__((always_inline)) {
        for (std::size_t k = 0; k < np; ++k) zeilen[k] = zeile(k, i);
        ziel(i, zeilen);
    };
    std::size_t geladen = 0;
    const auto lade = [&](std::size_t bis) __attribute__((always_inline)) {
        for (; geladen < bis; ++geladen)
            for (std::size_t k = 0; k < np; ++k) Zeile(std::span<std::int32_t>(zeile(k, geladen), w), puffer);
    };
    if (h < 2) {
        lade(h);
        if (h == 1) aus(0);
        return;
    }
    for (std::size_t t = 0; t <= h + 1; t += 2) {
        lade(std::min(t + 2, h));
        for (std::size_t k = 0; k < np; ++k) {
            if (t < h) {
                std::int32_t* __restrict const x = zeile(k, t);
                const std::int32_t* __restrict const l = zeile(k, t == 0 ? 1 : t - 1);
                const std::int32_t* __restrict const r = zeile(k, t + 1 == h ? h - 2 : t + 1);
                for (std::size_t c = 0; c < w; ++c)
                    x[c] = static_cast<std::int32_t>(x[c] - ((std::int64_t{l[c]} + r[c] + 2) >> 2));
            }
            if (t >= 2 && t - 1 < h) {
                std::int32_t* __restrict const x = zeile(k, t - 1);
                const std::int32_t* __restrict const l = zeile(k, t - 2);
                const std::int32_t* __restrict const r = zeile(k, t == h ? h - 2 : t);
                for (std::size_t c = 0; c < w; ++c)
                    x[c] = static_cast<std::int32_t>(x[c] + ((std::int64_t{l[c]} + r[c]) >> 1));
            }
        }
        if (t >= 2 && t - 2 < h) aus(t - 2);
        if (t >= 2 && t - 1 < h) aus(t - 1);
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void FeinsteAvx2(std::span<const std::span<std::int32_t>> planes, std::size_t w,
                                                  std::size_t h, std::vector<std::int32_t>& puffer,
                                                  const Jpeg2000Dwt::Zeilenziel32& ziel) {
    FeinsteKern(planes, w, h, puffer, ziel);
}
#endif

void Feinste(std::span<const std::span<std::int32_t>> planes, std::size_t w, std::size_t h,
             std::vector<std::int32_t>& puffer, const Jpeg2000Dwt::Zeilenziel32& ziel) {
#if defined(__x86_64__)
    if (HatAvx2()) return FeinsteAvx2(planes, w, h, puffer, ziel);
#endif
    FeinsteKern(planes, w, h, puffer, ziel);
}

// The extents of the levels, finest first, after checking the plane; empty when there is nothing to do.
template <class T>
std::vector<std::pair<std::int32_t, std::int32_t>> Groessen(std::span<T> px, std::int32_t w, std::int32_t h,
                                                            std::int32_t levels) {
    if (px.data() == nullptr && w > 0 && h > 0) throw plattform::ArgumentFehler("Die Ebene fehlt.", "px");
    if (w <= 0 || h <= 0 || levels <= 0) return {};
    if (px.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        throw plattform::ArgumentFehler("Die Ebene ist zu klein.", "px");
    std::vector<std::pair<std::int32_t, std::int32_t>> groessen{{w, h}};
    for (std::int32_t i = 1; i < levels; ++i)
        groessen.emplace_back((groessen.back().first + 1) / 2, (groessen.back().second + 1) / 2);
    return groessen;
}

template <class T>
void Mehrstufig(std::span<T> px, std::int32_t w, std::int32_t h, std::int32_t levels) {
    const auto groessen = Groessen(px, w, h, levels);
    // Scratch space shared by the levels: the largest one comes last.
    std::vector<T> z, puffer;
    for (auto stufe = groessen.rbegin(); stufe != groessen.rend(); ++stufe)
        Ebene(px.data(), static_cast<std::size_t>(w), stufe->first, stufe->second, z, puffer);
}

template <class T>
void Referenz(std::span<T> px, std::int32_t w, std::int32_t h, std::int32_t levels, void (*inverse1D)(std::span<T>)) {
    const auto groessen = Groessen(px, w, h, levels);
    const auto uw = static_cast<std::size_t>(w);
    std::vector<T> linie, puffer;
    for (auto stufe = groessen.rbegin(); stufe != groessen.rend(); ++stufe) {
        const auto wi = static_cast<std::size_t>(stufe->first), hi = static_cast<std::size_t>(stufe->second);
        for (std::size_t r = 0; r < hi; ++r) {
            linie.assign(px.begin() + static_cast<std::ptrdiff_t>(r * uw),
                         px.begin() + static_cast<std::ptrdiff_t>(r * uw + wi));
            Verschraenke(std::span<T>(linie), puffer);
            inverse1D(linie);
            std::copy(linie.begin(), linie.end(), px.begin() + static_cast<std::ptrdiff_t>(r * uw));
        }
        for (std::size_t c = 0; c < wi; ++c) {
            linie.resize(hi);
            for (std::size_t r = 0; r < hi; ++r) linie[r] = px[r * uw + c];
            Verschraenke(std::span<T>(linie), puffer);
            inverse1D(linie);
            for (std::size_t r = 0; r < hi; ++r) px[r * uw + c] = linie[r];
        }
    }
}

template <class T>
void Ebene2D(std::span<T> pixels, std::int32_t w, std::int32_t h, void (*inverse1D)(std::span<T>)) {
    if (pixels.data() == nullptr) throw plattform::ArgumentFehler("Das Feld fehlt.", "pixels");
    if (w <= 0 || h <= 0) return;
    const auto uw = static_cast<std::size_t>(w), uh = static_cast<std::size_t>(h);
    for (std::size_t r = 0; r < uh; ++r) inverse1D(pixels.subspan(r * uw, uw));
    std::vector<T> spalte(uh);
    for (std::size_t c = 0; c < uw; ++c) {
        for (std::size_t r = 0; r < uh; ++r) spalte[r] = pixels[r * uw + c];
        inverse1D(spalte);
        for (std::size_t r = 0; r < uh; ++r) pixels[r * uw + c] = spalte[r];
    }
}

}  // namespace

std::int64_t Jpeg2000Wavelet::Mirror(std::int64_t i, std::int64_t n) noexcept {
    if (n <= 1) return 0;
    const std::int64_t periode = 2 * n - 2;
    std::int64_t m = i % periode;
    if (m < 0) m += periode;
    return m < n ? m : periode - m;
}

void Jpeg2000Wavelet::Inverse1D(std::span<std::int32_t> x) noexcept {
    const auto n = static_cast<std::int64_t>(x.size());
    if (n < 2) return;
    const auto at = [&](std::int64_t i) -> std::int64_t {
        return x[static_cast<std::size_t>(i >= 0 && i < n ? i : Mirror(i, n))];
    };
    for (std::int64_t i = 0; i < n; i += 2)
        x[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(at(i) - ((at(i - 1) + at(i + 1) + 2) >> 2));
    for (std::int64_t i = 1; i < n; i += 2)
        x[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(at(i) + ((at(i - 1) + at(i + 1)) >> 1));
}

void Jpeg2000Wavelet97::Inverse1D(std::span<double> x) noexcept {
    const auto n = static_cast<std::int64_t>(x.size());
    if (n < 2) return;
    for (std::int64_t i = 0; i < n; i += 2) x[static_cast<std::size_t>(i)] *= K;
    for (std::int64_t i = 1; i < n; i += 2) x[static_cast<std::size_t>(i)] /= K;
    Heben97(x);
}

void Jpeg2000Wavelet::Inverse2D(std::span<std::int32_t> pixels, std::int32_t w, std::int32_t h) {
    Ebene2D<std::int32_t>(pixels, w, h, &Jpeg2000Wavelet::Inverse1D);
}

void Jpeg2000Wavelet97::Inverse2D(std::span<double> pixels, std::int32_t w, std::int32_t h) {
    Ebene2D<double>(pixels, w, h, &Jpeg2000Wavelet97::Inverse1D);
}

void Jpeg2000Dwt::Inverse(std::span<std::int32_t> px, std::int32_t w, std::int32_t h, std::int32_t levels) {
    Mehrstufig(px, w, h, levels);
}

void Jpeg2000Dwt::Inverse97(std::span<double> px, std::int32_t w, std::int32_t h, std::int32_t levels) {
    Mehrstufig(px, w, h, levels);
}

void Jpeg2000Dwt::Inverse97Rows(std::span<const std::span<double>> planes, std::int32_t w, std::int32_t h,
                                std::int32_t levels, const Zeilenziel& ziel) {
    std::vector<std::pair<std::int32_t, std::int32_t>> groessen;
    for (const std::span<double> ebene : planes) groessen = Groessen(ebene, w, h, levels);
    if (planes.empty() || w <= 0 || h <= 0) return;
    const auto uw = static_cast<std::size_t>(w), uh = static_cast<std::size_t>(h);
    if (groessen.empty()) {
        // No levels: the planes' rows as they are.
        std::vector<const double*> zeilen(planes.size());
        for (std::size_t r = 0; r < uh; ++r) {
            for (std::size_t k = 0; k < planes.size(); ++k) zeilen[k] = planes[k].data() + r * uw;
            ziel(r, zeilen);
        }
        return;
    }
    std::vector<double> z, puffer;
    for (const std::span<double> ebene : planes)
        for (auto stufe = groessen.rbegin(); stufe + 1 != groessen.rend(); ++stufe)
            Ebene(ebene.data(), uw, stufe->first, stufe->second, z, puffer);
    const std::size_t tief = (uh + 1) / 2;
    Feinste(
        planes.size(), uw, uh, z, puffer,
        [&](std::size_t k, std::size_t j, double* zeile) {
            std::copy_n(planes[k].data() + (j % 2 == 0 ? j / 2 : tief + j / 2) * uw, uw, zeile);
        },
        ziel);
}

void Jpeg2000Dwt::Inverse97FinestRows(std::size_t planes, std::int32_t w, std::int32_t h, const Zeilenquelle& quelle,
                                      const Zeilenziel& ziel) {
    if (planes == 0 || w <= 0 || h <= 0) return;
    std::vector<double> ring, puffer;
    Feinste(planes, static_cast<std::size_t>(w), static_cast<std::size_t>(h), ring, puffer, quelle, ziel);
}

void Jpeg2000Dwt::InverseInterleaved(std::span<const std::span<std::int32_t>> planes, std::int32_t w,
                                     std::int32_t h, std::int32_t levels, const Zeilenziel32& ziel) {
    std::vector<std::pair<std::int32_t, std::int32_t>> groessen;
    for (const std::span<std::int32_t> ebene : planes) groessen = Groessen(ebene, w, h, levels);
    if (planes.empty() || w <= 0 || h <= 0) return;
    const auto uw = static_cast<std::size_t>(w), uh = static_cast<std::size_t>(h);
    std::vector<std::int32_t> z, puffer;
    if (groessen.empty()) {
        std::vector<std::int32_t*> zeilen(planes.size());
        for (std::size_t r = 0; r < uh; ++r) {
            for (std::size_t k = 0; k < planes.size(); ++k) zeilen[k] = planes[k].data() + r * uw;
            ziel(r, zeilen);
        }
        return;
    }
    // The coarser levels on the low rows, every second row of the plane.
    for (const std::span<std::int32_t> ebene : planes)
        for (auto stufe = groessen.rbegin(); stufe + 1 != groessen.rend(); ++stufe)
            Ebene(ebene.data(), 2 * uw, stufe->first, stufe->second, z, puffer);
    Feinste(planes, uw, uh, puffer, ziel);
}

void Jpeg2000Dwt::InverseReference(std::span<std::int32_t> px, std::int32_t w, std::int32_t h, std::int32_t levels) {
    Referenz<std::int32_t>(px, w, h, levels, &Jpeg2000Wavelet::Inverse1D);
}

void Jpeg2000Dwt::Inverse97Reference(std::span<double> px, std::int32_t w, std::int32_t h, std::int32_t levels) {
    Referenz<double>(px, w, h, levels, &Jpeg2000Wavelet97::Inverse1D);
}

void Jpeg2000Dwt::InterleaveLine(std::span<std::int32_t> line) {
    std::vector<std::int32_t> puffer;
    Verschraenke(line, puffer);
}

void Jpeg2000Dwt::InterleaveLine(std::span<double> line) {
    std::vector<double> puffer;
    Verschraenke(line, puffer);
}

}  // namespace orvane::bilder::jpeg2000
