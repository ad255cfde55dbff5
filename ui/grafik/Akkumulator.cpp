#include "ui/grafik/Akkumulator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "ui/grafik/Argumente.h"
#include "ui/grafik/Zeilenmischer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvane::ui {

namespace {

constexpr float Unmerklich = 0.001953125f;

}  // namespace

void Akkumulator::Beginne(std::int32_t breite, std::int32_t hoehe) {
    if (breite < 0 || hoehe < 0) AusserhalbBereich("breite");
    breite_ = breite;
    hoehe_ = hoehe;
    stride_ = breite + 2;
    std::size_t n = static_cast<std::size_t>(hoehe) * static_cast<std::size_t>(stride_);
    // The last band left its cells as they were unless all its rows were read and cleared.
    if (beschrieben_ && geleert_ < hoehe_vorher_) rein_ = 0;
    if (zellen_.size() < n) {
        zellen_ = std::vector<float>(std::max(n, 2 * zellen_.size()));
        rein_ = zellen_.size();
    }
    if (rein_ < n) {
        std::fill(zellen_.begin() + static_cast<std::ptrdiff_t>(rein_), zellen_.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
        rein_ = n;
    }
    if (leerung_.Bloecke.size() < static_cast<std::size_t>(breite) / 4 + 1)
        leerung_.Bloecke.resize(static_cast<std::size_t>(breite) / 4 + 1);
    leerung_.Zeile = -1;
    if (links_.size() < static_cast<std::size_t>(hoehe)) {
        links_.resize(static_cast<std::size_t>(hoehe));
        rechts_.resize(static_cast<std::size_t>(hoehe));
    }
    std::fill_n(links_.begin(), hoehe, std::numeric_limits<std::int32_t>::max());
    std::fill_n(rechts_.begin(), hoehe, 0);
    beschrieben_ = false;
    geleert_ = 0;
    wiederholung_ = Wiederholung{};
    hoehe_vorher_ = hoehe;
}

namespace {

// The grid as Linie's kernel sees it.
struct Raster {
    float* zellen;
    std::int32_t stride, breite, hoehe;
    std::int32_t* links;
    std::int32_t* rechts;
};

// The cells an edge crosses, row by row (Linie's work). A vertical piece keeps its column, so
// after the first row its cell split is the same in every row and only the row's height is new.
__attribute__((always_inline)) inline void LinieKern(const Raster& g, float x0, float y0, float x1, float y1, bool kurz) {
    if (y0 == y1) return;
    float dir = 1.0f;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1.0f;
    }
    float w = static_cast<float>(g.breite);
    float dxdy = (x1 - x0) / (y1 - y0);
    float x = x0;
    std::int32_t ende = std::min(g.hoehe, static_cast<std::int32_t>(std::ceil(y1)));
    for (std::int32_t y = static_cast<std::int32_t>(y0); y < ende; ++y) {
        float fy = static_cast<float>(y);
        float dy = std::min(fy + 1.0f, y1) - std::max(fy, y0);
        float xnext = std::clamp(x + dxdy * dy, 0.0f, w);
        float d = dy * dir;
        float a = std::min(x, xnext), b = std::max(x, xnext);
        std::int32_t ia = static_cast<std::int32_t>(std::floor(a));
        std::int32_t ib = static_cast<std::int32_t>(std::ceil(b));
        float* zeile = g.zellen + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.stride);
        // Touched cells: ia … ib, and ia + 1 when the piece stays within one cell.
        auto j = static_cast<std::size_t>(y);
        g.links[j] = std::min(g.links[j], ia);
        g.rechts[j] = std::max(g.rechts[j], std::max(ib, ia + 1) + 1);
        if (ib <= ia + 1) {
            float m = (x + xnext) * 0.5f - static_cast<float>(ia);
            zeile[ia] += d - d * m;
            zeile[ia + 1] += d * m;
        } else {
            float s = 1.0f / (b - a);
            float fa = a - static_cast<float>(ia);
            float a0 = 0.5f * s * (1.0f - fa) * (1.0f - fa);
            float fb = b - static_cast<float>(ib) + 1.0f;
            float am = 0.5f * s * fb * fb;
            zeile[ia] += d * a0;
            if (ib == ia + 2) {
                zeile[ia + 1] += (1.0f - a0 - am) * d;
            } else {
                float a1 = s * (1.5f - fa);
                zeile[ia + 1] += (a1 - a0) * d;
                for (std::int32_t c = ia + 2; c <= ib - 2; ++c) zeile[c] += d * s;
                float a2 = a1 + static_cast<float>(ib - ia - 3) * s;
                zeile[ib - 1] += (1.0f - a2 - am) * d;
            }
            zeile[ib] += d * am;
        }
        x = xnext;
        if (kurz && dxdy == 0.0f && y + 1 < ende) {
            // x + 0 × dy is x again (a −0 became +0 in the first row), so every later row has
            // the same cells and split as this one.
            std::int32_t ja = static_cast<std::int32_t>(std::floor(x)), jb = static_cast<std::int32_t>(std::ceil(x));
            float m = (x + x) * 0.5f - static_cast<float>(ja);
            std::int32_t rand = std::max(jb, ja + 1) + 1;
            for (++y; y < ende; ++y) {
                float fy = static_cast<float>(y);
                float dy = std::min(fy + 1.0f, y1) - std::max(fy, y0);
                float d = dy * dir;
                float* zeile = g.zellen + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.stride);
                auto j = static_cast<std::size_t>(y);
                g.links[j] = std::min(g.links[j], ja);
                g.rechts[j] = std::max(g.rechts[j], rand);
                zeile[ja] += d - d * m;
                zeile[ja + 1] += d * m;
            }
            return;
        }
    }
}



}  // namespace

