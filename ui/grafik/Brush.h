#pragma once

// Paint of areas, strokes and glyphs. Brushes are plain data with identity equality; the paint
// samplers read their fields. Gradient positions are in the coordinates of the drawing being
// painted, not relative to a shape's box.

#include <string>
#include <vector>

#include "ui/grafik/Color.h"
#include "ui/grafik/Einmalig.h"
#include "ui/grafik/GradientStop.h"
#include "ui/grafik/MeshTriangle.h"
#include "ui/grafik/Point.h"

namespace orvane::ui {

class Gitterindex;
class Verlaufstabelle;

class Brush {
public:
    virtual ~Brush() = default;
    virtual std::string Typname() const = 0;

protected:
    Brush() = default;
};

// The printed form of a brush in records: its type name.
inline std::string WertName(const Brush& pinsel) { return pinsel.Typname(); }

class SolidColorBrush : public Brush {
public:
    explicit SolidColorBrush(ui::Color farbe) : Color(farbe) {}
    std::string Typname() const override { return "SolidColorBrush"; }

    // Only the animation brush buffer of the UI core sets this and rewrites Color between frames.
    bool Veraenderlich = false;
    ui::Color Color;
};

class GradientBrush : public Brush {
public:
    // A private copy of the stops, stably sorted by offset (a hard edge is two equal offsets).
    const std::vector<GradientStop>& GradientStops() const { return stops_; }
    bool ErweitertAnfang() const { return true; }
    bool ErweitertEnde() const { return true; }
    // Straight byte channels, rounded to nearest with ties to even; the caller premultiplies.
    Color ColorAt(double t) const;
    // The rasteriser's colour table, built on first use and kept with the brush.
    Einmalig<Verlaufstabelle> Farbtabelle;
    ~GradientBrush() override;

protected:
    explicit GradientBrush(std::vector<GradientStop> stops);

private:
    std::vector<GradientStop> stops_;
};

class LinearGradientBrush : public GradientBrush {
public:
    LinearGradientBrush(std::vector<GradientStop> stops, Point startPoint, Point endPoint)
        : GradientBrush(std::move(stops)), StartPoint(startPoint), EndPoint(endPoint) {}
    std::string Typname() const override { return "LinearGradientBrush"; }

    const Point StartPoint;
    const Point EndPoint;
};

class RadialGradientBrush : public GradientBrush {
public:
    RadialGradientBrush(std::vector<GradientStop> stops, Point center, Point gradientOrigin, double radiusX,
                        double radiusY)
        : GradientBrush(std::move(stops)), RadiusX(radiusX), RadiusY(radiusY), GradientOrigin(gradientOrigin),
          Center(center) {}
    std::string Typname() const override { return "RadialGradientBrush"; }

    const double OriginRadius = 0;
    const double RadiusX;
    const double RadiusY;
    const Point GradientOrigin;
    const Point Center;
};

class MeshGradientBrush : public Brush {
public:
    explicit MeshGradientBrush(std::vector<MeshTriangle> triangles) : Triangles(std::move(triangles)) {}
    std::string Typname() const override { return "MeshGradientBrush"; }

    ~MeshGradientBrush() override;
    const std::vector<MeshTriangle> Triangles;
    // The rasteriser's triangle grid, built on first use and kept with the brush.
    Einmalig<Gitterindex> Gitter;
};

}  // namespace orvane::ui
