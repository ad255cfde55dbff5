/*
 * Expands contours into filled shapes for a pen. Erzeuge loads one contour at a time into punkte_,
 * merges points that nearly coincide and passes them to Polylinie, directly or through Stricheln,
 * which calls Polylinie once per dash. Quads, joins and caps all end in Polygon or Kreis, the two
 * places that append to ziel_. The helpers depend on ziel_, stift_ and h_, which Erzeuge sets
 * first. Once voll_ is set the loops stop, and Erzeuge empties the target instead of leaving a
 * partial outline.
 */
#include "ui/grafik/Strichzieher.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::ui {

Strichzieher::Strichzieher() {
    punkte_.reserve(256);
    strich_.reserve(256);
    richtungen_.reserve(256);
    kreis_.reserve(256);
}

void Strichzieher::Erzeuge(const Konturen& quelle, const Pen& stift, Konturen& ziel, double breite) {
    ziel.Leere();
    ziel_ = &ziel;
    stift_ = &stift;
    voll_ = false;
    strichpunkte_ = 0;
    // A NaN width survives std::min and fails the check below, so it leaves the target empty just
    // as zero does.
    h_ = std::min(breite, 10000000.0) * 0.5;
    if (!(h_ > 0)) return;
    double summe = 0;
    for (double s : stift.DashArray) summe += s;
    for (const Kontur& k : quelle.Konturliste) {
        punkte_.clear();
        for (std::int32_t i = 0; i < k.Anzahl; ++i) {
            auto j = static_cast<std::size_t>(k.Start + i);
            punkte_.push_back(Point{quelle.X[j], quelle.Y[j]});
        }
        Entdopple(punkte_);
        // A start point repeated at the end would make the closing segment zero long.
        if (k.Geschlossen && punkte_.size() > 1 && !Getrennt(punkte_.front(), punkte_.back()))
            punkte_.pop_back();
        // An empty or very short pattern is drawn solid; Stricheln relies on this for a positive
        // period in its fmod.
        if (summe * breite >= 0.1)
            Stricheln(k.Geschlossen, breite);
        else
            Polylinie(punkte_, k.Geschlossen, true);
        if (voll_) break;
    }
    if (voll_) ziel.Leere();
}

std::int32_t Strichzieher::Kreisseiten(double h) {
    if (h <= 0.1) return 8;
    // The side of an n-sided circle strays h * (1 - cos(pi / n)) from the arc, and n keeps that
    // within 0.1. With h = 10, pi / acos(0.99) is about 22.2, giving 23 sides.
    double n = std::ceil(std::numbers::pi / std::acos(1 - 0.1 / h));
    if (!(n >= 8)) return 8;
    return n > 256 ? 256 : static_cast<std::int32_t>(n);
}

bool Strichzieher::Getrennt(Point a, Point b) {
    double dx = b.X - a.X, dy = b.Y - a.Y;
    // The length is at least the larger difference: most points need no square root.
    if (std::fabs(dx) > 1e-9 || std::fabs(dy) > 1e-9) return true;
    return std::hypot(dx, dy) > 1e-9;
}

// Compacts in place. Each point is compared with the last one kept, not with its direct
// predecessor, so a run of tiny steps still yields a point once it has moved far enough.
void Strichzieher::Entdopple(std::vector<Point>& p) {
    if (p.empty()) return;
    std::size_t n = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        if (Getrennt(p[n - 1], p[i])) p[n++] = p[i];
    p.resize(n);
}

Point Strichzieher::Richtung(Point a, Point b) {
    double dx = b.X - a.X, dy = b.Y - a.Y, l = std::hypot(dx, dy);
    if (!(l > 0)) return Point{0, 0};
    return Point{dx / l, dy / l};
}

bool Strichzieher::Voll() {
    if (!voll_) voll_ = ziel_->Anzahl > HoechstePunkte;
    return voll_;
}

