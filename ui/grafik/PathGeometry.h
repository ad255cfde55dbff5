#pragma once

// An outline: a verb array, its points and a fill rule. The verb array is shared and never
// changed, so the built-in shapes share one static array per shape kind and differ only in their
// points; a buffer geometry (IstPuffer) has its points rewritten in place by its one owner, so that
// re-recording a drawing allocates nothing. Grenzen (the box of all points, control points
// included) is kept current; EngeGrenzen (the box of the curves) is computed on demand and cached
// until the points change.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/grafik/FillRule.h"
#include "ui/grafik/PathVerb.h"
#include "ui/grafik/Point.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

class Pen;

using Verben = std::shared_ptr<const std::vector<PathVerb>>;

class PathGeometry {
public:
    // Control-point distance of a cubic quarter arc, as a fraction of the radius.
    static constexpr double Kappa = 0.5522847498307936;

    // Owns the arrays it is given; the point count is not checked against the verbs.
    PathGeometry(Verben verben, std::vector<Point> punkte, FillRule fillRule);

    static std::shared_ptr<PathGeometry> Rectangle(double x, double y, double width, double height);
    static std::shared_ptr<PathGeometry> RoundedRectangle(double x, double y, double width, double height,
                                                          double radiusX, double radiusY);
    static std::shared_ptr<PathGeometry> Ellipse(double centerX, double centerY, double radiusX, double radiusY);
    static std::shared_ptr<PathGeometry> Linie(double x1, double y1, double x2, double y2);
    // Same verbs, own copy of the points, not a buffer.
    std::shared_ptr<PathGeometry> Kopie() const;

    // Radii clamped to half the size, NaN propagating.
    static void Radien(double width, double height, double radiusX, double radiusY, double& rx, double& ry);

    // Reusable buffers: kind 0 rectangle, 1 rounded rectangle, 2 ellipse, any other line.
    static std::shared_ptr<PathGeometry> Eigene(int kind);
    bool IstForm(int kind) const;
    PathGeometry& AlsRechteck(double x, double y, double width, double height);
    PathGeometry& AlsRundesRechteck(double x, double y, double width, double height, double rx, double ry);
    PathGeometry& AlsEllipse(double centerX, double centerY, double radiusX, double radiusY);
    PathGeometry& AlsLinie(double x1, double y1, double x2, double y2);
    // One or two figures, each a rectangle (4 points) or a rounded rectangle (17 points).
    static std::shared_ptr<PathGeometry> EigenerPuffer(bool rund, int teilfiguren, FillRule fillRule);
    // Edges, not position and size. Grenzen stays as it was until Fertig.
    void SetzeRechteck(int figur, double left, double top, double right, double bottom);
    void SetzeRund(int figur, double left, double top, double right, double bottom, double tlx, double tly,
                   double trx, double try_, double brx, double bry, double blx, double bly);
    void Fertig();

    const Verben& VerbenArray() const { return verben_; }
    const std::vector<PathVerb>& Verbliste() const { return *verben_; }
    const std::vector<Point>& Punkte() const { return punkte_; }
    FillRule Regel() const { return fillRule_; }
    bool IstPuffer() const { return istPuffer_; }
    const Rect& Grenzen() const { return grenzen_; }
    Rect EngeGrenzen() const;

    // Hit tests in the geometry's own coordinates.
    bool Contains(double x, double y) const;
    bool StrokeContains(const Pen* pen, double x, double y) const;

    // Path text; FormatFehler with the message and position of the first error.
    static std::shared_ptr<PathGeometry> Parse(std::string_view daten);
    // A null text is an argument error naming "daten".
    static std::shared_ptr<PathGeometry> Parse(const char* daten);

    // Reads path text held as UTF-16 code units, one pass.
    class Pfadleser;
    // Accumulates the tight box.
    struct Huelle;
    // The state of one stroke test.
    struct Konturtest;

private:
    void PruefePlatz(std::size_t erster, std::size_t anzahl, const char* parameter) const;
    void Neuberechnen();

    Verben verben_;
    std::vector<Point> punkte_;
    FillRule fillRule_;
    bool istPuffer_ = false;
    mutable bool engeGueltig_ = false;
    mutable Rect enge_;
    Rect grenzen_;
};

std::string WertName(const PathGeometry&);

}  // namespace orvane::ui
