#include "ui/grafik/Abtaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/grafik/Bildstufen.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ui/grafik/Zeilenmischer.h"
#if ORVANE_RASTER_AVX2
#include <immintrin.h>
#endif

#include "ui/grafik/Gitterindex.h"
#include "ui/grafik/Mischbahnen.h"
#include "ui/grafik/Verlaufstabelle.h"

namespace orvane::ui {

namespace {

constexpr float Teil = 0.003921569f;

void LetzteFarbe(const GradientBrush& p, Abtaster& z) {
    z.art = Abtaster::Voll;
    Abtaster::Vormultipliziere(p.GradientStops().empty() ? Color{} : p.GradientStops().back().Color, z.farbe);
}

void Tabelle(const GradientBrush& p, Abtaster& z) {
    const auto& t = Verlaufstabelle::Fuer(p);
    z.pinsel = &p;
    z.tabelle = t.HatEintraege() ? &t : nullptr;
    z.erweitertAnfang = p.ErweitertAnfang();
    z.erweitertEnde = p.ErweitertEnde();
}

}  // namespace

void Abtaster::Vormultipliziere(Color c, float* f) {
    float a = static_cast<float>(c.A) / 255.0f;
    f[0] = static_cast<float>(c.R) / 255.0f * a;
    f[1] = static_cast<float>(c.G) / 255.0f * a;
    f[2] = static_cast<float>(c.B) / 255.0f * a;
    f[3] = a;
}

bool Abtaster::Erzeuge(const Brush* pinsel, const Matrix& m, Abtaster& z) {
    z = Abtaster{};
    if (!pinsel) return false;
    Matrix n;
    if (auto* s = dynamic_cast<const SolidColorBrush*>(pinsel)) {
        Vormultipliziere(s->Color, z.farbe);
        return true;
    }
    if (auto* l = dynamic_cast<const LinearGradientBrush*>(pinsel)) {
        double dx = l->EndPoint.X - l->StartPoint.X, dy = l->EndPoint.Y - l->StartPoint.Y;
        double ll = dx * dx + dy * dy;
        if (ll > 0 && m.TryInvert(n)) {
            z.art = Linear;
            z.kx = (n.M11 * dx + n.M12 * dy) / ll;
            z.ky = (n.M21 * dx + n.M22 * dy) / ll;
            z.k0 = ((n.OffsetX - l->StartPoint.X) * dx + (n.OffsetY - l->StartPoint.Y) * dy) / ll;
            Tabelle(*l, z);
        } else {
            LetzteFarbe(*l, z);
        }
        return true;
    }
    if (auto* r = dynamic_cast<const RadialGradientBrush*>(pinsel)) {
        auto ungleich = [](double a, double b) { return !(a == b || (std::isnan(a) && std::isnan(b))); };
        bool fokal = ungleich(r->GradientOrigin.X, r->Center.X) || ungleich(r->GradientOrigin.Y, r->Center.Y) ||
                     r->OriginRadius != 0;
        if (r->RadiusX > 0 && r->RadiusY > 0 && m.TryInvert(n)) {
            z.art = fokal ? Fokal : Radial;
            z.cx = r->Center.X;
            z.cy = r->Center.Y;
            z.rx = r->RadiusX;
            z.ry = r->RadiusY;
            z.inverse = n;
            if (fokal) {
                z.fx = (r->GradientOrigin.X - z.cx) / z.rx;
                z.fy = (r->GradientOrigin.Y - z.cy) / z.ry;
                z.r0 = r->OriginRadius;
            }
            Tabelle(*r, z);
        } else {
            LetzteFarbe(*r, z);
        }
        return true;
    }
    if (auto* g = dynamic_cast<const MeshGradientBrush*>(pinsel)) {
        if (m.TryInvert(n)) {
            z.art = Netz;
            z.gitter = &Gitterindex::Fuer(*g);
            z.inverse = n;
        }
        return true;
    }
    return false;
}

bool Abtaster::ErzeugeBild(const BitmapSource& bild, const Matrix& m, BitmapScalingMode modus, Abtaster& z) {
    z = Abtaster{};
    Matrix n;
    if (!m.TryInvert(n)) return false;
    auto& stufen = Bildstufen::Fuer(bild);
    z.art = Bild;
    z.inverse = n;
    z.cx = bild.Breite();
    z.cy = bild.Hoehe();
    if (modus == BitmapScalingMode::NearestNeighbor || modus == BitmapScalingMode::Linear) {
        z.stufeA = &stufen.Hole(0);
        z.bilinear = modus == BitmapScalingMode::Linear;
        return true;
    }
    z.bilinear = true;
    double d = std::max(std::sqrt(n.M11 * n.M11 + n.M12 * n.M12), std::sqrt(n.M21 * n.M21 + n.M22 * n.M22));
    double lambda = d > 1 ? std::log2(d) : 0;
    std::int32_t letzte = stufen.Anzahl() - 1;
    if (lambda >= letzte) {
        z.stufeA = &stufen.Hole(letzte);
        return true;
    }
    auto l = static_cast<std::int32_t>(std::floor(lambda));
    z.stufeA = &stufen.Hole(l);
    if (lambda - l > 0) {
        z.stufeB = &stufen.Hole(l + 1);
        z.gewicht = static_cast<float>(lambda - l);
    }
    return true;
}

void Abtaster::Straight(Color c, float& r, float& g, float& b, float& a) const {
    float f[4];
    Vormultipliziere(c, f);
    r = f[0];
    g = f[1];
    b = f[2];
    a = f[3];
}

void Abtaster::Verlauf(double t, float& r, float& g, float& b, float& a) const {
    if (std::isnan(t) || (t < 0 && !erweitertAnfang) || (t > 1 && !erweitertEnde)) {
        r = g = b = a = 0;
        return;
    }
    Straight(tabelle ? tabelle->Farbe(t) : pinsel->ColorAt(t), r, g, b, a);
}

double Abtaster::KegelPosition(double gx, double gy) const {
    double f = 1 - r0;
    double A = fx * fx + fy * fy - f * f;
    double px = gx - fx, py = gy - fy;
    double B = px * fx + py * fy - r0 * f;
    double C = px * px + py * py - r0 * r0;
    auto gilt = [&](double t) { return f * t + r0 >= 0 && (t >= 0 || erweitertAnfang) && (t <= 1 || erweitertEnde); };
    if (std::fabs(A) < 1e-12) {
        if (B == 0) return NAN;
        double t = -C / (2 * B);
        return gilt(t) ? t : NAN;
    }
    double delta = B * B - A * C;
    if (delta < 0) return NAN;
    double w = std::sqrt(delta);
    double t1 = (-B + w) / A, t2 = (-B - w) / A;
    double gross = std::max(t1, t2), klein = std::min(t1, t2);
    if (gilt(gross)) return gross;
    if (gilt(klein)) return klein;
    return NAN;
}

#if defined(__SSE2__)
namespace {

// floor of both lanes: round to a whole number through 2^52 (below it every double is exact),
// with the sign put back, then one less where that rounded up.
inline __m128d Abrunden(__m128d x) {
    const __m128d zeichen = _mm_set1_pd(-0.0), gross = _mm_set1_pd(4503599627370496.0);
    __m128d betrag = _mm_andnot_pd(zeichen, x);
    __m128d rund = _mm_or_pd(_mm_sub_pd(_mm_add_pd(betrag, gross), gross), _mm_and_pd(x, zeichen));
    rund = _mm_sub_pd(rund, _mm_and_pd(_mm_cmpgt_pd(rund, x), _mm_set1_pd(1.0)));
    __m128d klein = _mm_cmplt_pd(betrag, gross);
    return _mm_or_pd(_mm_and_pd(klein, rund), _mm_andnot_pd(klein, x));
}

// The bilinear taps of one level for a block of pixels, four at a time: level coordinates in,
// premultiplied channel rows out. Lane by lane the same operations as Tippe, so the values are
// identical; `n` is a multiple of 4 and the coordinate rows hold that many values.
struct Taps {
    static constexpr std::int32_t Block = 128;
    // Pixel offsets of the four neighbours and the weights.
    alignas(16) std::uint64_t o00[Block], o10[Block], o01[Block], o11[Block];
    alignas(16) float wx[Block], wy[Block];

    void Lagen(const Bildstufe& s, const double* e, const double* f, std::int32_t n) {
        const __m128d halb = _mm_set1_pd(0.5), null = _mm_setzero_pd(), eins = _mm_set1_pd(1.0);
        const __m128d obenX = _mm_set1_pd(s.Breite - 1), obenY = _mm_set1_pd(s.Hoehe - 1);
        const __m128i breite = _mm_set1_epi32(s.Breite), inull = _mm_setzero_si128();
        for (std::int32_t i = 0; i < n; i += 2) {
            __m128d ev = _mm_sub_pd(_mm_loadu_pd(e + i), halb), fv = _mm_sub_pd(_mm_loadu_pd(f + i), halb);
            // A pixel with either coordinate NaN or infinite samples at (0, 0).
            __m128d endlich = _mm_and_pd(_mm_cmpeq_pd(_mm_sub_pd(ev, ev), null), _mm_cmpeq_pd(_mm_sub_pd(fv, fv), null));
            ev = _mm_and_pd(ev, endlich);
            fv = _mm_and_pd(fv, endlich);
            __m128d ux = Abrunden(ev), uy = Abrunden(fv);
            // Whole numbers in [0, size − 1], widened to 64 bits: row × width + column.
            auto lage = [&](__m128d v, __m128d oben) {
                return _mm_unpacklo_epi32(_mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(v, null), oben)), inull);
            };
            __m128i c0 = lage(ux, obenX), c1 = lage(_mm_add_pd(ux, eins), obenX);
            __m128i r0 = _mm_mul_epu32(lage(uy, obenY), breite), r1 = _mm_mul_epu32(lage(_mm_add_pd(uy, eins), obenY), breite);
            _mm_store_si128(reinterpret_cast<__m128i*>(o00 + i), _mm_add_epi64(r0, c0));
            _mm_store_si128(reinterpret_cast<__m128i*>(o10 + i), _mm_add_epi64(r0, c1));
            _mm_store_si128(reinterpret_cast<__m128i*>(o01 + i), _mm_add_epi64(r1, c0));
            _mm_store_si128(reinterpret_cast<__m128i*>(o11 + i), _mm_add_epi64(r1, c1));
            _mm_storel_pi(reinterpret_cast<__m64*>(wx + i), _mm_cvtpd_ps(_mm_sub_pd(ev, ux)));
            _mm_storel_pi(reinterpret_cast<__m64*>(wy + i), _mm_cvtpd_ps(_mm_sub_pd(fv, uy)));
        }
    }

