// Hit tests of a geometry, computed on the path without rasterising: the fill test by winding
// numbers over a flattened path, the stroke test by distance to flattened segments plus explicit
// join and cap regions. Nothing allocates; the walk stops at the first hit.

#include <algorithm>
#include <cmath>

#include "ui/grafik/Argumente.h"
#include "ui/grafik/PathGeometry.h"
#include "ui/grafik/Pen.h"

namespace orvane::ui {

namespace {

Point Minus(Point a, Point b) { return {a.X - b.X, a.Y - b.Y}; }
double Punkt(Point a, Point b) { return a.X * b.X + a.Y * b.Y; }
double Kreuz(Point a, Point b) { return a.X * b.Y - a.Y * b.X; }
double Laenge(Point a) { return std::hypot(a.X, a.Y); }

Point AufQuadratisch(Point a, Point c, Point e, double t) {
    double u = 1 - t;
    return {u * u * a.X + 2 * u * t * c.X + t * t * e.X, u * u * a.Y + 2 * u * t * c.Y + t * t * e.Y};
}

Point AufKubisch(Point a, Point b, Point c, Point d, double t) {
    double u = 1 - t;
    double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return {w0 * a.X + w1 * b.X + w2 * c.X + w3 * d.X, w0 * a.Y + w1 * b.Y + w2 * c.Y + w3 * d.Y};
}

// Winding contribution of the edge a→b for the point p.
int Kante(Point a, Point b, Point p) {
    // Counts edges that cross the horizontal line through p on the side of larger X: (5,0) to
    // (5,10) with p = (0,5) gives c = 50 and so 1. An edge includes its lower Y but not its upper
    // one, so a vertex level with p is not counted twice.
    double c = (b.X - a.X) * (p.Y - a.Y) - (p.X - a.X) * (b.Y - a.Y);
    if (a.Y <= p.Y) return b.Y > p.Y && c > 0 ? 1 : 0;
    return b.Y <= p.Y && c < 0 ? -1 : 0;
}

// Points on an edge count as inside, for either orientation; a degenerate triangle holds nothing.
bool Dreieck(Point a, Point b, Point c, Point p) {
    if (Kreuz(Minus(b, a), Minus(c, a)) == 0) return false;
    double d1 = Kreuz(Minus(b, a), Minus(p, a));
    double d2 = Kreuz(Minus(c, b), Minus(p, b));
    double d3 = Kreuz(Minus(a, c), Minus(p, c));
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

}  // namespace

bool PathGeometry::Contains(double x, double y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    const Rect& g = grenzen_;
    if (!(x >= g.X && x <= g.X + g.Width && y >= g.Y && y <= g.Y + g.Height)) return false;
    Point p{x, y}, aktuell{}, start{};
    long s = 0;
    std::size_t i = 0;
    const auto& pu = punkte_;
    for (PathVerb verb : *verben_) {
        auto n = static_cast<std::size_t>(PunkteVon(verb));
        if (i + n > pu.size()) break;
        switch (verb) {
            case PathVerb::MoveTo:
                // Filling treats an open figure as closed, so its missing edge is added before the
                // next one starts.
                s += Kante(aktuell, start, p);
                start = aktuell = pu[i];
                break;
            case PathVerb::LineTo:
                s += Kante(aktuell, pu[i], p);
                aktuell = pu[i];
                break;
            case PathVerb::QuadraticTo:
            case PathVerb::CubicTo: {
                Point vorher = aktuell;
                for (int k = 1; k <= 16; ++k) {
                    // aktuell stays at the curve's start until all 16 chords are done; the last
                    // chord takes the stored end point so that no rounding gap opens.
                    Point q = k == 16 ? pu[i + n - 1]
                              : verb == PathVerb::QuadraticTo
                                  ? AufQuadratisch(aktuell, pu[i], pu[i + 1], k / 16.0)
                                  : AufKubisch(aktuell, pu[i], pu[i + 1], pu[i + 2], k / 16.0);
                    s += Kante(vorher, q, p);
                    vorher = q;
                }
                aktuell = pu[i + n - 1];
                break;
            }
            case PathVerb::Close:
                s += Kante(aktuell, start, p);
                aktuell = start;
                break;
        }
        i += n;
    }
    s += Kante(aktuell, start, p);
    // The remainder can be -1, hence the comparison with 0. With s = 2 the point is inside for
    // Nonzero and outside otherwise.
    return fillRule_ == FillRule::Nonzero ? s != 0 : (s % 2) != 0;
}

// Tests one contour at a time against P. Calls run Beginne, Segment for each piece, then Ende,
// which needs Erste, Letzte and N for the caps or the closing join. Getroffen is kept across
// contours and ends the walk.
struct PathGeometry::Konturtest {
    PenLineCap Kappe;
    PenLineJoin Verbindung;
    Point P;
    double Hw;
    double Gehrung;
    Point Start{}, Aktuell{};
    bool Offen = false;
    bool Getroffen = false;
    bool SegmentGesehen = false;
    int N = 0;
    Point Erste{}, Letzte{};