namespace {

// Kante's clipping to the grid's rows, then Waagerecht's split at its left and right border;
// `linie` gets each piece in float.
template <class Linie>
inline void WaagerechtKern(double w, double x0, double y0, double x1, double y1, Linie& linie) {
    for (double grenze : {0.0, w}) {
        if ((x0 < grenze && x1 > grenze) || (x0 > grenze && x1 < grenze)) {
            double ym = y0 + (grenze - x0) * (y1 - y0) / (x1 - x0);
            WaagerechtKern(w, x0, y0, grenze, ym, linie);
            WaagerechtKern(w, grenze, ym, x1, y1, linie);
            return;
        }
    }
    x0 = std::clamp(x0, 0.0, w);
    x1 = std::clamp(x1, 0.0, w);
    linie(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1));
}

template <class Linie>
inline void KanteKern(double w, double h, double x0, double y0, double x1, double y1, Linie& linie) {
    // Most edges lie within the grid: nothing below would clip, split or clamp them (NaN fails
    // these tests, and a horizontal edge is left to the kernel, which skips it too).
    // One branch for all eight tests.
    if ((x0 >= 0) & (x0 <= w) & (x1 >= 0) & (x1 <= w) & (y0 >= 0) & (y0 <= h) & (y1 >= 0) & (y1 <= h)) {
        linie(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1));
        return;
    }
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    if (y0 == y1) return;
    if (std::max(y0, y1) <= 0 || std::min(y0, y1) >= h) return;
    double k = (x1 - x0) / (y1 - y0);
    if (y0 < 0) {
        x0 += (0 - y0) * k;
        y0 = 0;
    } else if (y0 > h) {
        x0 += (h - y0) * k;
        y0 = h;
    }
    if (y1 < 0) {
        x1 += (0 - y1) * k;
        y1 = 0;
    } else if (y1 > h) {
        x1 += (h - y1) * k;
        y1 = h;
    }
    x0 = std::clamp(x0, -1e9, 1e9);
    x1 = std::clamp(x1, -1e9, 1e9);
    WaagerechtKern(w, x0, y0, x1, y1, linie);
}

// Kanten's loop: the same edges in the same order as one Kante call each.
template <class Linie>
__attribute__((always_inline)) inline void KantenKern(const Raster& g, const float* x, const float* y,
                                                      const std::int32_t* anfang, const std::int32_t* ende,
                                                      const std::int32_t* liste, std::int32_t n, double dx, double dy,
                                                      Linie linie) {
    for (std::int32_t i = 0; i < n; ++i) {
        auto e = static_cast<std::size_t>(liste[i]);
        auto a = static_cast<std::size_t>(anfang[e]), b = static_cast<std::size_t>(ende[e]);
        KanteKern(g.breite, g.hoehe, double(x[a]) - dx, double(y[a]) - dy, double(x[b]) - dx, double(y[b]) - dy, linie);
    }
}

