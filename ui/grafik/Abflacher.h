#pragma once
// Transforms a path to device pixels and flattens its curves into chords that stay within 0.1
// pixel of the curve. Curve arithmetic is in doubles; only stored points are floats.
#include <cstdint>
#include "ui/grafik/Konturen.h"
#include "ui/grafik/Matrix.h"
#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {

class Abflacher {
public:
    static constexpr std::int32_t HoechstePunkte = 1000000;
    static constexpr double Grenze = 10000000.0;

    // False when nothing usable came out (no points, a NaN, too many points). A verb array that
    // asks for more points than the geometry holds is a range error naming "geometrie".
    static bool Flache(const PathGeometry& geometrie, const Matrix& matrix, Konturen& ziel);
    static void Fuege(Konturen& ziel, double x, double y);
    static void Quadratisch(Konturen& ziel, double x0, double y0, double x1, double y1, double x2, double y2);
    static void Kubisch(Konturen& ziel, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                        double y3);
    static std::int32_t Teile(double wert);
};

}  // namespace orvane::ui
