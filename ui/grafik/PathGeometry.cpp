/*
 * Keeps a path as a shared list of verbs plus its own list of points, builds the basic shapes and
 * measures them. Predefined shapes take their verbs from static arrays, so refilling a shape
 * rewrites points only. The Als methods write the points and recompute the coarse bounds at once,
 * while the Setze methods only write and need Fertig afterwards. EngeGrenzen walks verbs and
 * points in step to find the real extent of the curves and caches it until the next Neuberechnen.
 */
#include "ui/grafik/PathGeometry.h"

#include <cmath>

#include "ui/grafik/Argumente.h"

namespace orvane::ui {

namespace {

using V = PathVerb;

// Repeats the verbs mal times in one immutable array, so a single geometry can hold two figures of
// the same shape.
Verben Verbfolge(std::initializer_list<PathVerb> teile, int mal) {
    std::vector<PathVerb> v;
    for (int i = 0; i < mal; ++i) v.insert(v.end(), teile);
    return std::make_shared<const std::vector<PathVerb>>(std::move(v));
}

const std::initializer_list<PathVerb> RechteckTeile = {V::MoveTo, V::LineTo, V::LineTo, V::LineTo, V::Close};
const std::initializer_list<PathVerb> RundTeile = {V::MoveTo, V::LineTo, V::CubicTo, V::LineTo, V::CubicTo,
                                                   V::LineTo, V::CubicTo, V::LineTo, V::CubicTo, V::Close};

// The shared verb arrays; identity tells the shape kind of a buffer.
const Verben& FormVerben(int kind) {
    // Created on the first call and then kept, so the same pointer comes back for a kind each
    // time; IstForm depends on that.
    static const Verben rechteck = Verbfolge(RechteckTeile, 1);
    static const Verben rund = Verbfolge(RundTeile, 1);
    static const Verben ellipse =
        Verbfolge({V::MoveTo, V::CubicTo, V::CubicTo, V::CubicTo, V::CubicTo, V::Close}, 1);
    static const Verben linie = Verbfolge({V::MoveTo, V::LineTo}, 1);
    switch (kind) {
        case 0: return rechteck;
        case 1: return rund;
        case 2: return ellipse;
        default: return linie;
    }
}

// These arrays are separate from the single ones, so IstForm answers false for a buffer with two
// figures.
const Verben& DoppelVerben(bool rund) {
    static const Verben rechtecke = Verbfolge(RechteckTeile, 2);
    static const Verben runde = Verbfolge(RundTeile, 2);
    return rund ? runde : rechtecke;
}

// Must agree with the verb lists: a rounded rectangle has one MoveTo, four LineTo and four
// CubicTo, which makes 1 + 4 + 4 * 3 = 17 points, and an ellipse has 1 + 4 * 3 = 13.
std::size_t FormPunkte(int kind) {
    switch (kind) {
        case 0: return 4;
        case 1: return 17;
        case 2: return 13;
        default: return 2;
    }
}

}  // namespace

PathGeometry::PathGeometry(Verben verben, std::vector<Point> punkte, FillRule fillRule)
    : verben_(std::move(verben)), punkte_(std::move(punkte)), fillRule_(fillRule) {
    // EngeGrenzen dereferences the list without a check, so null is replaced by an empty list.
    if (!verben_) verben_ = std::make_shared<const std::vector<PathVerb>>();
    Neuberechnen();
}

// Boxes all points including control points, so for curves the result can be larger than that of
// EngeGrenzen. The cached tight box is dropped here because the points may have changed.
void PathGeometry::Neuberechnen() {
    engeGueltig_ = false;
    if (punkte_.empty()) {
        grenzen_ = Rect{};
        return;
    }
    double minX = punkte_[0].X, maxX = minX, minY = punkte_[0].Y, maxY = minY;
    for (const auto& p : punkte_) {
        minX = MinNaN(minX, p.X);
        maxX = MaxNaN(maxX, p.X);
        minY = MinNaN(minY, p.Y);
        maxY = MaxNaN(maxY, p.Y);
    }
    grenzen_ = Rect{minX, minY, maxX - minX, maxY - minY};
}

std::shared_ptr<PathGeometry> PathGeometry::Rectangle(double x, double y, double width, double height) {
    auto g = std::make_shared<PathGeometry>(FormVerben(0), std::vector<Point>(4), FillRule::EvenOdd);
    g->AlsRechteck(x, y, width, height);
    return g;
}

// Negative radii become 0 and each radius is capped at half its side: width 10 with radiusX 8
// gives rx 5.
void PathGeometry::Radien(double width, double height, double radiusX, double radiusY, double& rx, double& ry) {
    rx = MinNaN(MaxNaN(radiusX, 0), width * 0.5);
    ry = MinNaN(MaxNaN(radiusY, 0), height * 0.5);
}

std::shared_ptr<PathGeometry> PathGeometry::RoundedRectangle(double x, double y, double width, double height,
                                                             double radiusX, double radiusY) {
    double rx, ry;
    Radien(width, height, radiusX, radiusY, rx, ry);
    // One radius of 0 is enough for the plain rectangle, and the negated test sends NaN radii
    // there too.
    if (!(rx > 0 && ry > 0)) return Rectangle(x, y, width, height);
    auto g = std::make_shared<PathGeometry>(FormVerben(1), std::vector<Point>(17), FillRule::EvenOdd);
    g->AlsRundesRechteck(x, y, width, height, rx, ry);
    return g;
}

std::shared_ptr<PathGeometry> PathGeometry::Ellipse(double centerX, double centerY, double radiusX, double radiusY) {
    auto g = std::make_shared<PathGeometry>(FormVerben(2), std::vector<Point>(13), FillRule::EvenOdd);
    g->AlsEllipse(centerX, centerY, radiusX, radiusY);
    return g;
}

std::shared_ptr<PathGeometry> PathGeometry::Linie(double x1, double y1, double x2, double y2) {
    return std::make_shared<PathGeometry>(FormVerben(3), std::vector<Point>{{x1, y1}, {x2, y2}}, FillRule::EvenOdd);
}

std::shared_ptr<PathGeometry> PathGeometry::Kopie() const {
    // The verb array is shared and the points are copied, so refilling the copy does not touch
    // this geometry. The istPuffer_ mark is not passed on.
    return std::make_shared<PathGeometry>(verben_, punkte_, fillRule_);
}

std::shared_ptr<PathGeometry> PathGeometry::Eigene(int kind) {
    auto g = std::make_shared<PathGeometry>(FormVerben(kind), std::vector<Point>(FormPunkte(kind)), FillRule::EvenOdd);
    g->istPuffer_ = true;
    return g;
}

// Compares pointers, not contents: a path assembled elsewhere from the same verbs does not count.
// Any kind other than 0, 1 and 2 stands for the line.
bool PathGeometry::IstForm(int kind) const { return verben_ == FormVerben(kind); }

void PathGeometry::PruefePlatz(std::size_t erster, std::size_t anzahl, const char* parameter) const {
    // The first test keeps the subtraction from wrapping below zero, and subtracting avoids the
    // overflow that erster + anzahl could have.
    if (erster > punkte_.size() || anzahl > punkte_.size() - erster)
        AusserhalbBereich(parameter, "Der Puffer hat " + std::to_string(punkte_.size()) + " Punkte, verlangt sind " +
                                         std::to_string(erster) + " bis " + std::to_string(erster + anzahl) + ".");
}

PathGeometry& PathGeometry::AlsRechteck(double x, double y, double width, double height) {
    PruefePlatz(0, 4, "punkte");
    punkte_[0] = {x, y};
    punkte_[1] = {x + width, y};
    punkte_[2] = {x + width, y + height};
    punkte_[3] = {x, y + height};
    Neuberechnen();
    return *this;
}

// Takes the radii as given; the capping by Radien happens in RoundedRectangle, so a direct caller
// has to do it beforehand. The control points lie a share k of the radius from the arc's end
// towards the corner: with x 0, width 10 and rx 2, p[1] is at 8 and p[2] at 8 + 2k.
PathGeometry& PathGeometry::AlsRundesRechteck(double x, double y, double width, double height, double rx, double ry) {
    PruefePlatz(0, 17, "punkte");
    const double k = Kappa, right = x + width, bottom = y + height;
    Point* p = punkte_.data();
    p[0] = {x + rx, y};
    p[1] = {right - rx, y};
    p[2] = {right - rx + rx * k, y};
    p[3] = {right, y + ry - ry * k};
    p[4] = {right, y + ry};
    p[5] = {right, bottom - ry};
    p[6] = {right, bottom - ry + ry * k};
    p[7] = {right - rx + rx * k, bottom};
    p[8] = {right - rx, bottom};
    p[9] = {x + rx, bottom};
    p[10] = {x + rx - rx * k, bottom};
    p[11] = {x, bottom - ry + ry * k};
    p[12] = {x, bottom - ry};
    p[13] = {x, y + ry};
    p[14] = {x, y + ry - ry * k};
    p[15] = {x + rx - rx * k, y};
    // Same place as p[0], so the closing edge has no length.
    p[16] = {x + rx, y};
    Neuberechnen();
    return *this;
}

PathGeometry& PathGeometry::AlsEllipse(double cx, double cy, double rx, double ry) {
    PruefePlatz(0, 13, "punkte");
    const double k = Kappa;
    Point* p = punkte_.data();
    // Four curves of three points each follow the start, meeting at p[3], p[6] and p[9]; p[12]
    // returns to the start.
    p[0] = {cx + rx, cy};
    p[1] = {cx + rx, cy + ry * k};
    p[2] = {cx + rx * k, cy + ry};
    p[3] = {cx, cy + ry};
    p[4] = {cx - rx * k, cy + ry};
    p[5] = {cx - rx, cy + ry * k};
    p[6] = {cx - rx, cy};
    p[7] = {cx - rx, cy - ry * k};
    p[8] = {cx - rx * k, cy - ry};
    p[9] = {cx, cy - ry};
    p[10] = {cx + rx * k, cy - ry};
    p[11] = {cx + rx, cy - ry * k};
    p[12] = {cx + rx, cy};
    Neuberechnen();
    return *this;
}

PathGeometry& PathGeometry::AlsLinie(double x1, double y1, double x2, double y2) {
    PruefePlatz(0, 2, "punkte");
    punkte_[0] = {x1, y1};
    punkte_[1] = {x2, y2};
    Neuberechnen();
    return *this;
}

// Makes a buffer for one or two like figures, to be filled through SetzeRechteck or SetzeRund and
// finished with Fertig. Two rounded figures take 2 * 17 = 34 points.
std::shared_ptr<PathGeometry> PathGeometry::EigenerPuffer(bool rund, int teilfiguren, FillRule fillRule) {
    if (teilfiguren != 1 && teilfiguren != 2) AusserhalbBereich("teilfiguren");
    const Verben& verben = teilfiguren == 1 ? FormVerben(rund ? 1 : 0) : DoppelVerben(rund);
    auto g = std::make_shared<PathGeometry>(verben, std::vector<Point>((rund ? 17u : 4u) * teilfiguren), fillRule);
    g->istPuffer_ = true;
    return g;
}

// Figure 1 occupies points 4 to 7. The bounds stay as they were until Fertig, so several figures
// cost one recomputation.
void PathGeometry::SetzeRechteck(int figur, double left, double top, double right, double bottom) {
    // Checked before the cast to an unsigned type, where a negative number would wrap to a huge
    // one.
    if (figur < 0) AusserhalbBereich("figur");
    std::size_t i = 4 * static_cast<std::size_t>(figur);
    PruefePlatz(i, 4, "figur");
    punkte_[i] = {left, top};
    punkte_[i + 1] = {right, top};
    punkte_[i + 2] = {right, bottom};
    punkte_[i + 3] = {left, bottom};
}

// Rounded counterpart of SetzeRechteck with 17 points per figure and a pair of radii for each
// corner. The verb list is fixed, so a corner lacking a radius still has its curve, folded into a
// single point.
void PathGeometry::SetzeRund(int figur, double left, double top, double right, double bottom, double tlx, double tly,
                             double trx, double try_, double brx, double bry, double blx, double bly) {
    if (figur < 0) AusserhalbBereich("figur");
    std::size_t i = 17 * static_cast<std::size_t>(figur);
    PruefePlatz(i, 17, "figur");
    const double k = Kappa;
    Point* p = punkte_.data() + i;
    p[0] = {left + tlx, top};
    p[1] = {right - trx, top};
    if (trx > 0 && try_ > 0) {
        p[2] = {right - trx + trx * k, top};
        p[3] = {right, top + try_ - try_ * k};
        p[4] = {right, top + try_};
    } else {
        // With both radii 0, p[1] is the corner (right, top) itself and the curve has no length
        // there.
        p[2] = p[3] = p[4] = p[1];
    }
    p[5] = {right, bottom - bry};
    if (brx > 0 && bry > 0) {
        p[6] = {right, bottom - bry + bry * k};
        p[7] = {right - brx + brx * k, bottom};
        p[8] = {right - brx, bottom};
    } else {
        p[6] = p[7] = p[8] = p[5];
    }
    p[9] = {left + blx, bottom};
    if (blx > 0 && bly > 0) {
        p[10] = {left + blx - blx * k, bottom};
        p[11] = {left, bottom - bly + bly * k};
        p[12] = {left, bottom - bly};
    } else {
        p[10] = p[11] = p[12] = p[9];
    }
    p[13] = {left, top + tly};
    if (tlx > 0 && tly > 0) {
        p[14] = {left, top + tly - tly * k};
        p[15] = {left + tlx - tlx * k, top};
        p[16] = {left + tlx, top};
    } else {
        // With both radii 0 the figure ends on (left, top), which is also p[0].
        p[14] = p[15] = p[16] = p[13];
    }
}

// Has to follow the Setze methods; until then both kinds of bounds may describe the old points.
void PathGeometry::Fertig() { Neuberechnen(); }

// Grows a box point by point. Genommen tells an untouched box from one at the origin, so without a
// usable point the result is the default rectangle.
struct PathGeometry::Huelle {
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    bool Genommen = false;