struct LinieEinfach {
    const Raster& g;
    bool kurz;
    void operator()(float x0, float y0, float x1, float y1) const { LinieKern(g, x0, y0, x1, y1, kurz); }
};

#if ORVANE_RASTER_AVX2
// The same operations with the wider instruction set's rounding and encoding: the same results.
struct LinieBreit {
    const Raster& g;
    bool kurz;
    __attribute__((target("avx2"))) void operator()(float x0, float y0, float x1, float y1) const {
        LinieKern(g, x0, y0, x1, y1, kurz);
    }
};

__attribute__((target("avx2"))) void KantenAvx2(const Raster& g, bool kurz, const float* x, const float* y,
                                                const std::int32_t* anfang, const std::int32_t* ende,
                                                const std::int32_t* liste, std::int32_t n, double dx, double dy) {
    KantenKern(g, x, y, anfang, ende, liste, n, dx, dy, LinieBreit{g, kurz});
}
#endif

}  // namespace

void Akkumulator::Kante(double x0, double y0, double x1, double y1) {
    beschrieben_ = true;
    wiederholung_ = Wiederholung{};
    Raster g{zellen_.data(), stride_, breite_, hoehe_, links_.data(), rechts_.data()};
    bool kurz = !Einfach;
#if ORVANE_RASTER_AVX2
    if (Zeilenmischer::Bahnen >= 8) {
        LinieBreit linie{g, kurz};
        KanteKern(breite_, hoehe_, x0, y0, x1, y1, linie);
        return;
    }
#endif
    LinieEinfach linie{g, kurz};
    KanteKern(breite_, hoehe_, x0, y0, x1, y1, linie);
}

void Akkumulator::Kanten(const float* x, const float* y, const std::int32_t* anfang, const std::int32_t* ende,
                         const std::int32_t* liste, std::int32_t n, double dx, double dy) {
    if (n <= 0) return;
    beschrieben_ = true;
    wiederholung_ = Wiederholung{};
    Raster g{zellen_.data(), stride_, breite_, hoehe_, links_.data(), rechts_.data()};
#if ORVANE_RASTER_AVX2
    if (Zeilenmischer::Bahnen >= 8) {
        KantenAvx2(g, !Einfach, x, y, anfang, ende, liste, n, dx, dy);
        return;
    }
#endif
    KantenKern(g, x, y, anfang, ende, liste, n, dx, dy, LinieEinfach{g, !Einfach});
}

namespace {

inline float Gerade(float summe) { return std::min(std::fabs(summe), 1.0f); }

inline float Ungerade(float summe) {
    float v = std::fabs(summe);
    v = v - 2.0f * std::floor(v / 2.0f);
    return v > 1.0f ? 2.0f - v : v;
}

#if defined(__SSE2__)
// The fold of four sums with the same operations per lane. Halving is exact either way, and for
// halves in [0, 2³¹) truncation is the floor; a block with any other half (NaN, ∞, a huge
// winding) is folded lane by lane.
template <float (*Falte)(float)>
inline __m128 Falte4(float s0, float s1, float s2, float s3) {
    const __m128 betrag = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)), eins = _mm_set1_ps(1.0f);
    const __m128 v = _mm_and_ps(_mm_setr_ps(s0, s1, s2, s3), betrag);
    if constexpr (Falte == &Gerade) {
        return _mm_min_ps(eins, v);
    } else {
        const __m128 zwei = _mm_set1_ps(2.0f), halb = _mm_mul_ps(v, _mm_set1_ps(0.5f));
        if (_mm_movemask_ps(_mm_cmplt_ps(halb, _mm_set1_ps(2147483648.0f))) != 0xF)
            return _mm_setr_ps(Falte(s0), Falte(s1), Falte(s2), Falte(s3));
        const __m128 rest = _mm_sub_ps(v, _mm_mul_ps(zwei, _mm_cvtepi32_ps(_mm_cvttps_epi32(halb))));
        const __m128 gross = _mm_cmpgt_ps(rest, eins);
        return _mm_or_ps(_mm_and_ps(gross, _mm_sub_ps(zwei, rest)), _mm_andnot_ps(gross, rest));
    }
}
#endif

