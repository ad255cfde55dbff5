#pragma once

// Request state shared by the glyf and CFF halves of the glyph reader.

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "plattform/Fehler.h"
#include "schriften/GlyphBoundsReader.h"

namespace orvane::schriften {

// One budget per request: components, gathered points, charstring tokens and accents all draw
// from it, so that nesting cannot multiply the work.
struct GlyphBoundsReader::Budget {
    static constexpr std::int64_t kGrenze = 100000;
    struct Erschoepft {};
    std::int64_t verbraucht = 0;
    bool cff = false;
    // The lists a simple glyf glyph decodes into, kept for the request: every user has read them
    // before the next glyph is decoded, so a composite of many parts allocates them once.
    std::vector<std::uint16_t> ends;
    std::vector<std::uint8_t> flags;
    std::vector<std::int32_t> xs, ys;
    // Per nesting level of components (0 to the depth limit of 10): their placements, the points
    // gathered for point-matched placement and the matched component's points.
    struct Ebene {
        std::vector<Platzierung> teile;
        std::vector<Punkt> eltern, kind;
    };
    std::array<Ebene, 11> ebenen;
    void Verbrauche(std::int64_t n) {
        verbraucht += n;
        if (verbraucht <= kGrenze) return;
        if (cff) throw plattform::UngueltigeDaten("CFF: zu viele CharString-Operationen.");
        throw Erschoepft{};
    }
};

// Too few operands for an operator that needs them.
struct StapelUnterlauf {};

struct GlyphBoundsReader::Sammler {
    IGlyphOutlineSink* sink = nullptr;
    double minX = std::numeric_limits<double>::max(), minY = std::numeric_limits<double>::max();
    double maxX = -std::numeric_limits<double>::max(), maxY = -std::numeric_limits<double>::max();
    bool hatPunkte = false;

    void Point(double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        hatPunkte = true;
    }
    static void AddRoot(double t, double p0, double p1, double p2, double p3, double& lo, double& hi) {
        if (!(t > 0 && t < 1)) return;
        const double s = 1 - t;
        const double v = s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    static void IncludeExtrema(double p0, double p1, double p2, double p3, double& lo, double& hi) {
        const double a = -p0 + 3 * p1 - 3 * p2 + p3;
        const double b = 2 * (p0 - 2 * p1 + p2);
        const double c = p1 - p0;
        if (std::abs(a) < 1e-12) {
            if (std::abs(b) >= 1e-12) AddRoot(-c / b, p0, p1, p2, p3, lo, hi);
            return;
        }
        const double d = b * b - 4 * a * c;
        if (d < 0) return;
        const double w = std::sqrt(d);
        AddRoot((-b + w) / (2 * a), p0, p1, p2, p3, lo, hi);
        AddRoot((-b - w) / (2 * a), p0, p1, p2, p3, lo, hi);
    }
};

}  // namespace orvane::schriften
