// Scan conversion of the rasteriser: edge table, 32-row bands, coverage blending and mask writing.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "ui/grafik/Rasterisierer.h"
#include "ui/grafik/Zeilenmischer.h"

#if ORVANE_RASTER_AVX2
#include <immintrin.h>
#endif

namespace orvane::ui {

namespace {

constexpr float Teil = 0.003921569f;
constexpr float Unmerklich = 0.001953125f;
constexpr std::int32_t KurzesStueck = 128;
// Rows fetched ahead of the one being blended.
constexpr std::int32_t Vorlauf = 3;

// liste = the edges e < n (in order) with oben[e] < ende and unten[e] > tf; returns their count.
// Both tests without a branch: which edges a band keeps follows no pattern the processor could
// predict.
std::int32_t WaehleEinfach(const float* oben, const float* unten, std::int32_t e, std::int32_t n, float tf, float ende,
                           std::int32_t* liste, std::int32_t aktiv) {
    for (; e < n; ++e) {
        liste[aktiv] = e;
        aktiv += static_cast<std::int32_t>(oben[e] < ende) & static_cast<std::int32_t>(unten[e] > tf);
    }
    return aktiv;
}

#if ORVANE_RASTER_AVX2
// Per mask of eight lanes the lanes set, in order (the rest 0).
constexpr auto Auswahl = [] {
    std::array<std::array<std::int32_t, 8>, 256> t{};
    for (std::size_t m = 0; m < 256; ++m) {
        std::size_t k = 0;
        for (std::int32_t b = 0; b < 8; ++b)
            if ((m >> b) & 1) t[m][k++] = b;
    }
    return t;
}();

// WaehleEinfach eight edges at a time: the chosen lanes' numbers moved to the front of the block
// and stored at once (the room after the list is there: it never runs ahead of e).
__attribute__((target("avx2"))) std::int32_t Waehle8(const float* oben, const float* unten, std::int32_t n, float tf,
                                                     float ende, std::int32_t* liste) {
    const __m256 E = _mm256_set1_ps(ende), T = _mm256_set1_ps(tf);
    __m256i nummern = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i acht = _mm256_set1_epi32(8);
    std::int32_t e = 0, aktiv = 0;
    for (; e + 8 <= n; e += 8) {
        __m256 drin = _mm256_and_ps(_mm256_cmp_ps(_mm256_loadu_ps(oben + e), E, _CMP_LT_OQ),
                                    _mm256_cmp_ps(_mm256_loadu_ps(unten + e), T, _CMP_GT_OQ));
        auto m = static_cast<unsigned>(_mm256_movemask_ps(drin));
        __m256i wahl = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Auswahl[m].data()));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(liste + aktiv), _mm256_permutevar8x32_epi32(nummern, wahl));
        aktiv += __builtin_popcount(m);
        nummern = _mm256_add_epi32(nummern, acht);
    }
    return WaehleEinfach(oben, unten, e, n, tf, ende, liste, aktiv);
}
#endif

std::int32_t Waehle(const float* oben, const float* unten, std::int32_t n, float tf, float ende, std::int32_t* liste) {
#if ORVANE_RASTER_AVX2
    if (Zeilenmischer::Bahnen >= 8) return Waehle8(oben, unten, n, tf, ende, liste);
#endif
    return WaehleEinfach(oben, unten, 0, n, tf, ende, liste, 0);
}

}  // namespace

std::uint32_t* Rasterisierer::Zeile(std::int32_t y) const {
    PixelFlaeche& f = *ziel_.Flaeche;
    return f.Pixel.data() + static_cast<std::ptrdiff_t>(y - ziel_.UrsprungY) * f.Breite() - ziel_.UrsprungX;
}

std::uint8_t Rasterisierer::MaskenWert(std::int32_t x, std::int32_t y) const {
    return (*maske_)[static_cast<std::size_t>(y - bereich_.Y) * static_cast<std::size_t>(bereich_.Breite) +
                     static_cast<std::size_t>(x - bereich_.X)];
}

void Rasterisierer::Merke(std::int32_t x, std::int32_t y, std::int32_t breite, std::int32_t hoehe) {
    if (zielEbene_ < 0 || breite <= 0 || hoehe <= 0) return;
    PixelRechteck& b = stapel_[static_cast<std::size_t>(zielEbene_)].Beschrieben;
    if (b.IstLeer()) {
        b = PixelRechteck{x, y, breite, hoehe};
        return;
    }
    std::int32_t l = std::min(b.X, x), o = std::min(b.Y, y);
    std::int32_t r = std::max(b.Rechts(), x + breite), u = std::max(b.Unten(), y + hoehe);
    b = PixelRechteck{l, o, r - l, u - o};
}