// The running sum along columns von … bis − 1 of a row (every cell left of von is 0, so the sum
// starts there at 0). Runs of four empty cells leave the sum unchanged (adding 0 changes at most
// the sign of a zero sum, which the fold removes), so their coverage is written without summing;
// every other cell is added in column order. With Leeren the cells read as non-empty are set to
// 0 through `leer` (the same row as `z`). Returns the sum; [laufA, laufE) becomes the longest
// such run when it is longer than the one given.
// With `bloecke` it also lists where it cleared four cells at once, and from where on one at a
// time (`restAb`). `einzeln` folds each sum by itself instead of four at a time (for comparison).
template <float (*Falte)(float), bool Leeren>
float Summiere(const float* z, float* werte, std::int32_t c, std::int32_t w, float* leer, std::int32_t& laufA,
               std::int32_t& laufE, std::int32_t* bloecke, std::int32_t& anzahl, std::int32_t& restAb, bool einzeln) {
    float summe = 0.0f;
#if defined(__SSE2__)
    const __m128 null = _mm_setzero_ps();
    while (c + 4 <= w) {
        if (_mm_movemask_ps(_mm_cmpneq_ps(_mm_loadu_ps(z + c), null)) == 0) {
            __m128 wert = _mm_set1_ps(Falte(summe));
            std::int32_t anfang = c;
            _mm_storeu_ps(werte + c, wert);
            c += 4;
            // Long empty stretches sixteen cells at a time (the bitwise or of empty cells is ±0),
            // the rest four at a time.
            while (c + 16 <= w &&
                   _mm_movemask_ps(_mm_cmpneq_ps(_mm_or_ps(_mm_or_ps(_mm_loadu_ps(z + c), _mm_loadu_ps(z + c + 4)),
                                                           _mm_or_ps(_mm_loadu_ps(z + c + 8), _mm_loadu_ps(z + c + 12))),
                                                 null)) == 0) {
                _mm_storeu_ps(werte + c, wert);
                _mm_storeu_ps(werte + c + 4, wert);
                _mm_storeu_ps(werte + c + 8, wert);
                _mm_storeu_ps(werte + c + 12, wert);
                c += 16;
            }
            while (c + 4 <= w && _mm_movemask_ps(_mm_cmpneq_ps(_mm_loadu_ps(z + c), null)) == 0) {
                _mm_storeu_ps(werte + c, wert);
                c += 4;
            }
            if (c - anfang > laufE - laufA) {
                laufA = anfang;
                laufE = c;
            }
            continue;
        }
        // One store per block, so that the row routines' block loads of these values are
        // forwarded from it instead of waiting for four separate stores to reach the cache.
        float s0 = summe += z[c];
        float s1 = summe += z[c + 1];
        float s2 = summe += z[c + 2];
        float s3 = summe += z[c + 3];
        _mm_storeu_ps(werte + c, einzeln ? _mm_setr_ps(Falte(s0), Falte(s1), Falte(s2), Falte(s3)) : Falte4<Falte>(s0, s1, s2, s3));
        if constexpr (Leeren) {
            _mm_storeu_ps(leer + c, null);
            if (bloecke) bloecke[anzahl++] = c;
        }
        c += 4;
    }
#endif
    restAb = c;
    for (; c < w; ++c) {
        summe += z[c];
        werte[c] = Falte(summe);
        if constexpr (Leeren) leer[c] = 0.0f;
    }
    return summe;
}

}  // namespace