    // Lagen for a row whose f is the same at every pixel; false (and nothing usable) when f or
    // some e is NaN or infinite, which Lagen treats per pixel.
    bool LagenZeile(const Bildstufe& s, const double* e, double f, std::int32_t n) {
        const __m128d halb = _mm_set1_pd(0.5), null = _mm_setzero_pd(), eins = _mm_set1_pd(1.0);
        const __m128d obenX = _mm_set1_pd(s.Breite - 1), obenY = _mm_set1_pd(s.Hoehe - 1);
        const __m128i breite = _mm_set1_epi32(s.Breite), inull = _mm_setzero_si128();
        __m128d fv = _mm_sub_pd(_mm_set1_pd(f), halb);
        if (_mm_movemask_pd(_mm_cmpeq_pd(_mm_sub_pd(fv, fv), null)) != 3) return false;
        auto lage = [&](__m128d v, __m128d oben) {
            return _mm_unpacklo_epi32(_mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(v, null), oben)), inull);
        };
        __m128d uy = Abrunden(fv);
        __m128i r0 = _mm_mul_epu32(lage(uy, obenY), breite), r1 = _mm_mul_epu32(lage(_mm_add_pd(uy, eins), obenY), breite);
        __m128 gy = _mm_cvtpd_ps(_mm_sub_pd(fv, uy));
        __m128d endlich = _mm_castsi128_pd(_mm_set1_epi32(-1));
        for (std::int32_t i = 0; i < n; i += 2) {
            __m128d ev = _mm_sub_pd(_mm_loadu_pd(e + i), halb);
            endlich = _mm_and_pd(endlich, _mm_cmpeq_pd(_mm_sub_pd(ev, ev), null));
            __m128d ux = Abrunden(ev);
            __m128i c0 = lage(ux, obenX), c1 = lage(_mm_add_pd(ux, eins), obenX);
            _mm_store_si128(reinterpret_cast<__m128i*>(o00 + i), _mm_add_epi64(r0, c0));
            _mm_store_si128(reinterpret_cast<__m128i*>(o10 + i), _mm_add_epi64(r0, c1));
            _mm_store_si128(reinterpret_cast<__m128i*>(o01 + i), _mm_add_epi64(r1, c0));
            _mm_store_si128(reinterpret_cast<__m128i*>(o11 + i), _mm_add_epi64(r1, c1));
            _mm_storel_pi(reinterpret_cast<__m64*>(wx + i), _mm_cvtpd_ps(_mm_sub_pd(ev, ux)));
            _mm_storel_pi(reinterpret_cast<__m64*>(wy + i), gy);
        }
        return _mm_movemask_pd(endlich) == 3;
    }

    // Channels of pixels i … i + 3 (R, G, B, A).
    void Farben(const Bildstufe& s, std::int32_t i, __m128* k) const {
        const std::uint32_t* p = s.Pixel->data();
        auto holen = [&](const std::uint64_t* o) {
            return _mm_set_epi32(static_cast<int>(p[o[i + 3]]), static_cast<int>(p[o[i + 2]]),
                                 static_cast<int>(p[o[i + 1]]), static_cast<int>(p[o[i]]));
        };
        __m128i q00 = holen(o00), q10 = holen(o10), q01 = holen(o01), q11 = holen(o11);
        const __m128 eins = _mm_set1_ps(1.0f);
        __m128 x = _mm_load_ps(wx + i), y = _mm_load_ps(wy + i);
        __m128 gx = _mm_sub_ps(eins, x), gy = _mm_sub_ps(eins, y);
        __m128 w00 = _mm_mul_ps(gx, gy), w10 = _mm_mul_ps(x, gy), w01 = _mm_mul_ps(gx, y), w11 = _mm_mul_ps(x, y);
        const __m128i byte = _mm_set1_epi32(0xFF);
        auto kanal = [&](__m128 c00, __m128 c10, __m128 c01, __m128 c11) {
            __m128 summe = _mm_add_ps(_mm_mul_ps(c00, w00), _mm_mul_ps(c10, w10));
            summe = _mm_add_ps(summe, _mm_mul_ps(c01, w01));
            summe = _mm_add_ps(summe, _mm_mul_ps(c11, w11));
            return _mm_mul_ps(summe, _mm_set1_ps(Teil));
        };
        auto rot = [&](__m128i q) { return _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(q, 16), byte)); };
        auto gruen = [&](__m128i q) { return _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(q, 8), byte)); };
        auto blau = [&](__m128i q) { return _mm_cvtepi32_ps(_mm_and_si128(q, byte)); };
        auto alpha = [&](__m128i q) { return _mm_cvtepi32_ps(_mm_srli_epi32(q, 24)); };
        k[0] = kanal(rot(q00), rot(q10), rot(q01), rot(q11));
        k[1] = kanal(gruen(q00), gruen(q10), gruen(q01), gruen(q11));
        k[2] = kanal(blau(q00), blau(q10), blau(q01), blau(q11));
        k[3] = kanal(alpha(q00), alpha(q10), alpha(q01), alpha(q11));
    }
};

}  // namespace
#else
namespace {

// Clamps a whole-numbered double into [0, n − 1].
inline std::size_t Klemme(double x, std::int32_t n) {
    double oben = static_cast<double>(n - 1);
    return static_cast<std::size_t>(x > 0 ? (x < oben ? x : oben) : 0.0);
}

}  // namespace
#endif

void Abtaster::Taste(const Bildstufe& s, double u, double v, float* k) const {
    Tippe(s, u * s.Breite / cx, v * s.Hoehe / cy, k);
}

void Abtaster::Tippe(const Bildstufe& s, double e, double f, float* k) const {
    const std::uint32_t* p = s.Pixel->data();
    auto w = static_cast<std::size_t>(s.Breite);
    if (bilinear) {
#if defined(__SSE2__)
        // (e, f) in the two lanes of a double vector; the scalar steps below, lane by lane.
        __m128d ef = _mm_sub_pd(_mm_set_pd(f, e), _mm_set1_pd(0.5));
        __m128d endlich = _mm_cmpeq_pd(_mm_sub_pd(ef, ef), _mm_setzero_pd());
        if (_mm_movemask_pd(endlich) != 3) ef = _mm_setzero_pd();
        __m128d unten = Abrunden(ef);
        const __m128d oben = _mm_set_pd(s.Hoehe - 1, s.Breite - 1);
        __m128i i0 = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(unten, _mm_setzero_pd()), oben));
        __m128i i1 = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(_mm_add_pd(unten, _mm_set1_pd(1.0)), _mm_setzero_pd()), oben));
        __m128 wxy = _mm_cvtpd_ps(_mm_sub_pd(ef, unten));
        alignas(16) float gw[4];
        _mm_store_ps(gw, wxy);
        float wx = gw[0], wy = gw[1];
        auto c0 = static_cast<std::size_t>(_mm_cvtsi128_si32(i0)), c1 = static_cast<std::size_t>(_mm_cvtsi128_si32(i1));
        std::size_t r0_ = static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(i0, 1))) * w;
        std::size_t r1 = static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(i1, 1))) * w;
#else
        e -= 0.5;
        f -= 0.5;
        if (!std::isfinite(e) || !std::isfinite(f)) e = f = 0;
        double x0 = std::floor(e), y0 = std::floor(f);
        std::size_t c0 = Klemme(x0, s.Breite), c1 = Klemme(x0 + 1, s.Breite);
        std::size_t r0_ = Klemme(y0, s.Hoehe) * w, r1 = Klemme(y0 + 1, s.Hoehe) * w;
        auto wx = static_cast<float>(e - x0), wy = static_cast<float>(f - y0);
#endif
        std::uint32_t p00 = p[r0_ + c0], p10 = p[r0_ + c1], p01 = p[r1 + c0], p11 = p[r1 + c1];
        float w00 = (1 - wx) * (1 - wy), w10 = wx * (1 - wy), w01 = (1 - wx) * wy, w11 = wx * wy;
#if defined(__SSE2__)
        // One lane per channel (B, G, R, A in memory order), each with the scalar order of operations.
        const __m128i null = _mm_setzero_si128();
        auto kanaele = [&](std::uint32_t q) {
            return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(q)), null), null));
        };
        __m128 summe = _mm_add_ps(_mm_mul_ps(kanaele(p00), _mm_set1_ps(w00)), _mm_mul_ps(kanaele(p10), _mm_set1_ps(w10)));
        summe = _mm_add_ps(summe, _mm_mul_ps(kanaele(p01), _mm_set1_ps(w01)));
        summe = _mm_add_ps(summe, _mm_mul_ps(kanaele(p11), _mm_set1_ps(w11)));
        alignas(16) float bgra[4];
        _mm_store_ps(bgra, _mm_mul_ps(summe, _mm_set1_ps(Teil)));
        k[0] = bgra[2];
        k[1] = bgra[1];
        k[2] = bgra[0];
        k[3] = bgra[3];
#else
        for (int i = 0; i < 4; ++i) {
            int sh = i == 3 ? 24 : 16 - 8 * i;  // R, G, B, then A
            auto c = [sh](std::uint32_t q) { return static_cast<float>((q >> sh) & 0xFF); };
            k[i] = (c(p00) * w00 + c(p10) * w10 + c(p01) * w01 + c(p11) * w11) * Teil;
        }
#endif
        return;
    }
    auto index = [](double x, std::int32_t n) {
        double t = std::trunc(x);
        if (!(t >= 0)) return std::size_t{0};
        return static_cast<std::size_t>(std::min(t, static_cast<double>(n - 1)));
    };
    std::uint32_t q = p[index(f, s.Hoehe) * w + index(e, s.Breite)];
    k[0] = static_cast<float>((q >> 16) & 0xFF) * Teil;
    k[1] = static_cast<float>((q >> 8) & 0xFF) * Teil;
    k[2] = static_cast<float>(q & 0xFF) * Teil;
    k[3] = static_cast<float>(q >> 24) * Teil;
}

