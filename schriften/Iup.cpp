/*
 * Fills in the deltas of untouched points, contour by contour, from the touched ones. Interpolate
 * splits the glyph at its end points, InterpolateContour finds the touched neighbours, and Segment
 * computes one axis at a time. Coordinates are read from the glyph as it stands, so this belongs
 * before MutableGlyph::ApplyDeltas. The phantom points lie past PointCount and are left alone.
 */
#include "schriften/Iup.h"

#include <utility>

#include "plattform/Fehler.h"

namespace orvane::schriften {

void Iup::Interpolate(const MutableGlyph& glyph, std::vector<double>& dx, std::vector<double>& dy,
                      const std::vector<bool>& touched, const char* meldung) {
    std::size_t erster = 0;
    for (const std::int32_t ende : glyph.EndPoints) {
        if (ende < 0 || ende >= glyph.PointCount) throw plattform::UngueltigeDaten(meldung);
        if (static_cast<std::size_t>(ende) >= erster)
            InterpolateContour(glyph.X, glyph.Y, dx, dy, touched, erster, static_cast<std::size_t>(ende));
        erster = static_cast<std::size_t>(ende) + 1;
    }
}

void Iup::InterpolateContour(const std::vector<std::int32_t>& x, const std::vector<std::int32_t>& y,
                             std::vector<double>& dx, std::vector<double>& dy, const std::vector<bool>& touched,
                             std::size_t first, std::size_t last) {
    if (last < first) return;
    std::vector<std::size_t> beruehrt;
    for (std::size_t i = first; i <= last; ++i)
        if (touched[i]) beruehrt.push_back(i);
    // Without a touched point there is nothing to derive from, and the deltas stay as passed in.
    if (beruehrt.empty()) return;
    if (beruehrt.size() == 1) {
        // A single touched point shifts the whole contour with it.
        const std::size_t t = beruehrt[0];
        for (std::size_t i = first; i <= last; ++i)
            if (!touched[i]) {
                dx[i] = dx[t];
                dy[i] = dy[t];
            }
        return;
    }
    for (std::size_t k = 0; k < beruehrt.size(); ++k) {
        const std::size_t t = beruehrt[k];
        // The modulo pairs the last touched point with the first, so the run across the contour's
        // end is covered too.
        const std::size_t u = beruehrt[(k + 1) % beruehrt.size()];
        for (std::size_t i = t == last ? first : t + 1; i != u; i = i == last ? first : i + 1) {
            dx[i] = Segment(x[i], x[t], x[u], dx[t], dx[u]);
            dy[i] = Segment(y[i], y[t], y[u], dy[t], dy[u]);
        }
    }
}

double Iup::Segment(double p, double c1, double c2, double d1, double d2) {
    // Equal reference coordinates give no slope: a common delta is kept, differing ones yield 0.
    if (c1 == c2) return d1 == d2 ? d1 : 0.0;
    if (c1 > c2) {
        std::swap(c1, c2);
        std::swap(d1, d2);
    }
    // Points outside the two references take the nearer one's delta. Between them it is linear: p
    // = 25 between 0 and 100 with deltas 10 and 30 gives 15.
    if (p <= c1) return d1;
    if (p >= c2) return d2;
    return (d2 - d1) * (p - c1) / (c2 - c1) + d1;
}

}  // namespace orvane::schriften