template <bool Leeren>
void Akkumulator::Zeile(std::int32_t zeile, std::int32_t regel, float* werte, std::int32_t& von,
                        std::int32_t& bis, std::int32_t& laufA, std::int32_t& laufE, bool& kopf, Leerung* leerung) const {
    bool nurKopf = kopf;
    kopf = false;
    auto j = static_cast<std::size_t>(zeile);
    // Cells outside the touched columns are 0: coverage 0 on the left, the row's total on the right.
    std::int32_t links = std::min(links_[j], breite_), rechts = std::min(rechts_[j], breite_);
    const float* z = zellen_.data() + j * static_cast<std::size_t>(stride_);
    float* leer = Leeren ? const_cast<float*>(z) : nullptr;
    // The absorbing columns right of the grid are never read, only cleared.
    if constexpr (Leeren)
        for (std::int32_t c = breite_; c < rechts_[j]; ++c) leer[c] = 0.0f;
    laufA = laufE = 0;
    if (links >= rechts) {
        von = bis = breite_;
        return;
    }
    std::int32_t* bloecke = leerung ? leerung->Bloecke.data() : nullptr;
    std::int32_t anzahl = 0, restAb = 0;
    float summe = regel == 1
                      ? Summiere<Gerade, Leeren>(z, werte, links, rechts, leer, laufA, laufE, bloecke, anzahl, restAb, Einfach)
                      : Summiere<Ungerade, Leeren>(z, werte, links, rechts, leer, laufA, laufE, bloecke, anzahl, restAb, Einfach);
    if (leerung) {
        leerung->Zeile = zeile;
        leerung->Anzahl = anzahl;
        leerung->RestAb = restAb;
    }
    float rest = regel == 1 ? Gerade(summe) : Ungerade(summe);
    von = links;
    bis = rechts;
    // Half the threshold: a mask factor may exceed 1 by a few units in the last place.
    if (!(rest < Unmerklich * 0.5f) || !Leeren) {
        bis = breite_;
        if (breite_ - rechts > laufE - laufA) {
            laufA = rechts;
            laufE = breite_;
            if (nurKopf) {
                werte[rechts] = rest;
                kopf = true;
                return;
            }
        }
        std::fill(werte + rechts, werte + breite_, rest);
    }
}

void Akkumulator::Deckung(std::int32_t zeile, std::int32_t regel, float* werte, std::int32_t anzahl) const {
    if (zeile < 0 || zeile >= hoehe_ || anzahl < breite_) AusserhalbBereich("zeile");
    std::int32_t von = 0, bis = 0, laufA = 0, laufE = 0;
    bool kopf = false;
    Zeile<false>(zeile, regel, werte, von, bis, laufA, laufE, kopf, nullptr);
    std::fill(werte, werte + von, 0.0f);
    std::fill(werte + bis, werte + breite_, 0.0f);
}

void Akkumulator::DeckungUndLeere(std::int32_t zeile, std::int32_t regel, float* werte, std::int32_t anzahl,
                                  std::int32_t& von, std::int32_t& bis) {
    std::int32_t laufA = 0, laufE = 0;
    DeckungUndLeere(zeile, regel, werte, anzahl, von, bis, laufA, laufE);
}

void Akkumulator::DeckungUndLeere(std::int32_t zeile, std::int32_t regel, float* werte, std::int32_t anzahl,
                                  std::int32_t& von, std::int32_t& bis, std::int32_t& laufA, std::int32_t& laufE) {
    bool kopf = false;
    DeckungUndLeere(zeile, regel, werte, anzahl, von, bis, laufA, laufE, kopf);
}

void Akkumulator::DeckungUndLeere(std::int32_t zeile, std::int32_t regel, float* werte, std::int32_t anzahl,
                                  std::int32_t& von, std::int32_t& bis, std::int32_t& laufA, std::int32_t& laufE,
                                  bool& kopf) {
    std::int32_t gleiche = 0;
    Lies(zeile, regel, werte, anzahl, von, bis, laufA, laufE, kopf, false, gleiche);
}

void Akkumulator::DeckungUndLeere(std::int32_t zeile, std::int32_t regel, float* werte, std::int32_t anzahl,
                                  std::int32_t& von, std::int32_t& bis, std::int32_t& laufA, std::int32_t& laufE,
                                  bool& kopf, std::int32_t& gleiche) {
    Lies(zeile, regel, werte, anzahl, von, bis, laufA, laufE, kopf, true, gleiche);
}

bool Akkumulator::NaechsteGleich(std::int32_t zeile) const {
    auto j = static_cast<std::size_t>(zeile);
    const float* z = zellen_.data() + j * static_cast<std::size_t>(stride_);
    std::int32_t links = std::min(links_[j], breite_), rechts = std::min(rechts_[j], breite_);
    return zeile + 1 < hoehe_ && links < rechts && links_[j + 1] == links_[j] && rechts_[j + 1] == rechts_[j] &&
           std::memcmp(z + links, z + stride_ + links, static_cast<std::size_t>(rechts - links) * sizeof(float)) == 0;
}