void Abtaster::Farbe(double x, double y, float& r, float& g, float& b, float& a) const {
    switch (art) {
        case Voll:
            r = farbe[0];
            g = farbe[1];
            b = farbe[2];
            a = farbe[3];
            return;
        case Linear: Verlauf(kx * x + ky * y + k0, r, g, b, a); return;
        case Radial:
        case Fokal: {
            Point p = inverse.Transform(x, y);
            double gx = (p.X - cx) / rx, gy = (p.Y - cy) / ry;
            Verlauf(art == Radial ? std::sqrt(gx * gx + gy * gy) : KegelPosition(gx, gy), r, g, b, a);
            return;
        }
        case Bild: {
            Point p = inverse.Transform(x, y);
            float k[4];
            Taste(*stufeA, p.X, p.Y, k);
            if (stufeB) {
                float l[4];
                Taste(*stufeB, p.X, p.Y, l);
                for (int i = 0; i < 4; ++i) k[i] = k[i] * (1 - gewicht) + l[i] * gewicht;
            }
            r = k[0];
            g = k[1];
            b = k[2];
            a = k[3];
            return;
        }
        case Netz: {
            Point p = inverse.Transform(x, y);
            ui::Color c;
            if (gitter->Farbe(p.X, p.Y, c)) {
                Straight(c, r, g, b, a);
            } else {
                r = g = b = a = 0;
            }
            return;
        }
        default: r = g = b = a = 0;
    }
}

#if ORVANE_RASTER_AVX2
namespace {

// Farben's radial positions eight pixels at a time, from pixel column k on: per lane the double
// operations of the scalar loop in its order (division and square root are exact roundings).
__attribute__((target("avx512f"))) std::int32_t Radial8(std::int32_t k, const Matrix& inv, double uy, double vy, double cx,
                                                       double cy, double rx, double ry, double* t, std::int32_t m) {
    const __m512d m11 = _mm512_set1_pd(inv.M11), m12 = _mm512_set1_pd(inv.M12), ox = _mm512_set1_pd(inv.OffsetX),
                  oy = _mm512_set1_pd(inv.OffsetY), UY = _mm512_set1_pd(uy), VY = _mm512_set1_pd(vy),
                  CX = _mm512_set1_pd(cx), CY = _mm512_set1_pd(cy), RX = _mm512_set1_pd(rx), RY = _mm512_set1_pd(ry),
                  halb = _mm512_set1_pd(0.5);
    const __m256i folge = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    std::int32_t i = 0;
    for (; i + 8 <= m; i += 8) {
        __m512d x = _mm512_add_pd(_mm512_cvtepi32_pd(_mm256_add_epi32(_mm256_set1_epi32(k + i), folge)), halb);
        __m512d gx = _mm512_div_pd(_mm512_sub_pd(_mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(x, m11), UY), ox), CX), RX);
        __m512d gy = _mm512_div_pd(_mm512_sub_pd(_mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(x, m12), VY), oy), CY), RY);
        _mm512_storeu_pd(t + i, _mm512_sqrt_pd(_mm512_add_pd(_mm512_mul_pd(gx, gx), _mm512_mul_pd(gy, gy))));
    }
    return i;
}

// Verlaeufe's table lookups eight positions at a time; positions without colour get zeros.
__attribute__((target("avx512f"))) std::int32_t Tabelle8(const double* t, std::int32_t n, const Verlaufstabelle& tab,
                                                        bool anfang, bool ende, float* r, float* g, float* b, float* a) {
    const __m512d A = _mm512_set1_pd(tab.Anfang()), M = _mm512_set1_pd(tab.Massstab()), halb = _mm512_set1_pd(0.5),
                  null = _mm512_setzero_pd(), eins = _mm512_set1_pd(1), letzter = _mm512_set1_pd(1023);
    const float* e = tab.Vormultipliziert(0);
    std::int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        __m512d u = _mm512_loadu_pd(t + i);
        __mmask8 leer = _mm512_cmp_pd_mask(u, u, _CMP_UNORD_Q);
        if (!anfang) leer = static_cast<__mmask8>(leer | _mm512_cmp_pd_mask(u, null, _CMP_LT_OQ));
        if (!ende) leer = static_cast<__mmask8>(leer | _mm512_cmp_pd_mask(u, eins, _CMP_GT_OQ));
        __m512d v = _mm512_roundscale_pd(_mm512_add_pd(_mm512_mul_pd(_mm512_sub_pd(u, A), M), halb),
                                         _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
        // max gives its second operand for NaN: !(i >= 0) becomes 0 as in Index.
        v = _mm512_min_pd(_mm512_max_pd(v, null), letzter);
        __m256i stelle = _mm256_slli_epi32(_mm512_cvttpd_epi32(v), 2);
        _mm256_storeu_ps(r + i, _mm256_i32gather_ps(e, stelle, 4));
        _mm256_storeu_ps(g + i, _mm256_i32gather_ps(e + 1, stelle, 4));
        _mm256_storeu_ps(b + i, _mm256_i32gather_ps(e + 2, stelle, 4));
        _mm256_storeu_ps(a + i, _mm256_i32gather_ps(e + 3, stelle, 4));
        for (std::int32_t l = 0; leer != 0 && l < 8; ++l)
            if (leer & (1u << l)) r[i + l] = g[i + l] = b[i + l] = a[i + l] = 0;
    }
    return i;
}

}  // namespace
#endif

void Abtaster::Verlaeufe(const double* t, std::int32_t n, float* r, float* g, float* b, float* a) const {
    std::int32_t i = 0;
#if ORVANE_RASTER_AVX2
    if (tabelle && Zeilenmischer::Bahnen >= 16) i = Tabelle8(t, n, *tabelle, erweitertAnfang, erweitertEnde, r, g, b, a);
#endif
    for (; i < n; ++i) {
        double u = t[i];
        if (std::isnan(u) || (u < 0 && !erweitertAnfang) || (u > 1 && !erweitertEnde)) {
            r[i] = g[i] = b[i] = a[i] = 0;
            continue;
        }
        if (tabelle) {
            const float* v = tabelle->Vormultipliziert(tabelle->Index(u));
            r[i] = v[0];
            g[i] = v[1];
            b[i] = v[2];
            a[i] = v[3];
        } else {
            Straight(pinsel->ColorAt(u), r[i], g[i], b[i], a[i]);
        }
    }
}

void Abtaster::Farben(std::int32_t x0, std::int32_t y, std::int32_t n, float* r, float* g, float* b, float* a,
                      Bildzeilen* vorrat) const {
    double yy = y + 0.5;
    switch (art) {
        case Voll:
            for (std::int32_t i = 0; i < n; ++i) {
                r[i] = farbe[0];
                g[i] = farbe[1];
                b[i] = farbe[2];
                a[i] = farbe[3];
            }
            return;
        case Linear:
        case Radial: {
            // Positions first, block by block: the same expressions as Farbe, with the row's
            // terms computed once.
            constexpr std::int32_t Block = 256;
            double t[Block];
            for (std::int32_t s = 0; s < n; s += Block) {
                std::int32_t m = std::min(Block, n - s);
                if (art == Linear) {
                    double kyy = ky * yy;
                    for (std::int32_t i = 0; i < m; ++i) t[i] = kx * (x0 + s + i + 0.5) + kyy + k0;
                } else {
                    double uy = yy * inverse.M21, vy = yy * inverse.M22;
                    std::int32_t i = 0;
#if ORVANE_RASTER_AVX2
                    if (Zeilenmischer::Bahnen >= 16) i = Radial8(x0 + s, inverse, uy, vy, cx, cy, rx, ry, t, m);
#endif
                    for (; i < m; ++i) {
                        double x = x0 + s + i + 0.5;
                        double gx = (x * inverse.M11 + uy + inverse.OffsetX - cx) / rx;
                        double gy = (x * inverse.M12 + vy + inverse.OffsetY - cy) / ry;
                        t[i] = std::sqrt(gx * gx + gy * gy);
                    }
                }
                Verlaeufe(t, m, r + s, g + s, b + s, a + s);
            }
            return;
        }
        case Bild: {
#if defined(__SSE2__)
            if (bilinear) {
                if (vorrat && inverse.M12 == 0 && inverse.M21 == 0 && AchsenZeile(x0, y, n, r, g, b, a, *vorrat)) return;
                BilinearZeile(x0, y, n, r, g, b, a);
                return;
            }
#endif
            // Level coordinates block by block (the divisions vectorise), then the taps.
            constexpr std::int32_t Block = 128;
            double e[Block], f[Block], e2[Block], f2[Block];
            double uy = yy * inverse.M21, vy = yy * inverse.M22;
            double wa = stufeA->Breite, ha = stufeA->Hoehe, wb = stufeB ? stufeB->Breite : 0, hb = stufeB ? stufeB->Hoehe : 0;
            for (std::int32_t s = 0; s < n; s += Block) {
                std::int32_t m = std::min(Block, n - s);
                for (std::int32_t i = 0; i < m; ++i) {
                    double x = x0 + s + i + 0.5;
                    e2[i] = x * inverse.M11 + uy + inverse.OffsetX;
                    f2[i] = x * inverse.M12 + vy + inverse.OffsetY;
                }
                for (std::int32_t i = 0; i < m; ++i) {
                    e[i] = e2[i] * wa / cx;
                    f[i] = f2[i] * ha / cy;
                }
                if (stufeB)
                    for (std::int32_t i = 0; i < m; ++i) {
                        e2[i] = e2[i] * wb / cx;
                        f2[i] = f2[i] * hb / cy;
                    }
                for (std::int32_t i = 0; i < m; ++i) {
                    float k[4];
                    Tippe(*stufeA, e[i], f[i], k);
                    if (stufeB) {
                        float l[4];
                        Tippe(*stufeB, e2[i], f2[i], l);
                        for (int c = 0; c < 4; ++c) k[c] = k[c] * (1 - gewicht) + l[c] * gewicht;
                    }
                    r[s + i] = k[0];
                    g[s + i] = k[1];
                    b[s + i] = k[2];
                    a[s + i] = k[3];
                }
            }
            return;
        }
        default:
            for (std::int32_t i = 0; i < n; ++i) Farbe(x0 + i + 0.5, yy, r[i], g[i], b[i], a[i]);
    }
}

}  // namespace orvane::ui