void Strichzieher::Polylinie(std::vector<Point>& p, bool geschlossen, bool entdoppelt) {
    if (!entdoppelt) Entdopple(p);
    auto n = p.size();
    if (n == 0) return;
    // A line shrunk to one point has no direction: open it becomes a dot, closed it draws nothing.
    if (n == 1) {
        if (!geschlossen) Punktkappe(p[0]);
        return;
    }
    std::size_t e = geschlossen ? n : n - 1;
    // Each segment's direction once: its quad and the joins at both ends use it.
    richtungen_.resize(e);
    // The point after p[i] without a division per segment.
    auto nach = [&](std::size_t i) -> const Point& { return i + 1 == n ? p[0] : p[i + 1]; };
    for (std::size_t i = 0; i < e; ++i) richtungen_[i] = Richtung(p[i], nach(i));
    for (std::size_t i = 0; i < e && !Voll(); ++i) Viereck(p[i], nach(i), richtungen_[i]);
    if (geschlossen) {
        for (std::size_t j = 0; j < n && !Voll(); ++j) Verbindung(p[j], richtungen_[j == 0 ? n - 1 : j - 1], richtungen_[j]);
    } else {
        for (std::size_t j = 1; j < e && !Voll(); ++j) Verbindung(p[j], richtungen_[j - 1], richtungen_[j]);
        // Both cap directions point away from the line, because a square cap is extended along
        // them.
        if (!Voll()) Kappe(p[0], Richtung(p[1], p[0]));
        if (!Voll()) Kappe(p[n - 1], Richtung(p[n - 2], p[n - 1]));
    }
}

void Strichzieher::Viereck(Point a, Point b) { Viereck(a, b, Richtung(a, b)); }

void Strichzieher::Viereck(Point a, Point b, Point u) {
    // The offset is u turned by a quarter and scaled to h_: from (0,0) to (10,0) with h_ = 2 the
    // corners lie at y = 2 and y = -2.
    double ox = -u.Y * h_, oy = u.X * h_;
    Point q[4] = {{a.X + ox, a.Y + oy}, {b.X + ox, b.Y + oy}, {b.X - ox, b.Y - oy}, {a.X - ox, a.Y - oy}};
    Polygon(q, 4);
}

void Strichzieher::Verbindung(Point p1, Point e, Point f) {
    double c = e.X * f.Y - e.Y * f.X;
    if (std::fabs(c) < 1e-9 && e.X * f.X + e.Y * f.Y > 0) return;
    if (stift_->LineJoin == PenLineJoin::Round) {
        Kreis(p1);
        return;
    }
    // The sign of the cross product picks the outer side of the turn, where the two quads leave a
    // wedge open.
    double m = c > 0 ? -h_ : h_;
    Point q1{p1.X - e.Y * m, p1.Y + e.X * m};
    Point q2{p1.X - f.Y * m, p1.Y + f.X * m};
    if (stift_->LineJoin == PenLineJoin::Miter) {
        double vx = q1.X + q2.X - 2 * p1.X, vy = q1.Y + q2.Y - 2 * p1.Y;
        double a = std::hypot(vx, vy);
        if (a > 1e-12) {
            // b is the cosine of half the turn, so 1 / b is the miter length in half widths. A
            // right angle gives b = 0.707 and a length of 1.414; beyond MiterLimit the join falls
            // through to the bevel triangle.
            double b = ((q1.X - p1.X) * vx + (q1.Y - p1.Y) * vy) / (a * h_);
            if (b > 1e-12 && stift_->MiterLimit >= 1 / b) {
                double l = h_ / b / a;
                Point q[4] = {p1, q1, {p1.X + vx * l, p1.Y + vy * l}, q2};
                Polygon(q, 4);
                return;
            }
        }
    }
    Point q[3] = {p1, q1, q2};
    Polygon(q, 3);
}

void Strichzieher::Kappe(Point p, Point richtung) {
    switch (stift_->LineCap) {
        case PenLineCap::Square: Viereck(p, Point{p.X + richtung.X * h_, p.Y + richtung.Y * h_}); break;
        case PenLineCap::Round: Kreis(p); break;
        default: break;
    }
}

void Strichzieher::Punktkappe(Point p) {
    switch (stift_->LineCap) {
        case PenLineCap::Square: {
            Point q[4] = {{p.X - h_, p.Y - h_}, {p.X + h_, p.Y - h_}, {p.X + h_, p.Y + h_}, {p.X - h_, p.Y + h_}};
            Polygon(q, 4);
            break;
        }
        case PenLineCap::Round: Kreis(p); break;
        default: break;
    }
}