    bool Rund(Point v) const {
        Point d = Minus(P, v);
        return Punkt(d, d) <= Hw * Hw;
    }

    void Verbinde(Point v, Point u0, Point u1, bool rund) {
        if (rund || Verbindung == PenLineJoin::Round) {
            if (Rund(v)) Getroffen = true;
            return;
        }
        double h = Punkt(u0, u1), l = Kreuz(u0, u1);
        if (h > 0 && std::abs(l) < 1e-12) return;
        // Selects the outer side of the turn, where the segment rectangles leave a gap.
        double sigma = l > 0 ? -1 : 1;
        Point w0{sigma * Hw * -u0.Y, sigma * Hw * u0.X};
        Point w1{sigma * Hw * -u1.Y, sigma * Hw * u1.X};
        Point a{v.X + w0.X, v.Y + w0.Y}, b{v.X + w1.X, v.Y + w1.Y};
        // The bevel triangle is part of the miter as well, and is all that remains of it once the
        // limit is exceeded.
        if (Dreieck(v, a, b, P)) {
            Getroffen = true;
            return;
        }
        if (Verbindung == PenLineJoin::Bevel) return;
        double h2 = 1 + h;
        // h is the cosine of the turn, so sqrt(2 / h2) is the miter length in half widths: 1.414
        // at a right angle. Near a reversal h2 goes to 0 and the tip would run off to infinity.
        if (h2 < 1e-9 || std::sqrt(2 / h2) > Gehrung) return;
        Point t{v.X + (w0.X + w1.X) / h2, v.Y + (w0.Y + w1.Y) / h2};
        if (Dreieck(v, a, t, P) || Dreieck(v, t, b, P)) Getroffen = true;
    }

    void Segment(Point a, Point b, bool sehne) {
        // Noted before the early return, because an open contour of zero length can still get a
        // dot from its cap.
        SegmentGesehen = true;
        Aktuell = b;
        Point d = Minus(b, a);
        // Dividing by the larger component first keeps the length computation in range for extreme
        // values.
        double m = std::max(std::abs(d.X), std::abs(d.Y));
        if (!(m > 0) || !std::isfinite(m)) return;
        Point dm{d.X / m, d.Y / m};
        double lm = Laenge(dm);
        Point u{dm.X / lm, dm.Y / lm};
        double L = lm * m;
        // Must run before Letzte is overwritten: it joins the previous direction to the new one.
        if (N > 0) Verbinde(a, Letzte, u, sehne);
        if (N == 0) Erste = u;
        ++N;
        Letzte = u;
        if (Getroffen) return;
        Point q = Minus(P, a);
        // Projects P onto the segment: from (0,0) to (10,0) with Hw = 2, P = (4,1.5) lies 4 along
        // and 1.5 aside, a hit.
        double entlang = Punkt(q, u);
        if (entlang >= 0 && entlang <= L && std::abs(Kreuz(q, u)) <= Hw) Getroffen = true;
    }

    void Beginne(Point p) {
        Start = Aktuell = p;
        Offen = true;
        SegmentGesehen = false;
        N = 0;
    }

    void Ende(bool geschlossen) {
        // After a Close the contour is already finished, so the call from the next MoveTo does
        // nothing.
        if (!Offen) return;
        Offen = false;
        if (Getroffen) return;
        if (N > 0) {
            if (geschlossen) {
                Verbinde(Start, Letzte, Erste, false);
                return;
            }
            if (Kappe == PenLineCap::Square) {
                Point a = Minus(P, Start);
                double e = Punkt(a, Erste);
                // The cap reaches Hw backwards from the start, hence the negative range; at the
                // other end it reaches forwards.
                if (e >= -Hw && e <= 0 && std::abs(Kreuz(a, Erste)) <= Hw) Getroffen = true;
                Point b = Minus(P, Aktuell);
                double f = Punkt(b, Letzte);
                if (f >= 0 && f <= Hw && std::abs(Kreuz(b, Letzte)) <= Hw) Getroffen = true;
            } else if (Kappe == PenLineCap::Round) {
                if (Rund(Start) || Rund(Aktuell)) Getroffen = true;
            }
            return;
        }
        // A closed contour without length, or a lone MoveTo, paints nothing.
        if (geschlossen || !SegmentGesehen) return;
        if (Kappe == PenLineCap::Round && Rund(Start)) Getroffen = true;
        if (Kappe == PenLineCap::Square && std::abs(P.X - Start.X) <= Hw && std::abs(P.Y - Start.Y) <= Hw)
            Getroffen = true;
    }