#if defined(__SSE2__)
namespace orvane::ui {

bool Abtaster::FarbenGemischt(std::int32_t x0, std::int32_t y, std::int32_t n, std::uint32_t* z, const float* f, float* r,
                              float* g, float* b, float* a, Bildzeilen& vorrat) const {
    return art == Bild && bilinear && inverse.M12 == 0 && inverse.M21 == 0 && AchsenZeile(x0, y, n, r, g, b, a, vorrat, z, f);
}

void Abtaster::BilinearZeile(std::int32_t x0, std::int32_t y, std::int32_t n, float* r, float* g, float* b, float* a) const {
    constexpr std::int32_t Block = Taps::Block;
    // Coordinate rows padded to a multiple of four with (0, 0), which samples a valid pixel.
    alignas(16) double e[Block], f[Block], e2[Block], f2[Block];
    alignas(16) float aus[4][Block];
    Taps ta, tb;
    double yy = y + 0.5;
    double uy = yy * inverse.M21, vy = yy * inverse.M22;
    double wa = stufeA->Breite, ha = stufeA->Hoehe, wb = stufeB ? stufeB->Breite : 0, hb = stufeB ? stufeB->Hoehe : 0;
    const __m128 rest = _mm_set1_ps(1 - gewicht), anteil = _mm_set1_ps(gewicht);
    // Without a y term along x (and every x positive, so that x × M12 is the same zero), f is
    // the same at every pixel of the row and its part of the taps is computed once.
    bool zeilenfest = inverse.M12 == 0 && x0 + 0.5 > 0;
    double fa = 0, fb = 0;
    if (zeilenfest) {
        double f0 = (x0 + 0.5) * inverse.M12 + vy + inverse.OffsetY;
        fa = f0 * ha / cy;
        fb = f0 * hb / cy;
    }
    for (std::int32_t s = 0; s < n; s += Block) {
        std::int32_t m = std::min(Block, n - s), m4 = (m + 3) & ~3;
        for (std::int32_t i = 0; i < m; ++i) e2[i] = (x0 + s + i + 0.5) * inverse.M11 + uy + inverse.OffsetX;
        for (std::int32_t i = 0; i < m; ++i) e[i] = e2[i] * wa / cx;
        if (stufeB)
            for (std::int32_t i = 0; i < m; ++i) e2[i] = e2[i] * wb / cx;
        for (std::int32_t i = m; i < m4; ++i) e[i] = e2[i] = 0;
        bool fertig = zeilenfest && ta.LagenZeile(*stufeA, e, fa, m4) && (!stufeB || tb.LagenZeile(*stufeB, e2, fb, m4));
        if (!fertig) {
            if (zeilenfest) {
                std::fill_n(f, m, fa);
                std::fill_n(f2, m, fb);
            } else {
                for (std::int32_t i = 0; i < m; ++i) {
                    double x = x0 + s + i + 0.5;
                    double v = x * inverse.M12 + vy + inverse.OffsetY;
                    f[i] = v * ha / cy;
                    f2[i] = v * hb / cy;
                }
            }
            for (std::int32_t i = m; i < m4; ++i) f[i] = f2[i] = 0;
            ta.Lagen(*stufeA, e, f, m4);
            if (stufeB) tb.Lagen(*stufeB, e2, f2, m4);
        }
        for (std::int32_t i = 0; i < m4; i += 4) {
            __m128 k[4], l[4];
            ta.Farben(*stufeA, i, k);
            if (stufeB) {
                tb.Farben(*stufeB, i, l);
                for (int c = 0; c < 4; ++c) k[c] = _mm_add_ps(_mm_mul_ps(k[c], rest), _mm_mul_ps(l[c], anteil));
            }
            for (int c = 0; c < 4; ++c) _mm_store_ps(aus[c] + i, k[c]);
        }
        std::copy_n(aus[0], m, r + s);
        std::copy_n(aus[1], m, g + s);
        std::copy_n(aus[2], m, b + s);
        std::copy_n(aus[3], m, a + s);
    }
}

namespace {

// The whole-numbered x clamped into [0, n − 1], as Taps::Lagen clamps it.
inline std::int32_t Lage(double x, std::int32_t n) {
    double oben = static_cast<double>(n - 1);
    return static_cast<std::int32_t>(x > 0 ? (x < oben ? x : oben) : 0.0);
}

// One level row's channels at the tap columns of both planes (see Bildzeilen::Zeile), for the
// axis-aligned image rows; and the weighting of those rows' taps.
struct Achsenreihe {
    const float* oben;
    const float* unten;
    // The planes of the left taps' alpha (the right taps' 4 × Platz further on).
    const float* obenA;
    const float* untenA;
    const float* wx;
    const float* gx;
    float wy;
    // Every tap of both rows is opaque: alpha 255 needs no loads.
    bool deckend;
    // The weights of the tap columns repeat with the lane width (Bildzeilen::Stufe::Wiederholt).
    bool wiederholt;
};

// Where AchsenZeile blends its colours straight away: the surface row and the coverage, both
// indexed like the colour rows (z null: the colours are only stored).
struct Mischziel {
    std::uint32_t* z;
    const float* f;
};

#if ORVANE_RASTER_AVX2
// Stufenzeile's blocks of eight columns; returns where the rest starts.
// Blocks whose taps lie within sixteen pixels take them from two loads by permutation.
__attribute__((target("avx2"))) std::size_t Taps8(const std::uint32_t* q, const Bildzeilen::Stufe& s, float* f,
                                                  std::size_t i, std::size_t p) {
    const __m256i byte = _mm256_set1_epi32(0xFF), sieben = _mm256_set1_epi32(7);
    // Byte 2 (red) and byte 1 (green) of each pixel, zero-extended, in one shuffle each.
    const __m256i rot = _mm256_broadcastsi128_si256(_mm_setr_epi32(static_cast<int>(0x80808002), static_cast<int>(0x80808006),
                                                                   static_cast<int>(0x8080800A), static_cast<int>(0x8080800E)));
    const __m256i gruen = _mm256_broadcastsi128_si256(_mm_setr_epi32(static_cast<int>(0x80808001), static_cast<int>(0x80808005),
                                                                     static_cast<int>(0x80808009), static_cast<int>(0x8080800D)));
    for (; i + 8 <= p; i += 8) {
        std::int32_t basis = s.Acht.Basis[i / 8];
        __m256i links = _mm256_setzero_si256(), rechts = links;
        if (basis >= 0) {
            links = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + basis));
            rechts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + basis + 8));
        }
        for (std::size_t t = 0; t < 2; ++t) {
            __m256i w;
            if (basis >= 0) {
                __m256i r = _mm256_loadu_si256(reinterpret_cast<const __m256i*>((t == 0 ? s.Acht.Rang0 : s.Acht.Rang1).data() + i));
                w = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(links, r), _mm256_permutevar8x32_epi32(rechts, r),
                                       _mm256_cmpgt_epi32(r, sieben));
            } else {
                __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>((t == 0 ? s.Spalte0 : s.Spalte1).data() + i));
                w = _mm256_i32gather_epi32(reinterpret_cast<const int*>(q), c, 4);
            }
            float* e = f + 4 * t * p + i;
            _mm256_storeu_ps(e, _mm256_cvtepi32_ps(_mm256_shuffle_epi8(w, rot)));
            _mm256_storeu_ps(e + p, _mm256_cvtepi32_ps(_mm256_shuffle_epi8(w, gruen)));
            _mm256_storeu_ps(e + 2 * p, _mm256_cvtepi32_ps(_mm256_and_si256(w, byte)));
            _mm256_storeu_ps(e + 3 * p, _mm256_cvtepi32_ps(_mm256_srli_epi32(w, 24)));
        }
    }
    return i;
}

// The same, sixteen columns at a time from 32 pixels. While every tap so far is opaque the alpha
// planes are left unwritten (`deckend` stays set): the caller then reads alpha 255 from a plane
// of its own; at the first translucent tap the planes are filled up to there.
__attribute__((target("avx512f,avx512bw"))) std::size_t Taps16(const std::uint32_t* q, const Bildzeilen::Stufe& s,
                                                                 float* f, std::size_t p, bool& deckend) {
    const __m512i byte = _mm512_set1_epi32(0xFF), voll = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    // Byte 2 (red) and byte 1 (green) of each pixel, zero-extended, in one shuffle each.
    const __m512i rot = _mm512_set4_epi32(static_cast<int>(0x8080800E), static_cast<int>(0x8080800A),
                                          static_cast<int>(0x80808006), static_cast<int>(0x80808002));
    const __m512i gruen = _mm512_set4_epi32(static_cast<int>(0x8080800D), static_cast<int>(0x80808009),
                                            static_cast<int>(0x80808005), static_cast<int>(0x80808001));
    const std::int32_t* basen = s.Sechzehn.Basis.data();
    const std::int32_t* rang[2] = {s.Sechzehn.Rang0.data(), s.Sechzehn.Rang1.data()};
    const std::int32_t* spalte[2] = {s.Spalte0.data(), s.Spalte1.data()};
    bool d = deckend;
    std::size_t i = 0;
    for (; i + 16 <= p; i += 16) {
        std::int32_t basis = basen[i / 16];
        __m512i w[2];
        if (basis >= 0) {
            __m512i links = _mm512_loadu_si512(q + basis), rechts = _mm512_loadu_si512(q + basis + 16);
            for (std::size_t t = 0; t < 2; ++t) w[t] = _mm512_permutex2var_epi32(links, _mm512_loadu_si512(rang[t] + i), rechts);
        } else {
            for (std::size_t t = 0; t < 2; ++t) w[t] = _mm512_i32gather_epi32(_mm512_loadu_si512(spalte[t] + i), q, 4);
        }
        if (d && (_mm512_cmplt_epu32_mask(w[0], voll) | _mm512_cmplt_epu32_mask(w[1], voll)) != 0) {
            d = false;
            std::fill_n(f + 3 * p, i, 255.0f);
            std::fill_n(f + 7 * p, i, 255.0f);
        }
        for (std::size_t t = 0; t < 2; ++t) {
            float* e = f + 4 * t * p + i;
            _mm512_storeu_ps(e, _mm512_cvtepi32_ps(_mm512_shuffle_epi8(w[t], rot)));
            _mm512_storeu_ps(e + p, _mm512_cvtepi32_ps(_mm512_shuffle_epi8(w[t], gruen)));
            _mm512_storeu_ps(e + 2 * p, _mm512_cvtepi32_ps(_mm512_and_si512(w[t], byte)));
            if (!d) _mm512_storeu_ps(e + 3 * p, _mm512_cvtepi32_ps(_mm512_srli_epi32(w[t], 24)));
        }
    }
    deckend = d;
    return i;
}

