#pragma once

// Corner radii and the geometry of a border ring: the outer figure from the radii scaled to fit,
// the inner one inset by the border thickness.

#include <array>
#include <cmath>

#include "plattform/Datensatz.h"
#include "ui/grafik/PathGeometry.h"
#include "ui/grafik/Rect.h"
#include "ui/kern/Thickness.h"

namespace orvane::ui {

struct Eckradien {
    // x and y of top-left, top-right, bottom-right, bottom-left.
    std::array<double, 8> Werte{};
};

struct Ringfigur {
    double Links = 0, Oben = 0, Rechts = 0, Unten = 0;
    Eckradien Radien;
};

struct CornerRadius {
    double TopLeft = 0;
    double TopRight = 0;
    double BottomRight = 0;
    double BottomLeft = 0;

    bool IstGueltig() const;
    bool IstEckig() const { return TopLeft == 0 && TopRight == 0 && BottomRight == 0 && BottomLeft == 0; }
    ORVANE_DATENSATZ(CornerRadius, TopLeft, TopRight, BottomRight, BottomLeft)
    ORVANE_BERECHNET(IstGueltig(), IstEckig())

    CornerRadius Aussen(double breite, double hoehe) const;
    Eckradien Ellipsen() const;
    static Rect Eingerueckt(const Rect& rechteck, const Thickness& dicke);
    Eckradien Innen(double breite, double hoehe, const Thickness& dicke) const;
    static Ringfigur Berechne(const Eckradien& radien, const Rect& rechteck);
    // Writes the outer figure as figure 0 and the inner one as figure 1, then finishes.
    void FuelleRing(PathGeometry& geometrie, bool rund, const Rect& rechteck, const Thickness& dicke) const;
};

}  // namespace orvane::ui