    void OeffneFallsNoetig() {
        // Drawing on after Close begins a new contour at the old start, where Close left Aktuell.
        if (!Offen) Beginne(Aktuell);
    }
};

bool PathGeometry::StrokeContains(const Pen* pen, double x, double y) const {
    if (!pen) FehltArgument("pen");
    double hw = pen->Thickness * 0.5;
    if (!(hw > 0) || !std::isfinite(x) || !std::isfinite(y) || verben_->empty()) return false;
    Rect b = EngeGrenzen();
    // A square cap's corner lies about 1.414 half widths out, so 1.5 covers it; a miter tip can
    // reach MiterLimit. Thickness 4 and limit 10 widen the bounds by 20.
    double f = pen->LineJoin != PenLineJoin::Miter ? 1.5 : std::max(pen->MiterLimit, 1.5);
    double g = hw * f;
    if (b.X - g > x || b.X + b.Width + g < x || b.Y - g > y || b.Y + b.Height + g < y) return false;

    // Aggregate initialisation: the order must match the first five fields of Konturtest.
    Konturtest k{pen->LineCap, pen->LineJoin, Point{x, y}, hw, pen->MiterLimit};
    std::size_t i = 0;
    const auto& pu = punkte_;
    for (PathVerb verb : *verben_) {
        if (k.Getroffen) break;
        auto n = static_cast<std::size_t>(PunkteVon(verb));
        if (i + n > pu.size()) break;
        switch (verb) {
            case PathVerb::MoveTo:
                k.Ende(false);
                k.Beginne(pu[i]);
                break;
            case PathVerb::LineTo:
                k.OeffneFallsNoetig();
                k.Segment(k.Aktuell, pu[i], false);
                break;
            case PathVerb::QuadraticTo:
            case PathVerb::CubicTo: {
                k.OeffneFallsNoetig();
                Point a = k.Aktuell;
                double m;
                if (verb == PathVerb::QuadraticTo) {
                    m = Laenge({a.X - 2 * pu[i].X + pu[i + 1].X, a.Y - 2 * pu[i].Y + pu[i + 1].Y});
                } else {
                    double m1 = Laenge({a.X - 2 * pu[i].X + pu[i + 1].X, a.Y - 2 * pu[i].Y + pu[i + 1].Y});
                    double m2 = Laenge({pu[i].X - 2 * pu[i + 1].X + pu[i + 2].X, pu[i].Y - 2 * pu[i + 1].Y + pu[i + 2].Y});
                    // A cubic's second derivative is at most 6 times the larger difference,
                    // against 2 times for a quadratic, hence the 3.
                    m = 3 * std::max(m1, m2);
                }
                // With n chords the curve strays at most m / (4 * n * n) from them, so rounding up
                // the root keeps that within 0.25: m = 50 gives 8 chords and about 0.2.
                double wurzel = std::ceil(std::sqrt(m));
                // Converting infinity or NaN to int is undefined, so both are ruled out before the
                // cast; 1024 caps the work.
                int sehnen = std::isfinite(wurzel) ? static_cast<int>(std::clamp(wurzel, 1.0, 1024.0)) : 1024;
                Point vorher = a;
                for (int s = 1; s <= sehnen && !k.Getroffen; ++s) {
                    double t = static_cast<double>(s) / sehnen;
                    Point q = s == sehnen ? pu[i + n - 1]
                              : verb == PathVerb::QuadraticTo ? AufQuadratisch(a, pu[i], pu[i + 1], t)
                                                              : AufKubisch(a, pu[i], pu[i + 1], pu[i + 2], t);
                    // Joints between chords of one curve are tested as round joins.
                    k.Segment(vorher, q, s > 1);
                    vorher = q;
                }
                k.Aktuell = pu[i + n - 1];
                break;
            }
            case PathVerb::Close:
                if (k.Offen) {
                    if (k.N > 0) {
                        Point ende = k.Aktuell;
                        // The closing segment is left out if the end already meets the start;
                        // Ende(true) then tests the join there.
                        if (!(ende == k.Start)) k.Segment(ende, k.Start, false);
                        k.Ende(true);
                    }
                    k.Offen = false;
                    k.Aktuell = k.Start;
                }
                break;
        }
        i += n;
    }
    // A last contour left open gets its caps tested only here.
    k.Ende(false);
    return k.Getroffen;
}

}  // namespace orvane::ui