bool Rasterisierer::Grenzen(const Konturen& k, PixelRechteck& r) {
    r = PixelRechteck{};
    if (k.Anzahl == 0) return false;
    float minX = k.X[0], maxX = minX, minY = k.Y[0], maxY = minY;
    for (std::int32_t i = 1; i < k.Anzahl; ++i) {
        auto j = static_cast<std::size_t>(i);
        minX = std::min(minX, k.X[j]);
        maxX = std::max(maxX, k.X[j]);
        minY = std::min(minY, k.Y[j]);
        maxY = std::max(maxY, k.Y[j]);
    }
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return false;
    // Points are clamped to ±10,000,000, so the integers fit.
    r.X = static_cast<std::int32_t>(std::floor(minX));
    r.Y = static_cast<std::int32_t>(std::floor(minY));
    r.Breite = static_cast<std::int32_t>(std::ceil(maxX)) - r.X;
    r.Hoehe = static_cast<std::int32_t>(std::ceil(maxY)) - r.Y;
    return r.Breite >= 1 && r.Hoehe >= 1;
}

void Rasterisierer::Kantenpuffer(std::size_t n) {
    for (auto* v : {&kanteAnfang_, &kanteEnde_, &ordnung_, &aktiv_, &zusammen_}) {
        v->resize(n);
        v->shrink_to_fit();
    }
    for (auto* v : {&kanteOben_, &kanteUnten_}) {
        v->resize(n);
        v->shrink_to_fit();
    }
    sortierung_.resize(n);
    sortierung_.shrink_to_fit();
}