// AchsenZeile's whole blocks of eight pixels, lane by lane the operations of the four-pixel
// loop; returns where the rest starts.
__attribute__((target("avx2"))) std::int32_t Gewichte8(const Achsenreihe* reihen, std::int32_t stufen, float gewicht,
                                                      std::size_t p, std::int32_t i, std::int32_t n, float* const* aus,
                                                      const Mischziel& ziel) {
    const __m256 schwelle = _mm256_set1_ps(Zeilenmischer::Unmerklich);
    const __m256 eins = _mm256_set1_ps(1.0f), teil = _mm256_set1_ps(Teil);
    const __m256 rest = _mm256_set1_ps(1 - gewicht), anteil = _mm256_set1_ps(gewicht);
    // The rows by value: the stores below may not be taken to change them.
    const Achsenreihe ra = reihen[0], rb = reihen[stufen - 1];
    const __m256 ya = _mm256_set1_ps(ra.wy), yb = _mm256_set1_ps(rb.wy);
    const __m256 gya = _mm256_sub_ps(eins, ya), gyb = _mm256_sub_ps(eins, yb);
    float* const r = aus[0];
    float* const g = aus[1];
    float* const b = aus[2];
    float* const a = aus[3];
    struct Gewichte {
        __m256 w00, w10, w01, w11;
    };
    auto gewichte = [&](const Achsenreihe& e, __m256 yv, __m256 gy, std::size_t i) __attribute__((target("avx2"))) {
        __m256 x = _mm256_loadu_ps(e.wx + i), gx = _mm256_loadu_ps(e.gx + i);
        return Gewichte{_mm256_mul_ps(gx, gy), _mm256_mul_ps(x, gy), _mm256_mul_ps(gx, yv), _mm256_mul_ps(x, yv)};
    };
    // Channel c from its four taps; the alpha of opaque rows from taps of 255.
    auto kanal = [&](const Achsenreihe& e, const Gewichte& w, std::size_t c, std::size_t i) __attribute__((target("avx2"))) {
        const float* ob = c == 3 ? e.obenA : e.oben + c * p;
        const float* un = c == 3 ? e.untenA : e.unten + c * p;
        __m256 c00, c10, c01, c11;
        if (c == 3 && e.deckend) {
            c00 = c10 = c01 = c11 = _mm256_set1_ps(255.0f);
        } else {
            c00 = _mm256_loadu_ps(ob + i);
            c10 = _mm256_loadu_ps(ob + 4 * p + i);
            c01 = _mm256_loadu_ps(un + i);
            c11 = _mm256_loadu_ps(un + 4 * p + i);
        }
        __m256 summe = _mm256_add_ps(_mm256_mul_ps(c00, w.w00), _mm256_mul_ps(c10, w.w10));
        summe = _mm256_add_ps(summe, _mm256_mul_ps(c01, w.w01));
        summe = _mm256_add_ps(summe, _mm256_mul_ps(c11, w.w11));
        return _mm256_mul_ps(summe, teil);
    };
    // As with sixteen lanes: where the weights repeat every eight pixels, the first block's
    // weights and opaque alpha serve the whole row.
    const bool fest = Zeilenmischer::Bahnen == 8 && ra.wiederholt && rb.wiederholt;
    const Gewichte festA = gewichte(ra, ya, gya, 0), festB = gewichte(rb, yb, gyb, 0);
    const __m256 alphaA = kanal(ra, festA, 3, 0), alphaB = kanal(rb, festB, 3, 0);
    auto stufe = [&](const Achsenreihe& e, __m256 yv, __m256 gy, std::size_t i, __m256* k, const Gewichte& f,
                     __m256 alpha) __attribute__((target("avx2"))) {
        const Gewichte w = fest ? f : gewichte(e, yv, gy, i);
        for (std::size_t c = 0; c < 3; ++c) k[c] = kanal(e, w, c, i);
        k[3] = fest && e.deckend ? alpha : kanal(e, w, 3, i);
    };
    for (; i + 8 <= n; i += 8) {
        __m256 k[4], l[4], F = _mm256_setzero_ps(), lassen = F;
        if (ziel.z) {
            F = _mm256_loadu_ps(ziel.f + i);
            lassen = _mm256_cmp_ps(F, schwelle, _CMP_LT_OQ);
            if (_mm256_movemask_ps(lassen) == 0xFF) continue;
        }
        auto j = static_cast<std::size_t>(i);
        stufe(ra, ya, gya, j, k, festA, alphaA);
        if (stufen == 2) {
            stufe(rb, yb, gyb, j, l, festB, alphaB);
            for (int c = 0; c < 4; ++c) k[c] = _mm256_add_ps(_mm256_mul_ps(k[c], rest), _mm256_mul_ps(l[c], anteil));
        }
        if (ziel.z) {
            auto* q = reinterpret_cast<__m256i*>(ziel.z + i);
            // Full coverage scales by 1, which changes nothing.
            if (_mm256_movemask_ps(_mm256_cmp_ps(F, eins, _CMP_EQ_OQ)) != 0xFF)
                for (int c = 0; c < 4; ++c) k[c] = _mm256_mul_ps(k[c], F);
            if (_mm256_movemask_ps(lassen) == 0 && _mm256_movemask_ps(_mm256_cmp_ps(k[3], eins, _CMP_EQ_OQ)) == 0xFF)
                _mm256_storeu_si256(q, Deckend8(k[0], k[1], k[2]));
            else
                _mm256_storeu_si256(q, Mische8(_mm256_loadu_si256(q), k[0], k[1], k[2], k[3], lassen));
            continue;
        }
        _mm256_storeu_ps(r + i, k[0]);
        _mm256_storeu_ps(g + i, k[1]);
        _mm256_storeu_ps(b + i, k[2]);
        _mm256_storeu_ps(a + i, k[3]);
    }
    return i;
}

// The four tap weights of sixteen pixels of one level row, in the order of Taps::Farben.
struct Tapgewichte16 {
    __m512 w00, w10, w01, w11;
};

__attribute__((target("avx512f"))) inline Tapgewichte16 Gewichtet16(const Achsenreihe& e, __m512 yv, __m512 gy, std::size_t i) {
    __m512 x = _mm512_loadu_ps(e.wx + i), gx = _mm512_loadu_ps(e.gx + i);
    return {_mm512_mul_ps(gx, gy), _mm512_mul_ps(x, gy), _mm512_mul_ps(gx, yv), _mm512_mul_ps(x, yv)};
}

// The constants of a 16-lane block loop: the threshold of unnoticeable coverage, the levels'
// mixing weights and the two level rows' vertical weights with their complements.
struct Mischkonstanten16 {
    __m512 schwelle, eins, rest, anteil, ya, yb, gya, gyb;
};

__attribute__((target("avx512f"))) inline Mischkonstanten16 Mischkonstanten(float gewicht, float wyA, float wyB) {
    Mischkonstanten16 m;
    m.schwelle = _mm512_set1_ps(Zeilenmischer::Unmerklich);
    m.eins = _mm512_set1_ps(1.0f);
    m.rest = _mm512_set1_ps(1 - gewicht);
    m.anteil = _mm512_set1_ps(gewicht);
    m.ya = _mm512_set1_ps(wyA);
    m.yb = _mm512_set1_ps(wyB);
    m.gya = _mm512_sub_ps(m.eins, m.ya);
    m.gyb = _mm512_sub_ps(m.eins, m.yb);
    return m;
}

// Sixteen colours k onto the surface at z: scaled by the coverage F unless it is full in every
// lane; stored as they are where every lane is kept and opaque, else mixed over the old pixels,
// the lanes in `lassen` kept as they were. Only the lanes in `da` are read and written.
__attribute__((target("avx512f"))) inline void Schreibe16(std::uint32_t* z, __m512 (&k)[4], __m512 F, __mmask16 lassen,
                                                          __mmask16 da) {
    const __m512 eins = _mm512_set1_ps(1.0f);
    if (_mm512_cmp_ps_mask(F, eins, _CMP_EQ_OQ) != 0xFFFF)
        for (int c = 0; c < 4; ++c) k[c] = _mm512_mul_ps(k[c], F);
    if (lassen == 0 && _mm512_cmp_ps_mask(k[3], eins, _CMP_EQ_OQ) == 0xFFFF)
        _mm512_storeu_si512(z, Deckend16(k[0], k[1], k[2]));
    else
        _mm512_mask_storeu_epi32(z, da, Mische16(_mm512_maskz_loadu_epi32(da, z), k[0], k[1], k[2], k[3], lassen));
}

// One channel of sixteen pixels from its four taps.
__attribute__((target("avx512f"))) inline __m512 Summe16(__m512 c00, __m512 c10, __m512 c01, __m512 c11, const Tapgewichte16& w) {
    __m512 summe = _mm512_add_ps(_mm512_mul_ps(c00, w.w00), _mm512_mul_ps(c10, w.w10));
    summe = _mm512_add_ps(summe, _mm512_mul_ps(c01, w.w01));
    summe = _mm512_add_ps(summe, _mm512_mul_ps(c11, w.w11));
    return _mm512_mul_ps(summe, _mm512_set1_ps(Teil));
}

// Channel c of sixteen pixels of a level row pair from its planes.
__attribute__((target("avx512f"))) inline __m512 Ebene16(const Achsenreihe& e, std::size_t p, std::size_t c, std::size_t i,
                                                         const Tapgewichte16& w) {
    const float* ob = c == 3 ? e.obenA : e.oben + c * p;
    const float* un = c == 3 ? e.untenA : e.unten + c * p;
    return Summe16(_mm512_loadu_ps(ob + i), _mm512_loadu_ps(ob + 4 * p + i), _mm512_loadu_ps(un + i),
                   _mm512_loadu_ps(un + 4 * p + i), w);
}

// The alpha of opaque taps: every tap 255.
__attribute__((target("avx512f"))) inline __m512 Deckalpha16(const Tapgewichte16& w) {
    const __m512 voll = _mm512_set1_ps(255.0f);
    return Summe16(voll, voll, voll, voll, w);
}