void Strichzieher::Kreis(Point p) {
    std::int32_t n = Kreisseiten(h_);
    if (Voll()) return;
    // The unit circle's corners are kept for the last side count: a stroke has one width.
    if (static_cast<std::int32_t>(kreis_.size()) != n) {
        kreis_.resize(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) {
            double w = 2 * std::numbers::pi * i / n;
            kreis_[static_cast<std::size_t>(i)] = Point{std::cos(w), std::sin(w)};
        }
    }
    std::int32_t start = ziel_->Anzahl;
    for (const Point& e : kreis_) ziel_->Punkt(static_cast<float>(p.X + h_ * e.X), static_cast<float>(p.Y + h_ * e.Y));
    ziel_->BeendeKontur(start, true);
}

void Strichzieher::Polygon(const Point* p, std::int32_t n) {
    // Twice the signed area. Negative shapes are written backwards so that the windings of
    // overlapping pieces add up instead of cancelling to a hole.
    double flaeche = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const Point& a = p[i];
        const Point& b = i + 1 == n ? p[0] : p[i + 1];
        flaeche += a.X * b.Y - b.X * a.Y;
    }
    if (Voll()) return;
    std::int32_t start = ziel_->Anzahl;
    for (std::int32_t i = 0; i < n; ++i) {
        const Point& q = flaeche >= 0 ? p[i] : p[n - 1 - i];
        ziel_->Punkt(static_cast<float>(q.X), static_cast<float>(q.Y));
    }
    ziel_->BeendeKontur(start, true);
}

void Strichzieher::Stricheln(bool geschlossen, double breite) {
    const auto& muster = stift_->DashArray;
    auto k = muster.size();
    double periode = 0;
    for (double s : muster) periode += s * breite;
    // An odd pattern swaps dashes and gaps on its second pass: one entry of 3 at width 2 gives 6
    // on, 6 off and a period of 12.
    if (k % 2 == 1) periode *= 2;
    double a = std::fmod(stift_->DashOffset * breite, periode);
    if (a < 0) a += periode;
    if (!std::isfinite(a)) a = 0;
    std::size_t b = 0;
    std::size_t paritaet = 0;
    // Finds the entry in which the offset falls. Pattern {3, 1}, width 2, offset 3.5: a = 7 passes
    // the dash of 6, leaving 1 inside the gap of 2. Parity, not b, tells dash from gap, since an
    // odd pattern uses each entry as both.
    for (std::size_t i = 0; i < 2 * k; ++i) {
        if (a >= muster[b] * breite) {
            a -= muster[b] * breite;
            b = (b + 1) % k;
            ++paritaet;
        } else {
            break;
        }
    }
    bool an = paritaet % 2 == 0;
    strich_.clear();
    auto n = punkte_.size();
    if (n == 0) return;
    if (an) strich_.push_back(punkte_[0]);
    double r = muster[b] * breite - a;
    std::size_t segmente = geschlossen ? n : n - 1;
    for (std::size_t i = 0; i < segmente; ++i) {
        Point p = punkte_[i], q = punkte_[(i + 1) % n];
        double m = std::hypot(q.X - p.X, q.Y - p.Y);
        double t = 0;
        // The comparison is strict, so a dash ending on a vertex is cut at the start of the next
        // segment. That repeats the vertex in strich_, which is why Polylinie has to remove
        // duplicates here.
        while (!voll_ && r < m - t) {
            if (++strichpunkte_ > HoechstePunkte) {
                voll_ = true;
                return;
            }
            t += r;
            Point z{p.X + (q.X - p.X) * t / m, p.Y + (q.Y - p.Y) * t / m};
            if (an) {
                strich_.push_back(z);
                Polylinie(strich_, false, false);
                strich_.clear();
            } else {
                strich_.clear();
                strich_.push_back(z);
            }
            b = (b + 1) % k;
            an = !an;
            r = muster[b] * breite;
        }
        if (voll_) return;
        // The unused rest carries over, so dashes run on round corners.
        r -= m - t;
        if (an) strich_.push_back(q);
    }
    if (an && !strich_.empty()) Polylinie(strich_, false, false);
}

}  // namespace orvane::ui