std::int32_t Rasterisierer::LegeKantenAn(const Konturen& k, PixelRechteck r, bool ordnen) {
    std::size_t gesamt = 0;
    for (const Kontur& c : k.Konturliste) gesamt += static_cast<std::size_t>(c.Anzahl);
    std::size_t kap = kanteAnfang_.size();
    if (kap > 65536 && gesamt < 16385)
        Kantenpuffer(4096);
    else if (kap < gesamt)
        Kantenpuffer(std::max(gesamt, 2 * kap));
    std::int32_t n = 0;
    // Raw rows: the compiler cannot tell that the stores below leave the vectors' own pointers be.
    const float* x = k.X.data();
    const float* y = k.Y.data();
    std::int32_t *anfang = kanteAnfang_.data(), *ende = kanteEnde_.data();
    float *oben = kanteOben_.data(), *unten = kanteUnten_.data();
    const auto rechtsDavon = static_cast<double>(std::int64_t{r.X} + r.Breite);
    const auto obenGrenze = static_cast<float>(r.Y), untenGrenze = static_cast<float>(r.Unten());
    for (const Kontur& c : k.Konturliste)
        for (std::int32_t j = 0; j < c.Anzahl; ++j) {
            std::int32_t a = c.Start + j, b = j + 1 == c.Anzahl ? c.Start : a + 1;
            float xa = x[a], xb = x[b], ya = y[a], yb = y[b];
            // Edges that can deposit nothing the fill reads are left out: those with a NaN,
            // horizontal ones, those above or below the rectangle, and those right of it (they
            // land in the absorbing columns). The rest keep their order. Every edge is written
            // and only a kept one counted: a stroke's edges alternate between kept and left out
            // (the sides of its quads), which no branch predicts.
            float hoch = std::min(ya, yb), tief = std::max(ya, yb);
            bool behalten = (xa == xa) & (xb == xb) & (ya == ya) & (yb == yb) & (ya != yb) & (tief > obenGrenze) &
                            (hoch < untenGrenze) & (std::min(double(xa), double(xb)) < rechtsDavon);
            anfang[n] = a;
            ende[n] = b;
            oben[n] = hoch;
            unten[n] = tief;
            n += static_cast<std::int32_t>(behalten);
        }
    if (!ordnen) return n;
    // By top, then edge number: both packed into one integer whose order is that order (the key
    // bits made monotone, −0 taken as +0; keys are finite since points are clamped).
    for (std::int32_t i = 0; i < n; ++i) {
        float schluessel = kanteOben_[static_cast<std::size_t>(i)] + 0.0f;
        std::uint32_t bits;
        std::memcpy(&bits, &schluessel, sizeof bits);
        bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
        sortierung_[static_cast<std::size_t>(i)] = (std::uint64_t{bits} << 32) | static_cast<std::uint32_t>(i);
    }
    std::sort(sortierung_.begin(), sortierung_.begin() + n);
    for (std::int32_t i = 0; i < n; ++i)
        ordnung_[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(sortierung_[static_cast<std::size_t>(i)] & 0xFFFFFFFFu);
    return n;
}

void Rasterisierer::Fuelle(Konturen& k, std::int32_t regel, const Brush* pinsel, const ui::Matrix* pinselMatrix,
                           std::uint8_t* maskenziel) {
    PixelRechteck g;
    if (!Grenzen(k, g)) return;
    PixelRechteck r = g.Schnitt(clip_);
    if (r.IstLeer()) return;
    Abtaster a;
    if (pinsel) {
        if (!Abtaster::Erzeuge(pinsel, pinselMatrix ? *pinselMatrix : matrix_, a)) return;
        Fuelle_2(k, regel, r, g, &a, maskenziel);
    } else {
        Fuelle_2(k, regel, r, g, nullptr, maskenziel);
    }
}

void Rasterisierer::Fuelle_2(Konturen& k, std::int32_t regel, PixelRechteck r, const PixelRechteck& grenzen,
                             const Abtaster* abtaster, std::uint8_t* maskenziel) {
    if (deckung_.size() < static_cast<std::size_t>(r.Breite)) deckung_.resize(static_cast<std::size_t>(r.Breite));
    // The bands lie where the whole call puts them (in the fill's part of the whole clip), and
    // every row of a band is read, written or not: a call for some rows then accumulates each
    // row it writes from the same edges, clipped at the same band borders, as the whole call.
    // Only the rows of `r` are written.
    PixelRechteck voll = grenzen.Schnitt(gitter_);
    if (voll.Schnitt(r) != r) voll = r;  // cannot happen: clip_ lies in gitter_
    const PixelRechteck gitter{r.X, voll.Y, r.Breite, voll.Hoehe};
    // Up to this many bands, each band finds its edges by looking at all of them, in edge order
    // (cheaper than sorting them by their top when there are few bands).
    bool durchsuchen = gitter.Hoehe <= 16 * Bandhoehe;
    std::int32_t kanten = LegeKantenAn(k, gitter, !durchsuchen);
    Zeilenfarben zeilenfarben(*this, maskenziel ? nullptr : abtaster);
    bildzeilen_.Beginne(r.X, r.Breite);
    std::int32_t genommen = 0, aktiv = 0;
    // The bands above r are left out: the first one taken finds all its edges anew, in the same
    // order (by edge number) as after the bands before it.
    for (std::int32_t t = gitter.Y + (r.Y - gitter.Y) / Bandhoehe * Bandhoehe; t < r.Unten(); t += Bandhoehe) {
        std::int32_t zeilen = std::min(Bandhoehe, gitter.Unten() - t);
        akku_.Beginne(r.Breite, zeilen);
        auto tf = static_cast<float>(t), ende = static_cast<float>(t + zeilen);
        // The edges kept from the last band are in edge order already: only the new ones are
        // sorted, then merged in. A band that looks at all edges keeps none and finds all it
        // needs.
        std::int32_t behalten = 0;
        if (durchsuchen) {
            aktiv = Referenzpfad ? WaehleEinfach(kanteOben_.data(), kanteUnten_.data(), 0, kanten, tf, ende, aktiv_.data(), 0)
                                 : Waehle(kanteOben_.data(), kanteUnten_.data(), kanten, tf, ende, aktiv_.data());
            behalten = aktiv;
        } else {
            const float* unten = kanteUnten_.data();
            std::int32_t* liste = aktiv_.data();
            for (std::int32_t i = 0; i < aktiv; ++i) {
                std::int32_t e = liste[i];
                liste[behalten] = e;
                behalten += static_cast<std::int32_t>(unten[e] > tf);
            }
        }
        aktiv = behalten;
        while (!durchsuchen && genommen < kanten && kanteOben_[static_cast<std::size_t>(ordnung_[static_cast<std::size_t>(genommen)])] < ende) {
            std::int32_t e = ordnung_[static_cast<std::size_t>(genommen++)];
            if (kanteUnten_[static_cast<std::size_t>(e)] > tf) aktiv_[static_cast<std::size_t>(aktiv++)] = e;
        }
        if (aktiv > behalten) {
            std::sort(aktiv_.begin() + behalten, aktiv_.begin() + aktiv);
            if (behalten > 0 && aktiv_[static_cast<std::size_t>(behalten - 1)] > aktiv_[static_cast<std::size_t>(behalten)]) {
                std::merge(aktiv_.begin(), aktiv_.begin() + behalten, aktiv_.begin() + behalten, aktiv_.begin() + aktiv,
                           zusammen_.begin());
                std::swap(aktiv_, zusammen_);
            }
        }
        akku_.Kanten(k.X.data(), k.Y.data(), kanteAnfang_.data(), kanteEnde_.data(), aktiv_.data(), aktiv, r.X, t);
        // The target rows a few rows ahead are fetched while this one is blended: rows lie a
        // whole surface width apart, where the processor's own prefetching does not reach, and
        // a thin stroke touches only a few pixels of each. Rows of the next band have no edges
        // in the grid yet: they are fetched where this band's last row is touched, which an edge
        // going on down touches next. Inlined by force: g++ takes a lambda that only prefetches
        // for one without effects and drops its calls.
        auto hole = [&](std::int32_t j) __attribute__((always_inline)) {
            if (maskenziel || !abtaster || t + j >= r.Unten() || t + j < r.Y) return;
            std::int32_t links = 0, rechts = 0;
            akku_.Beruehrt(std::min(j, zeilen - 1), links, rechts);
            if (links >= rechts) return;
            // Both ends of the touched part: a wider span is read in order from its start on.
            const std::uint32_t* z = Zeile(t + j) + r.X;
            __builtin_prefetch(z + links, 1);
            __builtin_prefetch(z + rechts - 1, 1);
        };
        for (std::int32_t j = 0; j < Vorlauf; ++j) hole(j);
        for (std::int32_t j = 0; j < zeilen; ++j) {
            hole(j + Vorlauf);
            if (maskenziel) {
                // Outside [von, bis) the coverage is 0 or too small to give a mask byte above 0.
                std::int32_t von = 0, bis = 0;
                akku_.DeckungUndLeere(j, regel, deckung_.data(), static_cast<std::int32_t>(deckung_.size()), von, bis);
                std::fill(deckung_.data(), deckung_.data() + von, 0.0f);
                std::fill(deckung_.data() + bis, deckung_.data() + r.Breite, 0.0f);
                if (t + j >= r.Y && t + j < r.Unten()) SchreibeMaske(t + j, r.X, deckung_.data(), r.Breite, maskenziel);
            } else if (abtaster) {
                // Pixels outside [von, bis) are below the blending threshold and stay as they are.
                std::int32_t von = 0, bis = 0, laufA = 0, laufE = 0, gleiche = 0;
                bool kopf = !Referenzpfad;
                if (Referenzpfad)
                    akku_.DeckungUndLeere(j, regel, deckung_.data(), static_cast<std::int32_t>(deckung_.size()), von, bis,
                                          laufA, laufE, kopf);
                else
                    akku_.DeckungUndLeere(j, regel, deckung_.data(), static_cast<std::int32_t>(deckung_.size()), von, bis,
                                          laufA, laufE, kopf, gleiche);
                // Rows that repeat this one's coverage (the straight middle of most shapes) are
                // blended with it in one go, as far as they lie in r.
                const std::int32_t erste = std::max(t + j, r.Y), ende = std::min(t + j + 1 + gleiche, r.Unten());
                if (ende - erste > 1)
                    MischeZeilen(erste, r.X + von, deckung_.data() + von, bis - von, *abtaster, laufA - von, laufE - von,
                                 kopf, ende - erste);
                else if (ende - erste == 1)
                    Mische(erste, r.X + von, deckung_.data() + von, bis - von, *abtaster, laufA - von, laufE - von, kopf);
                for (std::int32_t i = 1; i <= gleiche; ++i) hole(j + i + Vorlauf);
                j += gleiche;
            }
        }
    }
}

template <bool Mehrere>
__attribute__((always_inline)) inline void Rasterisierer::MischeVoll(std::uint32_t* z, float* f, std::int32_t anzahl,
                                                                     const Abtaster& a, std::int32_t laufA,
                                                                     std::int32_t laufE, bool kopf, bool maske,
                                                                     std::int32_t zeilen, std::ptrdiff_t abstand) {
    // One row: no row loops at all, the path glyph masks take for every row of every glyph.
    if constexpr (!Mehrere) zeilen = 1;
    float r = a.farbe[0], g = a.farbe[1], b = a.farbe[2], al = a.farbe[3];
    // Solid paint: full coverage of opaque paint is one precomputed value, stored without
    // blending; translucent paint at full coverage blends without the coverage factor. Each
    // pixel is stored, blended or left by its own coverage, so a run known to be full or empty
    // is taken whole without scanning it.
    // Piece by piece through all rows: every pixel is still blended once, by its own coverage.
    // The opaque value is made where it is stored: most rows of small shapes store none.
    auto deckend = [&](std::int32_t i, std::int32_t n) {
        std::uint32_t voll = 0;
        if (al == 1.0f) ui::MischePixel(voll, r, g, b, al);
        for (std::int32_t y = 0; y < zeilen; ++y) {
            std::uint32_t* q = z + y * abstand + i;
            if (al == 1.0f)
                Zeilenmischer::Fuelle(q, voll, n);
            else
                Zeilenmischer::Gleich(q, r, g, b, al, n);
        }
    };
    auto teilweise = [&](std::int32_t i, std::int32_t n) {
        if constexpr (Mehrere)
            Zeilenmischer::Voll(z + i, abstand, zeilen, f + i, r, g, b, al, n);
        else
            Zeilenmischer::Voll(z + i, f + i, r, g, b, al, n);
    };
    // Short pieces in one pass (blending full coverage gives what `deckend` stores): cheaper than
    // finding their runs. Longer ones run by run.
    auto stueck = [&](std::int32_t i, std::int32_t ende) {
        if (ende - i <= KurzesStueck) {
            teilweise(i, ende - i);
            return;
        }
        while (i < ende) {
            i = Zeilenmischer::EndeLeer(f, i, ende);
            std::int32_t j = Zeilenmischer::EndeVoll(f, i, ende);
            deckend(i, j - i);
            i = j;
            j = Zeilenmischer::EndeTeilweise(f, i, ende);
            teilweise(i, j - i);
            i = j;
        }
    };
    laufA = std::clamp(laufA, 0, anzahl);
    laufE = std::clamp(laufE, laufA, anzahl);
    if (maske || laufE - laufA < 16 || !(f[laufA] == 1.0f || f[laufA] < Zeilenmischer::Unmerklich)) {
        if (kopf) std::fill(f + laufA + 1, f + laufE, f[laufA]);
        stueck(0, anzahl);
        return;
    }
    stueck(0, laufA);
    if (f[laufA] == 1.0f) deckend(laufA, laufE - laufA);
    stueck(laufE, anzahl);
}

// Inlined into Mische by force: glyph masks blend thousands of rows of a few pixels each.
__attribute__((always_inline)) inline void Rasterisierer::MischeZeile(std::int32_t y, std::int32_t x0, float* deckung, std::int32_t anzahl,
                                const Abtaster& a, std::int32_t laufA, std::int32_t laufE, bool kopf) {
    std::uint32_t* zeile = Zeile(y);
    const std::uint8_t* maske = maske_ ? maske_->data() + static_cast<std::size_t>(y - bereich_.Y) *
                                                              static_cast<std::size_t>(bereich_.Breite) -
                                             bereich_.X
                                       : nullptr;
    if (Referenzpfad) {
        for (std::int32_t i = 0; i < anzahl; ++i) {
            std::int32_t x = x0 + i;
            float f = deckung[i];
            if (maske) f = f * (static_cast<float>(maske[x]) * Teil);
            if (f < Unmerklich) continue;
            float r, g, b, al;
            a.Farbe(x + 0.5, y + 0.5, r, g, b, al);
            ui::MischePixel(zeile[x], r * f, g * f, b * f, al * f);
        }
        return;
    }
    std::uint32_t* z = zeile + x0;
    float* f = deckung;
    if (maske) {
        if (gewicht_.size() < static_cast<std::size_t>(anzahl)) gewicht_.resize(static_cast<std::size_t>(anzahl));
        std::copy_n(deckung, anzahl, gewicht_.data());
        Zeilenmischer::Maskiere(gewicht_.data(), maske + x0, anzahl);
        f = gewicht_.data();
    }
    if (a.art != Abtaster::Voll) {
        // Colours only between the first and the last pixel that is blended.
        std::int32_t von = Zeilenmischer::EndeLeer(f, 0, anzahl), bis = anzahl;
        while (bis > von && f[bis - 1] < Zeilenmischer::Unmerklich) --bis;
        if (von >= bis) return;
        std::size_t n = static_cast<std::size_t>(bis - von);
        if (farben_.size() < 4 * n) farben_.resize(4 * n);
        float* fr = farben_.data();
        if (!zeilenGleich_ && a.FarbenGemischt(x0 + von, y, bis - von, z + von, f + von, fr, fr + n, fr + 2 * n, fr + 3 * n,
                                               bildzeilen_)) {
            // The colour rows were only partly written.
            farbenN_ = -1;
            return;
        }
        if (!zeilenGleich_ || farbenX_ != x0 + von || farbenN_ != bis - von) {
            a.Farben(x0 + von, y, bis - von, fr, fr + n, fr + 2 * n, fr + 3 * n, &bildzeilen_);
            farbenX_ = x0 + von;
            farbenN_ = bis - von;
        }
        Zeilenmischer::Farbig(z + von, f + von, fr, fr + n, fr + 2 * n, fr + 3 * n, bis - von);
        return;
    }
    MischeVoll<false>(z, f, anzahl, a, laufA, laufE, kopf, maske != nullptr);
}

__attribute__((always_inline)) inline void Rasterisierer::Kopf(float*& deckung, std::int32_t anzahl, const Abtaster& a,
                                                               std::int32_t laufA, std::int32_t laufE, bool& kopf) {
    // Only the run path for solid paint takes a run whole; every other one reads it.
    if (kopf && (Referenzpfad || maske_ || a.art != Abtaster::Voll)) {
        // A row whose written head and run are all full coverage reads a kept row of ones instead.
        auto voll = [&] {
            if (Referenzpfad || maske_ || laufE != anzahl || laufA >= laufE) return false;
            for (std::int32_t i = 0; i <= laufA; ++i)
                if (deckung[i] != 1.0f) return false;
            return true;
        };
        if (voll()) {
            if (einsen_.size() < static_cast<std::size_t>(anzahl)) einsen_.assign(static_cast<std::size_t>(anzahl), 1.0f);
            deckung = einsen_.data();
        } else {
            std::fill(deckung + laufA + 1, deckung + laufE, deckung[laufA]);
        }
        kopf = false;
    }
}

void Rasterisierer::Mische(std::int32_t y, std::int32_t x0, float* deckung, std::int32_t anzahl,
                           const Abtaster& a, std::int32_t laufA, std::int32_t laufE, bool kopf) {
    Kopf(deckung, anzahl, a, laufA, laufE, kopf);
    if (wartend_ > 0) Materialisiere();
    Merke(x0, y, anzahl, 1);
    MischeZeile(y, x0, deckung, anzahl, a, laufA, laufE, kopf);
}

void Rasterisierer::MischeZeilen(std::int32_t y, std::int32_t x0, float* deckung, std::int32_t anzahl,
                                 const Abtaster& a, std::int32_t laufA, std::int32_t laufE, bool kopf,
                                 std::int32_t zeilen) {
    Kopf(deckung, anzahl, a, laufA, laufE, kopf);
    if (wartend_ > 0) Materialisiere();
    Merke(x0, y, anzahl, zeilen);
    if (Referenzpfad || maske_ || a.art != Abtaster::Voll) {
        // Each row by itself: the mask and the sampled colours differ from row to row.
        for (std::int32_t i = 0; i < zeilen; ++i) MischeZeile(y + i, x0, deckung, anzahl, a, laufA, laufE, kopf);
        return;
    }
    // Solid paint on rows of the same coverage: the same runs in every row.
    MischeVoll<true>(Zeile(y) + x0, deckung, anzahl, a, laufA, laufE, kopf, false, zeilen,
                     static_cast<std::ptrdiff_t>(ziel_.Flaeche->Breite()));
}

void Rasterisierer::SchreibeMaske(std::int32_t y, std::int32_t x0, const float* deckung, std::int32_t anzahl,
                                  std::uint8_t* maske) const {
    std::size_t zeile = static_cast<std::size_t>(y - bereich_.Y) * static_cast<std::size_t>(bereich_.Breite);
    for (std::int32_t i = 0; i < anzahl; ++i) {
        std::int32_t x = x0 + i;
        float v = deckung[i];
        if (maske_) v = v * (static_cast<float>(MaskenWert(x, y)) * Teil);
        maske[zeile + static_cast<std::size_t>(x - bereich_.X)] = static_cast<std::uint8_t>(std::trunc(v * 255.0f + 0.5f));
    }
}

}  // namespace orvane::ui