// The blocks of Gewichte16, specialised so that the loop holds no branch on the row's kind. With
// `Fest` the tap columns' weights repeat every sixteen pixels: the weights of the first block
// serve every block of the row, and so does the alpha of opaque rows (the same operations on the
// same floats give the same results). `Deckend`: the rows of every level are opaque. `Ziel`: the
// colours are blended into the surface row, else stored.
template <bool Fest, bool Zwei, bool Deckend, bool Ziel>
__attribute__((target("avx512f"))) std::int32_t Bloecke16(const Achsenreihe& reiheA, const Achsenreihe& reiheB, float gewicht,
                                                         std::size_t p, std::int32_t n, float* const* aus,
                                                         const Mischziel& mischziel) {
    // The rows and the target by value: the stores may not be taken to change them.
    const Achsenreihe ra = reiheA, rb = reiheB;
    const Mischziel ziel = mischziel;
    const auto [schwelle, eins, rest, anteil, ya, yb, gya, gyb] = Mischkonstanten(gewicht, ra.wy, rb.wy);
    const bool deckendA = Deckend || ra.deckend, deckendB = Deckend || rb.deckend;
    float* const farben[4] = {aus[0], aus[1], aus[2], aus[3]};
    Tapgewichte16 festA{}, festB{};
    __m512 alphaA = eins, alphaB = eins, alpha = eins;
    if constexpr (Fest) {
        festA = Gewichtet16(ra, ya, gya, 0);
        if (Zwei) festB = Gewichtet16(rb, yb, gyb, 0);
        if (deckendA) alphaA = Deckalpha16(festA);
        if (Zwei && deckendB) alphaB = Deckalpha16(festB);
        alpha = Zwei ? _mm512_add_ps(_mm512_mul_ps(alphaA, rest), _mm512_mul_ps(alphaB, anteil)) : alphaA;
    }
    std::int32_t i = 0;
    for (; i + 16 <= n; i += 16) {
        __m512 k[4], F = _mm512_setzero_ps();
        __mmask16 lassen = 0;
        if constexpr (Ziel) {
            F = _mm512_loadu_ps(ziel.f + i);
            lassen = _mm512_cmp_ps_mask(F, schwelle, _CMP_LT_OQ);
            if (lassen == 0xFFFF) continue;
        }
        auto j = static_cast<std::size_t>(i);
        const Tapgewichte16 wa = Fest ? festA : Gewichtet16(ra, ya, gya, j);
        for (std::size_t c = 0; c < 3; ++c) k[c] = Ebene16(ra, p, c, j, wa);
        if (!Fest || !Deckend) k[3] = deckendA ? (Fest ? alphaA : Deckalpha16(wa)) : Ebene16(ra, p, 3, j, wa);
        if constexpr (Zwei) {
            const Tapgewichte16 wb = Fest ? festB : Gewichtet16(rb, yb, gyb, j);
            __m512 l[4];
            for (std::size_t c = 0; c < 3; ++c) l[c] = Ebene16(rb, p, c, j, wb);
            for (int c = 0; c < 3; ++c) k[c] = _mm512_add_ps(_mm512_mul_ps(k[c], rest), _mm512_mul_ps(l[c], anteil));
            if (!Fest || !Deckend) {
                l[3] = deckendB ? (Fest ? alphaB : Deckalpha16(wb)) : Ebene16(rb, p, 3, j, wb);
                k[3] = _mm512_add_ps(_mm512_mul_ps(k[3], rest), _mm512_mul_ps(l[3], anteil));
            }
        }
        if (Fest && Deckend) k[3] = alpha;
        if constexpr (Ziel) {
            // As in the eight-lane loop: no scaling by full coverage, no old pixel under opaque colour.
            Schreibe16(ziel.z + i, k, F, lassen, 0xFFFF);
        } else {
            for (int c = 0; c < 4; ++c) _mm512_storeu_ps(farben[c] + i, k[c]);
        }
    }
    return i;
}

template <bool Fest, bool Zwei, bool Deckend>
std::int32_t Bloecke16(const Achsenreihe& ra, const Achsenreihe& rb, float gewicht, std::size_t p, std::int32_t n,
                       float* const* aus, const Mischziel& ziel) {
    return ziel.z ? Bloecke16<Fest, Zwei, Deckend, true>(ra, rb, gewicht, p, n, aus, ziel)
                  : Bloecke16<Fest, Zwei, Deckend, false>(ra, rb, gewicht, p, n, aus, ziel);
}

template <bool Fest, bool Zwei>
std::int32_t Bloecke16(const Achsenreihe& ra, const Achsenreihe& rb, float gewicht, std::size_t p, std::int32_t n,
                       float* const* aus, const Mischziel& ziel) {
    return ra.deckend && (!Zwei || rb.deckend) ? Bloecke16<Fest, Zwei, true>(ra, rb, gewicht, p, n, aus, ziel)
                                               : Bloecke16<Fest, Zwei, false>(ra, rb, gewicht, p, n, aus, ziel);
}

// AchsenZeile's whole blocks of sixteen pixels, lane by lane the operations of the four-pixel loop.
std::int32_t Gewichte16(const Achsenreihe* reihen, std::int32_t stufen, float gewicht, std::size_t p, std::int32_t n,
                        float* const* aus, const Mischziel& ziel) {
    const Achsenreihe& ra = reihen[0];
    const Achsenreihe& rb = reihen[stufen - 1];
    bool fest = ra.wiederholt && rb.wiederholt;
    if (stufen == 2)
        return fest ? Bloecke16<true, true>(ra, rb, gewicht, p, n, aus, ziel) : Bloecke16<false, true>(ra, rb, gewicht, p, n, aus, ziel);
    return fest ? Bloecke16<true, false>(ra, rb, gewicht, p, n, aus, ziel) : Bloecke16<false, false>(ra, rb, gewicht, p, n, aus, ziel);
}

// A level row pair read straight from the level's pixels (Bildzeilen::Stufe::Tapfenster); the
// weights as in Achsenreihe.
struct Direktreihe {
    Achsenreihe reihe;
    const std::uint32_t* oben;
    const std::uint32_t* unten;
    const std::int32_t* basis;
    const std::int32_t* index;
    // The windows are 16 pixels wide (Bildzeilen::Stufe::Schmal).
    bool schmal;
};

// Whole numbers to floats; zero-masked with every lane kept (g++ 12 takes the plain form's
// undefined merge source for an uninitialised value here).
__attribute__((target("avx512f"))) inline __m512 Gleitend(__m512i q) { return _mm512_maskz_cvtepi32_ps(0xFFFF, q); }

// Channels R, G, B of the sixteen pixels of block j of a row pair: each tap's pixel moved into
// its lane from the two rows' windows, its bytes unpacked and converted (the values of the tap
// planes), then weighted as Ebene16 weights them. True when every tap is opaque (alpha is then
// the caller's, from taps of 255), else alpha too.
__attribute__((target("avx512f,avx512bw"))) inline bool Direktkanaele(const Direktreihe& r, std::size_t j,
                                                                     const Tapgewichte16& w, __m512* k) {
    const __m512i byte = _mm512_set1_epi32(0xFF);
    // Byte 2 (red) and byte 1 (green) of each pixel, zero-extended, in one shuffle each.
    const __m512i rot = _mm512_set4_epi32(static_cast<int>(0x8080800E), static_cast<int>(0x8080800A),
                                          static_cast<int>(0x80808006), static_cast<int>(0x80808002));
    const __m512i gruen = _mm512_set4_epi32(static_cast<int>(0x8080800D), static_cast<int>(0x80808009),
                                            static_cast<int>(0x80808005), static_cast<int>(0x80808001));
    const std::int32_t b = r.basis[j];
    const __m512i links = _mm512_loadu_si512(r.index + 32 * j), rechts = _mm512_loadu_si512(r.index + 32 * j + 16);
    __m512i p00, p10, p01, p11;
    if (r.schmal) {
        const __m512i o = _mm512_loadu_si512(r.oben + b), u = _mm512_loadu_si512(r.unten + b);
        p00 = _mm512_permutexvar_epi32(links, o);
        p10 = _mm512_permutexvar_epi32(rechts, o);
        p01 = _mm512_permutexvar_epi32(links, u);
        p11 = _mm512_permutexvar_epi32(rechts, u);
    } else {
        const __m512i oL = _mm512_loadu_si512(r.oben + b), oR = _mm512_loadu_si512(r.oben + b + 16);
        const __m512i uL = _mm512_loadu_si512(r.unten + b), uR = _mm512_loadu_si512(r.unten + b + 16);
        p00 = _mm512_permutex2var_epi32(oL, links, oR);
        p10 = _mm512_permutex2var_epi32(oL, rechts, oR);
        p01 = _mm512_permutex2var_epi32(uL, links, uR);
        p11 = _mm512_permutex2var_epi32(uL, rechts, uR);
    }
    k[0] = Summe16(Gleitend(_mm512_shuffle_epi8(p00, rot)), Gleitend(_mm512_shuffle_epi8(p10, rot)),
                   Gleitend(_mm512_shuffle_epi8(p01, rot)), Gleitend(_mm512_shuffle_epi8(p11, rot)), w);
    k[1] = Summe16(Gleitend(_mm512_shuffle_epi8(p00, gruen)), Gleitend(_mm512_shuffle_epi8(p10, gruen)),
                   Gleitend(_mm512_shuffle_epi8(p01, gruen)), Gleitend(_mm512_shuffle_epi8(p11, gruen)), w);
    k[2] = Summe16(Gleitend(_mm512_and_si512(p00, byte)), Gleitend(_mm512_and_si512(p10, byte)),
                   Gleitend(_mm512_and_si512(p01, byte)), Gleitend(_mm512_and_si512(p11, byte)), w);
    const __m512i voll = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    // Every tap is opaque where the alpha bytes of all four taps, and-ed, are 255.
    if (_mm512_cmplt_epu32_mask(_mm512_and_si512(_mm512_ternarylogic_epi32(p00, p10, p01, 0x80), p11), voll) == 0) return true;
    k[3] = Summe16(Gleitend(_mm512_srli_epi32(p00, 24)), Gleitend(_mm512_srli_epi32(p10, 24)), Gleitend(_mm512_srli_epi32(p01, 24)),
                   Gleitend(_mm512_srli_epi32(p11, 24)), w);
    return false;
}

