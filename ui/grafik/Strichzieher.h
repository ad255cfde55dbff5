#pragma once
// Turns flattened device-space contours and a pen into the stroke outline: one small convex
// polygon per segment, join and cap, all with non-negative area, to be filled with the nonzero
// rule. Dashing cuts each contour into open pieces first.
#include <cstdint>
#include <vector>
#include "ui/grafik/Konturen.h"
#include "ui/grafik/Pen.h"
#include "ui/grafik/Point.h"

namespace orvane::ui {

class Strichzieher {
public:
    static constexpr std::int32_t HoechstePunkte = 1000000;

    Strichzieher();
    // Clears `ziel` and fills it with the outline for the device stroke width `breite`.
    void Erzeuge(const Konturen& quelle, const Pen& stift, Konturen& ziel, double breite);
    // Sides of a round join or cap at half width h.
    static std::int32_t Kreisseiten(double h);

private:
    // `entdoppelt`: p holds no two consecutive points that Entdopple would merge.
    void Polylinie(std::vector<Point>& p, bool geschlossen, bool entdoppelt);
    void Viereck(Point a, Point b);
    // `u`: the direction from a to b.
    void Viereck(Point a, Point b, Point u);
    // The join at p1 between a segment of direction e and the next one of direction f.
    void Verbindung(Point p1, Point e, Point f);
    void Kappe(Point p, Point richtung);
    void Punktkappe(Point p);
    void Kreis(Point p);
    void Polygon(const Point* p, std::int32_t n);
    void Stricheln(bool geschlossen, double breite);
    static void Entdopple(std::vector<Point>& p);
    // Whether a and b lie more than 10⁻⁹ apart.
    static bool Getrennt(Point a, Point b);
    static Point Richtung(Point a, Point b);
    bool Voll();

    std::vector<Point> punkte_;
    std::vector<Point> strich_;
    std::vector<Point> richtungen_;
    std::vector<Point> kreis_;
    Konturen* ziel_ = nullptr;
    const Pen* stift_ = nullptr;
    double h_ = 0;
    bool voll_ = false;
    std::int32_t strichpunkte_ = 0;
};

}  // namespace orvane::ui