void Akkumulator::Leere(std::int32_t zeile) {
    auto j = static_cast<std::size_t>(zeile);
    if (links_[j] < rechts_[j]) {
        float* z = zellen_.data() + j * static_cast<std::size_t>(stride_);
        std::fill(z + std::min(links_[j], breite_), z + rechts_[j], 0.0f);
    }
    links_[j] = std::numeric_limits<std::int32_t>::max();
    rechts_[j] = 0;
    if (zeile == geleert_) ++geleert_;
}

void Akkumulator::LeereWie(std::int32_t zeile) {
    auto j = static_cast<std::size_t>(zeile);
    float* z = zellen_.data() + j * static_cast<std::size_t>(stride_);
    // Counts and bounds in locals: the compiler cannot tell that the stores leave them be.
    const std::int32_t* bloecke = leerung_.Bloecke.data();
    const std::int32_t anzahl = leerung_.Anzahl, ende = rechts_[j];
#if defined(__SSE2__)
    for (std::int32_t i = 0; i < anzahl; ++i) _mm_storeu_ps(z + bloecke[i], _mm_setzero_ps());
#else
    for (std::int32_t i = 0; i < anzahl; ++i) std::fill_n(z + bloecke[i], 4, 0.0f);
#endif
    for (std::int32_t c = leerung_.RestAb; c < ende; ++c) z[c] = 0.0f;
    links_[j] = std::numeric_limits<std::int32_t>::max();
    rechts_[j] = 0;
    if (zeile == geleert_) ++geleert_;
}

void Akkumulator::Lies(std::int32_t zeile, std::int32_t regel, float* werte, std::int32_t anzahl, std::int32_t& von,
                       std::int32_t& bis, std::int32_t& laufA, std::int32_t& laufE, bool& kopf, bool mehrere,
                       std::int32_t& gleiche) {
    if (zeile < 0 || zeile >= hoehe_ || anzahl < breite_) AusserhalbBereich("zeile");
    // Does the next row repeat this one? Asked while this row's cells are still there. A caller
    // that takes repeated rows along is told how many follow (each compared with the row above
    // it, which still holds this row's cells).
    gleiche = 0;
    bool naechsteGleich = NaechsteGleich(zeile);
    if (naechsteGleich && mehrere) {
        gleiche = 1;
        while (zeile + gleiche + 1 < hoehe_ && NaechsteGleich(zeile + gleiche)) ++gleiche;
        naechsteGleich = false;
    }
    bool nurKopf = kopf;
    const Wiederholung& w = wiederholung_;
    if (w.Zeile == zeile && w.Regel == regel && w.Werte == werte && w.NurKopf == nurKopf) {
        Leere(zeile);
        von = w.Von;
        bis = w.Bis;
        laufA = w.LaufA;
        laufE = w.LaufE;
        kopf = w.Kopf;
    } else {
        leerung_.Zeile = -1;
        Zeile<true>(zeile, regel, werte, von, bis, laufA, laufE, kopf, gleiche > 0 ? &leerung_ : nullptr);
        links_[static_cast<std::size_t>(zeile)] = std::numeric_limits<std::int32_t>::max();
        rechts_[static_cast<std::size_t>(zeile)] = 0;
        if (zeile == geleert_) ++geleert_;
    }
    for (std::int32_t i = 1; i <= gleiche; ++i) {
        if (leerung_.Zeile == zeile)
            LeereWie(zeile + i);
        else
            Leere(zeile + i);
    }
    // Member by member: a whole new record would be built on the stack and copied over, and the
    // copy's wide loads would wait for the narrow stores that built it.
    Wiederholung& n = wiederholung_;
    n.Zeile = naechsteGleich ? zeile + 1 : -1;
    if (naechsteGleich) {
        n.Regel = regel;
        n.Werte = werte;
        n.NurKopf = nurKopf;
        n.Von = von;
        n.Bis = bis;
        n.LaufA = laufA;
        n.LaufE = laufE;
        n.Kopf = kopf;
    }
}

}  // namespace orvane::ui