// The rows of AchsenZeile whose taps lie in windows of 32 level pixels, read without tap planes:
// per lane the operations of Bloecke16<Fest, Zwei, Deckend, Ziel> on the same values, Deckend
// chosen per block. Blocks start at the fill's block `block0`; the last one may be partial (its
// lanes past n are neither read nor written).
template <bool Fest, bool Zwei, bool Ziel>
__attribute__((target("avx512f,avx512bw"))) void Direkt16(const Direktreihe& reiheA, const Direktreihe& reiheB, float gewicht,
                                                         std::size_t block0, std::int32_t n, float* const* aus,
                                                         const Mischziel& mischziel) {
    const Direktreihe ra = reiheA, rb = reiheB;
    const Mischziel ziel = mischziel;
    const auto [schwelle, eins, rest, anteil, ya, yb, gya, gyb] = Mischkonstanten(gewicht, ra.reihe.wy, rb.reihe.wy);
    float* const farben[4] = {aus[0], aus[1], aus[2], aus[3]};
    Tapgewichte16 festA{}, festB{};
    __m512 alphaA = eins, alphaB = eins, alpha = eins;
    if constexpr (Fest) {
        festA = Gewichtet16(ra.reihe, ya, gya, 0);
        alphaA = Deckalpha16(festA);
        if constexpr (Zwei) {
            festB = Gewichtet16(rb.reihe, yb, gyb, 0);
            alphaB = Deckalpha16(festB);
        }
        alpha = Zwei ? _mm512_add_ps(_mm512_mul_ps(alphaA, rest), _mm512_mul_ps(alphaB, anteil)) : alphaA;
    }
    for (std::int32_t i = 0; i < n; i += 16) {
        const __mmask16 da = n - i >= 16 ? __mmask16{0xFFFF} : static_cast<__mmask16>((1u << (n - i)) - 1);
        __m512 k[4], F = _mm512_setzero_ps();
        __mmask16 lassen = 0;
        if constexpr (Ziel) {
            // Lanes past n read coverage 0 and are left.
            F = _mm512_maskz_loadu_ps(da, ziel.f + i);
            lassen = _mm512_cmp_ps_mask(F, schwelle, _CMP_LT_OQ);
            if (lassen == 0xFFFF) continue;
        }
        const std::size_t j = block0 + static_cast<std::size_t>(i / 16);
        const auto spalte = static_cast<std::size_t>(i);
        const Tapgewichte16 wa = Fest ? festA : Gewichtet16(ra.reihe, ya, gya, spalte);
        const bool deckendA = Direktkanaele(ra, j, wa, k);
        if constexpr (Zwei) {
            const Tapgewichte16 wb = Fest ? festB : Gewichtet16(rb.reihe, yb, gyb, spalte);
            __m512 l[4];
            const bool deckendB = Direktkanaele(rb, j, wb, l);
            for (int c = 0; c < 3; ++c) k[c] = _mm512_add_ps(_mm512_mul_ps(k[c], rest), _mm512_mul_ps(l[c], anteil));
            if (Fest && deckendA && deckendB) {
                k[3] = alpha;
            } else {
                const __m512 a = deckendA ? (Fest ? alphaA : Deckalpha16(wa)) : k[3];
                const __m512 b = deckendB ? (Fest ? alphaB : Deckalpha16(wb)) : l[3];
                k[3] = _mm512_add_ps(_mm512_mul_ps(a, rest), _mm512_mul_ps(b, anteil));
            }
        } else if (deckendA) {
            k[3] = Fest ? alphaA : Deckalpha16(wa);
        }
        if constexpr (Ziel) {
            Schreibe16(ziel.z + i, k, F, lassen, da);
        } else {
            for (int c = 0; c < 4; ++c) _mm512_mask_storeu_ps(farben[c] + i, da, k[c]);
        }
    }
}

template <bool Fest>
void Direkt16(const Direktreihe* d, std::int32_t stufen, float gewicht, std::size_t block0, std::int32_t n, float* const* aus,
              const Mischziel& ziel) {
    if (stufen == 2) {
        if (ziel.z)
            Direkt16<Fest, true, true>(d[0], d[1], gewicht, block0, n, aus, ziel);
        else
            Direkt16<Fest, true, false>(d[0], d[1], gewicht, block0, n, aus, ziel);
    } else {
        if (ziel.z)
            Direkt16<Fest, false, true>(d[0], d[0], gewicht, block0, n, aus, ziel);
        else
            Direkt16<Fest, false, false>(d[0], d[0], gewicht, block0, n, aus, ziel);
    }
}

// The windows of blocks of sixteen of the fill's `breite` columns (Bildzeilen::Stufe::
// Tapfenster), for a level `stufenbreite` pixels wide; lanes past the fill's end repeat its last
// column.
void Direktfenster(Bildzeilen::Stufe& s, std::int32_t breite, std::int32_t stufenbreite) {
    s.Direkt = false;
    auto w = static_cast<std::size_t>(breite), bloecke = (w + 15) / 16;
    if (s.Taps.Basis.size() < bloecke) s.Taps.Basis.resize(bloecke);
    if (s.Taps.Index.size() < 32 * bloecke) s.Taps.Index.resize(32 * bloecke);
    // Windows of 16 pixels where every block's taps fit, else of 32.
    auto fenster = [&](std::int32_t weite) {
        if (stufenbreite < weite) return false;
        for (std::size_t j = 0; j < bloecke; ++j) {
            auto spalte = [&](std::size_t l) { return std::min(16 * j + l, w - 1); };
            std::int32_t unten = s.Spalte0[spalte(0)], oben = unten;
            for (std::size_t l = 0; l < 16; ++l) {
                std::size_t i = spalte(l);
                unten = std::min({unten, s.Spalte0[i], s.Spalte1[i]});
                oben = std::max({oben, s.Spalte0[i], s.Spalte1[i]});
            }
            std::int32_t basis = std::min(unten, stufenbreite - weite);
            if (oben - basis >= weite) return false;
            s.Taps.Basis[j] = basis;
            for (std::size_t l = 0; l < 16; ++l) {
                s.Taps.Index[32 * j + l] = s.Spalte0[spalte(l)] - basis;
                s.Taps.Index[32 * j + 16 + l] = s.Spalte1[spalte(l)] - basis;
            }
        }
        return true;
    };
    s.Schmal = fenster(16);
    if (!s.Schmal && !fenster(32)) return;
    s.Direkt = true;
}
#endif

// The alpha planes of a level row read at the tap columns.
const float* Alphaebenen(Bildzeilen& v, Bildzeilen::Zeile& z) {
    return z.Deckend ? Bildzeilen::Ausgerichtet(v.Deckwerte) : Bildzeilen::Ausgerichtet(z.Kanaele) + 3 * static_cast<std::size_t>(v.Platz);
}

// The slot of `v`'s level `s` holding level row `k` read at the tap columns, filled if needed;
// `andere` is the other row the caller needs, whose slot is kept. `alpha` is set to the row's
// alpha planes.
const float* Stufenzeile(Bildzeilen& v, Bildzeilen::Stufe& s, const Bildstufe& b, std::int32_t k, std::int32_t andere,
                         const float*& alpha) {
    for (auto& z : s.Zeilen)
        if (z.Index == k) {
            alpha = Alphaebenen(v, z);
            return Bildzeilen::Ausgerichtet(z.Kanaele);
        }
    Bildzeilen::Zeile& z = s.Zeilen[s.Zeilen[0].Index == andere ? 1 : 0];
    auto p = static_cast<std::size_t>(v.Platz);
    if (z.Kanaele.size() < 8 * p + 16) z.Kanaele.resize(8 * p + 16);
    const std::uint32_t* q = b.Pixel->data() + static_cast<std::size_t>(k) * static_cast<std::size_t>(b.Breite);
    float* f = Bildzeilen::Ausgerichtet(z.Kanaele);
    const __m128i byte = _mm_set1_epi32(0xFF);
    std::size_t i = 0;
    z.Deckend = false;
#if ORVANE_RASTER_AVX2
    if (Zeilenmischer::Bahnen >= 16) {
        z.Deckend = true;
        i = Taps16(q, s, f, p, z.Deckend);
    }
    if (Zeilenmischer::Bahnen >= 8 && i + 8 <= p) i = Taps8(q, s, f, i, p);
#endif
    for (; i + 4 <= p; i += 4)
        for (std::size_t t = 0; t < 2; ++t) {
            const std::int32_t* c = (t == 0 ? s.Spalte0 : s.Spalte1).data() + i;
            __m128i w = _mm_set_epi32(static_cast<int>(q[c[3]]), static_cast<int>(q[c[2]]), static_cast<int>(q[c[1]]),
                                      static_cast<int>(q[c[0]]));
            float* e = f + 4 * t * p + i;
            _mm_storeu_ps(e, _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(w, 16), byte)));
            _mm_storeu_ps(e + p, _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(w, 8), byte)));
            _mm_storeu_ps(e + 2 * p, _mm_cvtepi32_ps(_mm_and_si128(w, byte)));
            _mm_storeu_ps(e + 3 * p, _mm_cvtepi32_ps(_mm_srli_epi32(w, 24)));
        }
    for (; i < p; ++i) {
        std::uint32_t l = q[s.Spalte0[i]], rr = q[s.Spalte1[i]];
        f[i] = static_cast<float>((l >> 16) & 0xFF);
        f[p + i] = static_cast<float>((l >> 8) & 0xFF);
        f[2 * p + i] = static_cast<float>(l & 0xFF);
        f[3 * p + i] = static_cast<float>(l >> 24);
        f[4 * p + i] = static_cast<float>((rr >> 16) & 0xFF);
        f[5 * p + i] = static_cast<float>((rr >> 8) & 0xFF);
        f[6 * p + i] = static_cast<float>(rr & 0xFF);
        f[7 * p + i] = static_cast<float>(rr >> 24);
    }
    z.Index = k;
    alpha = Alphaebenen(v, z);
    // The next level row is read soon, after the blending of this one: start fetching its span.
    // The columns run one way, so the first and the last pixel of the fill bound its taps.
    if (k + 1 < b.Hoehe) {
        auto letzte = static_cast<std::size_t>(v.Breite - 1);
        const std::uint32_t* n = q + b.Breite;
        const auto* von = reinterpret_cast<const char*>(n + std::min(s.Spalte0[0], s.Spalte0[letzte]));
        const auto* bis = reinterpret_cast<const char*>(n + std::max(s.Spalte1[0], s.Spalte1[letzte]));
        for (; von <= bis; von += 64) _mm_prefetch(von, _MM_HINT_T0);
    }
    return f;
}

}  // namespace

namespace {

// The windows of blocks of k tap columns (see Bildzeilen::Stufe::Fenster).
void Fenster(Bildzeilen::Stufe& s, Bildzeilen::Stufe::Fenster& f, std::size_t k, std::int32_t breite, std::size_t p) {
    std::size_t bloecke = p / k;
    for (auto* t : {&f.Basis, &f.Rang0, &f.Rang1})
        if (t->size() < k * bloecke + k) t->resize(k * bloecke + k);
    auto fenster = static_cast<std::int32_t>(2 * k);
    for (std::size_t j = 0; j < bloecke; ++j) {
        std::int32_t unten = s.Spalte0[k * j], oben = s.Spalte1[k * j];
        for (std::size_t i = k * j; i < k * j + k; ++i) {
            unten = std::min({unten, s.Spalte0[i], s.Spalte1[i]});
            oben = std::max({oben, s.Spalte0[i], s.Spalte1[i]});
        }
        std::int32_t basis = breite >= fenster ? std::min(unten, breite - fenster) : -1;
        f.Basis[j] = basis >= 0 && oben - basis < fenster ? basis : -1;
        for (std::size_t i = k * j; i < k * j + k; ++i) {
            f.Rang0[i] = s.Spalte0[i] - basis;
            f.Rang1[i] = s.Spalte1[i] - basis;
        }
    }
}

}  // namespace

