/*
 * Walks the verb list of a path once, turning each verb into transformed points appended to a
 * contour store. Flache drives it: it carries the current point between verbs, hands curves to
 * Quadratisch or Kubisch, and closes off a contour at the next MoveTo, at Close or at the end of
 * the list. Both curve methods take their chord count from Teile and pass each point through
 * Fuege, which limits it and narrows it to float. Curves are split after the transform, so the
 * tolerance holds in device pixels.
 */
#include "ui/grafik/Abflacher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "ui/grafik/Argumente.h"

namespace orvane::ui {

void Abflacher::Fuege(Konturen& ziel, double x, double y) {
    // clamp keeps NaN, which Flache reports afterwards.
    x = x < -Grenze ? -Grenze : (x > Grenze ? Grenze : x);
    y = y < -Grenze ? -Grenze : (y > Grenze ? Grenze : y);
    ziel.Punkt(static_cast<float>(x), static_cast<float>(y));
}

// Turns the ratio of error bound to tolerance into a chord count from 1 to 1000: the error falls
// with the square of the count, hence the root. 75 gives 8.66, so 9 chords; 0 gives 1. Above
// 1000000 the cap wins and the tolerance no longer holds.
std::int32_t Abflacher::Teile(double wert) {
    if (!std::isfinite(wert)) return 1000;
    double n = std::ceil(std::sqrt(wert));
    if (!(n >= 1)) return 1;
    return n > 1000 ? 1000 : static_cast<std::int32_t>(n);
}

void Abflacher::Quadratisch(Konturen& ziel, double x0, double y0, double x1, double y1, double x2, double y2) {
    double dx = x0 - 2 * x1 + x2, dy = y0 - 2 * y1 + y2;
    // A quadratic split into n equal steps strays at most d / (4n²) from its chords, d being the
    // length of (dx, dy); 0.1 pixel therefore needs n² = d / 0.4.
    std::int32_t n = Teile(std::sqrt(dx * dx + dy * dy) / 0.4);
    // Starts at 1 because the start point is already stored; at i = n, u is 0 and the end point
    // comes out exactly.
    for (std::int32_t i = 1; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        Fuege(ziel, u * u * x0 + 2 * u * t * x1 + t * t * x2, u * u * y0 + 2 * u * t * y1 + t * t * y2);
    }
}

void Abflacher::Kubisch(Konturen& ziel, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                        double y3) {
    double ax = x0 - 2 * x1 + x2, ay = y0 - 2 * y1 + y2;
    double bx = x1 - 2 * x2 + x3, by = y1 - 2 * y2 + y3;
    double d = std::max(std::sqrt(ax * ax + ay * ay), std::sqrt(bx * bx + by * by));
    // std::max can drop a NaN in its second argument, so it is put back here.
    if (std::isnan(ax) || std::isnan(ay) || std::isnan(bx) || std::isnan(by)) d = NAN;
    // The second derivative is at most 6d, which bounds the error by 0.75d / n². With d = 12 that
    // is 90, so 10 chords.
    std::int32_t n = Teile(d * 0.75 / 0.1);
    // The weights of the last chord count are kept: the corners of a shape, and the shapes of a
    // frame, mostly share it.
    thread_local std::vector<std::array<double, 4>> gewichte;
    // Teile never returns 0, so the first call on each thread fills the table.
    thread_local std::int32_t teile = 0;
    if (teile != n) {
        gewichte.resize(static_cast<std::size_t>(n) + 1);
        for (std::int32_t i = 1; i <= n; ++i) {
            double t = static_cast<double>(i) / n, u = 1 - t;
            gewichte[static_cast<std::size_t>(i)] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
        }
        teile = n;
    }
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto& [a, b, c, e] = gewichte[static_cast<std::size_t>(i)];
        Fuege(ziel, a * x0 + b * x1 + c * x2 + e * x3, a * y0 + b * y1 + c * y2 + e * y3);
    }
}

bool Abflacher::Flache(const PathGeometry& geometrie, const Matrix& matrix, Konturen& ziel) {
    ziel.Leere();
    const auto& verben = geometrie.Verbliste();
    const auto& punkte = geometrie.Punkte();
    // The verbs must not ask for more points than exist; checked before anything is read.
    std::size_t gebraucht = 0;
    for (PathVerb v : verben) gebraucht += static_cast<std::size_t>(PunkteVon(v));
    if (gebraucht > punkte.size())
        AusserhalbBereich("geometrie", "Die Verben verlangen " + std::to_string(gebraucht) + " Punkte, es gibt aber nur " +
                                           std::to_string(punkte.size()) + ".");
    std::int32_t s = 0;
    bool offen = false, segmente = false;
    double cx = 0, cy = 0;
    std::size_t p = 0;
    auto hole = [&](double& x, double& y) {
        // Unchecked read: each case below must take exactly as many points as PunkteVon counted
        // for its verb.
        const Point& q = punkte[p++];
        Point t = matrix.Transform(q.X, q.Y);
        x = t.X;
        y = t.Y;
    };
    auto beende = [&](bool geschlossen) {
        if (segmente)
            ziel.BeendeKontur(s, geschlossen);
        else
            ziel.Anzahl = s;
    };
    for (PathVerb v : verben) {
        switch (v) {
            case PathVerb::MoveTo: {
                // Must run before s moves on, since beende still needs the old contour's start.
                if (offen) beende(false);
                hole(cx, cy);
                s = ziel.Anzahl;
                Fuege(ziel, cx, cy);
                offen = true;
                segmente = false;
                break;
            }
            case PathVerb::LineTo:
                hole(cx, cy);
                Fuege(ziel, cx, cy);
                segmente = true;
                break;
            case PathVerb::QuadraticTo: {
                double x1, y1, x2, y2;
                hole(x1, y1);
                hole(x2, y2);
                Quadratisch(ziel, cx, cy, x1, y1, x2, y2);
                cx = x2;
                cy = y2;
                segmente = true;
                break;
            }
            case PathVerb::CubicTo: {
                double x1, y1, x2, y2, x3, y3;
                hole(x1, y1);
                hole(x2, y2);
                hole(x3, y3);
                Kubisch(ziel, cx, cy, x1, y1, x2, y2, x3, y3);
                cx = x3;
                cy = y3;
                segmente = true;
                break;
            }
            case PathVerb::Close:
                if (offen) beende(true);
                offen = false;
                break;
        }
        // Checked after each verb, so the limit is overshot by at most one curve's 1000 points.
        if (ziel.Anzahl > HoechstePunkte) {
            ziel.Leere();
            return false;
        }
    }
    if (offen) beende(false);
    if (ziel.Anzahl == 0) return false;
    // Fuege has already limited infinities, so NaN is the only non-finite value left to find.
    for (std::int32_t i = 0; i < ziel.Anzahl; ++i)
        if (std::isnan(ziel.X[static_cast<std::size_t>(i)]) || std::isnan(ziel.Y[static_cast<std::size_t>(i)]))
            return false;
    return true;
}

}  // namespace orvane::ui