    void Nimm(Point p) {
        // Skipping NaN and infinity here keeps a single bad coordinate from spoiling the whole
        // box.
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return;
        if (!Genommen) {
            MinX = MaxX = p.X;
            MinY = MaxY = p.Y;
            Genommen = true;
            return;
        }
        MinX = std::min(MinX, p.X);
        MaxX = std::max(MaxX, p.X);
        MinY = std::min(MinY, p.Y);
        MaxY = std::max(MaxY, p.Y);
    }
    Rect Ergebnis() const { return Genommen ? Rect{MinX, MinY, MaxX - MinX, MaxY - MinY} : Rect{}; }
};

namespace {

bool Endlich(Point p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

Point Quadratisch(Point a, Point b, Point c, double t) {
    double u = 1 - t;
    return {u * u * a.X + 2 * u * t * b.X + t * t * c.X, u * u * a.Y + 2 * u * t * b.Y + t * t * c.Y};
}

Point Kubisch(Point a, Point b, Point c, Point d, double t) {
    double u = 1 - t;
    double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return {w0 * a.X + w1 * b.X + w2 * c.X + w3 * d.X, w0 * a.Y + w1 * b.Y + w2 * c.Y + w3 * d.Y};
}

}  // namespace

// The index i marks the first unread point and moves on by the count each verb carries. Curves
// contribute their ends and the points where the x or y derivative is zero, the only inner places
// where they can reach further out; control points themselves are not taken. The method is const
// but stores its result.
Rect PathGeometry::EngeGrenzen() const {
    if (engeGueltig_) return enge_;
    Huelle h;
    Point aktuell{}, start{};
    std::size_t i = 0;
    const auto& pu = punkte_;
    for (PathVerb verb : *verben_) {
        int n = PunkteVon(verb);
        if (i + static_cast<std::size_t>(n) > pu.size()) break;  // a geometry breaking the invariant
        switch (verb) {
            case PathVerb::MoveTo:
                h.Nimm(pu[i]);
                aktuell = start = pu[i];
                break;
            case PathVerb::LineTo:
                h.Nimm(pu[i]);
                aktuell = pu[i];
                break;
            case PathVerb::QuadraticTo: {
                Point c = pu[i], e = pu[i + 1];
                h.Nimm(e);
                // A non-finite start or control point gives no usable t, so only the end point
                // counts then.
                if (Endlich(aktuell) && Endlich(c) && Endlich(e)) {
                    h.Nimm(aktuell);
                    double p0[2] = {aktuell.X, aktuell.Y}, p1[2] = {c.X, c.Y}, p2[2] = {e.X, e.Y};
                    for (int a = 0; a < 2; ++a) {
                        double nenner = p0[a] - 2 * p1[a] + p2[a];
                        // With a zero denominator the coordinate runs linearly and the ends
                        // suffice. Otherwise values 0, 10, 0 give t = -10 / -20 = 0.5, where the
                        // curve reaches 5.
                        if (nenner == 0) continue;
                        double t = (p0[a] - p1[a]) / nenner;
                        if (t > 0 && t < 1) h.Nimm(Quadratisch(aktuell, c, e, t));
                    }
                }
                aktuell = e;
                break;
            }
            case PathVerb::CubicTo: {
                Point c1 = pu[i], c2 = pu[i + 1], e = pu[i + 2];
                h.Nimm(e);
                if (Endlich(aktuell) && Endlich(c1) && Endlich(c2) && Endlich(e)) {
                    h.Nimm(aktuell);
                    double p0[2] = {aktuell.X, aktuell.Y}, p1[2] = {c1.X, c1.Y}, p2[2] = {c2.X, c2.Y},
                           p3[2] = {e.X, e.Y};
                    for (int ax = 0; ax < 2; ++ax) {
                        // Coefficients of the derivative divided by 3, a t² + b t + c. Values 0,
                        // 10, 10, 0 give a = 0, b = -20 and c = 10, so t is 0.5 and the curve
                        // reaches 7.5.
                        double a = p3[ax] - 3 * p2[ax] + 3 * p1[ax] - p0[ax];
                        double b = 2 * (p2[ax] - 2 * p1[ax] + p0[ax]);
                        double c = p1[ax] - p0[ax];
                        auto probiere = [&](double t) {
                            if (t > 0 && t < 1) h.Nimm(Kubisch(aktuell, c1, c2, e, t));
                        };
                        // If a is negligible beside b and c, the quadratic formula would divide by
                        // nearly nothing, so b t + c = 0 is solved instead. The tiny summand
                        // brings the case of three zeros in here as well, where nothing is tried.
                        if ((std::abs(b) + std::abs(c) + 1e-300) * 1e-12 > std::abs(a)) {
                            if (b != 0) probiere(-c / b);
                        } else {
                            double disc = b * b - 4 * a * c;
                            // A negative discriminant means the derivative has no zero, so this
                            // axis has its extremes at the ends.
                            if (disc >= 0) {
                                double w = std::sqrt(disc);
                                probiere((w - b) / (2 * a));
                                probiere((-b - w) / (2 * a));
                            }
                        }
                    }
                }
                aktuell = e;
                break;
            }
            // A verb following without a MoveTo continues from the start of the closed figure.
            case PathVerb::Close: aktuell = start; break;
        }
        i += static_cast<std::size_t>(n);
    }
    enge_ = h.Ergebnis();
    engeGueltig_ = true;
    return enge_;
}

std::string WertName(const PathGeometry&) { return "PathGeometry"; }

}  // namespace orvane::ui