void Abtaster::Spalten(Bildzeilen& v) const {
    v.Stand = Bildzeilen::Unbrauchbar;
    if (v.Breite <= 0) return;
    auto bits = [](double d) {
        std::uint64_t u;
        std::memcpy(&u, &d, sizeof u);
        return u;
    };
    const Bildzeilen::Spaltenschluessel schluessel{bits(inverse.M11), bits(inverse.OffsetX), bits(cx), v.X, v.Breite,
                                                   stufeA->Breite, stufeB ? stufeB->Breite : -1,
                                                   Zeilenmischer::Bahnen >= 16 ? 16 : 8};
    if (v.GemachtGueltig && v.Gemacht == schluessel) {
        v.Stand = Bildzeilen::Bereit;
        return;
    }
    v.GemachtGueltig = false;
    auto p = static_cast<std::size_t>(v.Platz);
    for (int l = 0; l < (stufeB ? 2 : 1); ++l) {
        const Bildstufe& b = l == 0 ? *stufeA : *stufeB;
        Bildzeilen::Stufe& s = v.Stufen[l];
        for (auto* t : {&s.Spalte0, &s.Spalte1})
            if (t->size() < p) t->resize(p);
        for (auto* t : {&s.Wx, &s.Gx})
            if (t->size() < p + 16) t->resize(p + 16);
        float* wx = Bildzeilen::Ausgerichtet(s.Wx);
        float* gx = Bildzeilen::Ausgerichtet(s.Gx);
        double w = b.Breite;
        for (std::size_t i = 0; i < p; ++i) {
            // The expressions of BilinearZeile; without a y term the row's part is a zero, whose
            // sign vanishes when 0.5 is taken off. The padding columns sample column 0.
            double e = 0.5;
            if (i < static_cast<std::size_t>(v.Breite)) {
                double x = v.X + static_cast<double>(i) + 0.5;
                e = (x * inverse.M11 + 0.0 + inverse.OffsetX) * w / cx;
            }
            double ev = e - 0.5;
            if (!std::isfinite(ev)) return;
            double ux = std::floor(ev);
            s.Spalte0[i] = Lage(ux, b.Breite);
            s.Spalte1[i] = Lage(ux + 1, b.Breite);
            wx[i] = static_cast<float>(ev - ux);
            gx[i] = 1.0f - wx[i];
        }
        // Blocks of the fill start at any column: the weights must repeat with the lane width at
        // every column, compared by their bits.
        const std::size_t periode = Zeilenmischer::Bahnen >= 16 ? 16 : 8;
        s.Wiederholt = Zeilenmischer::Bahnen >= 8;
        for (std::size_t i = periode; s.Wiederholt && i < static_cast<std::size_t>(v.Breite); ++i)
            s.Wiederholt = std::memcmp(wx + i, wx + i - periode, sizeof(float)) == 0 &&
                           std::memcmp(gx + i, gx + i - periode, sizeof(float)) == 0;
        // Platz is a multiple of 16: with sixteen lanes no block of eight is left.
        if (Zeilenmischer::Bahnen >= 16)
            Fenster(s, s.Sechzehn, 16, b.Breite, p);
        else
            Fenster(s, s.Acht, 8, b.Breite, p);
        s.Direkt = false;
#if ORVANE_RASTER_AVX2
        if (Zeilenmischer::Bahnen >= 16) Direktfenster(s, v.Breite, b.Breite);
#endif
    }
    if (v.Deckwerte.size() < 5 * p + 16) v.Deckwerte.assign(5 * p + 16, 255.0f);
    v.Gemacht = schluessel;
    v.GemachtGueltig = true;
    v.Stand = Bildzeilen::Bereit;
}

bool Abtaster::AchsenZeile(std::int32_t x0, std::int32_t y, std::int32_t n, float* r, float* g, float* b, float* a,
                           Bildzeilen& v, std::uint32_t* z, const float* f) const {
    if (v.Stand == Bildzeilen::Offen) Spalten(v);
    if (v.Stand != Bildzeilen::Bereit || x0 < v.X || n <= 0 || std::int64_t{x0} + n > std::int64_t{v.X} + v.Breite)
        return false;
    double yy = y + 0.5;
    double f0 = (x0 + 0.5) * inverse.M12 + yy * inverse.M22 + inverse.OffsetY;
    Achsenreihe reihen[2];
    std::int32_t stufen = stufeB ? 2 : 1;
    auto p = static_cast<std::size_t>(v.Platz), o = static_cast<std::size_t>(x0 - v.X);
    std::int32_t zeile0[2], zeile1[2];
    float wy[2];
    for (std::int32_t l = 0; l < stufen; ++l) {
        const Bildstufe& s = l == 0 ? *stufeA : *stufeB;
        double fv = f0 * s.Hoehe / cy - 0.5;
        if (!std::isfinite(fv)) return false;
        double uy = std::floor(fv);
        zeile0[l] = Lage(uy, s.Hoehe);
        zeile1[l] = Lage(uy + 1, s.Hoehe);
        wy[l] = static_cast<float>(fv - uy);
    }
#if ORVANE_RASTER_AVX2
    // Rows whose taps lie in windows read them straight from the level rows.
    bool direkt = Zeilenmischer::Bahnen >= 16 && o % 16 == 0;
    for (std::int32_t l = 0; l < stufen; ++l) direkt = direkt && v.Stufen[l].Direkt;
    if (direkt) {
        Direktreihe d[2];
        bool fest = true;
        for (std::int32_t l = 0; l < stufen; ++l) {
            const Bildstufe& s = l == 0 ? *stufeA : *stufeB;
            Bildzeilen::Stufe& t = v.Stufen[l];
            const std::uint32_t* q = s.Pixel->data();
            auto zeile = [&](std::int32_t k) { return q + static_cast<std::size_t>(k) * static_cast<std::size_t>(s.Breite); };
            d[l] = Direktreihe{Achsenreihe{nullptr, nullptr, nullptr, nullptr, Bildzeilen::Ausgerichtet(t.Wx) + o,
                                           Bildzeilen::Ausgerichtet(t.Gx) + o, wy[l], false, t.Wiederholt},
                               zeile(zeile0[l]), zeile(zeile1[l]), t.Taps.Basis.data(), t.Taps.Index.data(), t.Schmal};
            fest = fest && t.Wiederholt;
        }
        float* aus[4] = {r, g, b, a};
        const Mischziel ziel{z, f};
        if (fest)
            Direkt16<true>(d, stufen, gewicht, o / 16, n, aus, ziel);
        else
            Direkt16<false>(d, stufen, gewicht, o / 16, n, aus, ziel);
        return true;
    }
#endif
    for (std::int32_t l = 0; l < stufen; ++l) {
        const Bildstufe& s = l == 0 ? *stufeA : *stufeB;
        std::int32_t k0 = zeile0[l], k1 = zeile1[l];
        Bildzeilen::Stufe& t = v.Stufen[l];
        const float *obenA = nullptr, *untenA = nullptr;
        const float* oben = Stufenzeile(v, t, s, k0, k1, obenA);
        const float* unten = Stufenzeile(v, t, s, k1, k0, untenA);
        const float* voll = Bildzeilen::Ausgerichtet(v.Deckwerte);
        reihen[l] = Achsenreihe{oben + o, unten + o, obenA + o, untenA + o, Bildzeilen::Ausgerichtet(t.Wx) + o,
                                Bildzeilen::Ausgerichtet(t.Gx) + o, wy[l], obenA == voll && untenA == voll, t.Wiederholt};
    }
    const __m128 eins = _mm_set1_ps(1.0f), teil = _mm_set1_ps(Teil);
    const __m128 rest = _mm_set1_ps(1 - gewicht), anteil = _mm_set1_ps(gewicht);
    // The four taps of Taps::Farben from the planes, in its order of operations.
    auto stufe = [&](const Achsenreihe& e, std::size_t i, __m128* k) {
        __m128 x = _mm_loadu_ps(e.wx + i), gx = _mm_loadu_ps(e.gx + i);
        __m128 yv = _mm_set1_ps(e.wy), gy = _mm_sub_ps(eins, yv);
        __m128 w00 = _mm_mul_ps(gx, gy), w10 = _mm_mul_ps(x, gy), w01 = _mm_mul_ps(gx, yv), w11 = _mm_mul_ps(x, yv);
        for (std::size_t c = 0; c < 4; ++c) {
            const float* ob = c == 3 ? e.obenA : e.oben + c * p;
            const float* un = c == 3 ? e.untenA : e.unten + c * p;
            __m128 summe = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(ob + i), w00),
                                      _mm_mul_ps(_mm_loadu_ps(ob + 4 * p + i), w10));
            summe = _mm_add_ps(summe, _mm_mul_ps(_mm_loadu_ps(un + i), w01));
            summe = _mm_add_ps(summe, _mm_mul_ps(_mm_loadu_ps(un + 4 * p + i), w11));
            k[c] = _mm_mul_ps(summe, teil);
        }
    };
    float* aus[4] = {r, g, b, a};
    std::int32_t i = 0;
#if ORVANE_RASTER_AVX2
    const Mischziel ziel{z, f};
    if (Zeilenmischer::Bahnen >= 16) i = Gewichte16(reihen, stufen, gewicht, p, n, aus, ziel);
    if (Zeilenmischer::Bahnen >= 8 && i + 8 <= n) i = Gewichte8(reihen, stufen, gewicht, p, i, n, aus, ziel);
#endif
    const std::int32_t erster = i;
    for (; i < n; i += 4) {
        __m128 k[4], l[4];
        auto j = static_cast<std::size_t>(i);
        stufe(reihen[0], j, k);
        if (stufen == 2) {
            stufe(reihen[1], j, l);
            for (int c = 0; c < 4; ++c) k[c] = _mm_add_ps(_mm_mul_ps(k[c], rest), _mm_mul_ps(l[c], anteil));
        }
        if (i + 4 <= n) {
            for (int c = 0; c < 4; ++c) _mm_storeu_ps(aus[c] + i, k[c]);
        } else {
            alignas(16) float t[4];
            for (int c = 0; c < 4; ++c) {
                _mm_store_ps(t, k[c]);
                std::copy_n(t, n - i, aus[c] + i);
            }
        }
    }
    if (z && erster < n) Zeilenmischer::Farbig(z + erster, f + erster, r + erster, g + erster, b + erster, a + erster, n - erster);
    return true;
}

}  // namespace orvane::ui
#endif
