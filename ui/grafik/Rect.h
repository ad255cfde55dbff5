#pragma once

#include "plattform/Datensatz.h"

namespace orvane::ui {

struct Rect {
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;

    double Left() const { return X; }
    double Top() const { return Y; }
    double Right() const { return X + Width; }
    double Bottom() const { return Y + Height; }
    // A NaN width or height also counts as empty.
    bool IsEmpty() const { return !(Width > 0 && Height > 0); }

    // Left and top edges inside, right and bottom edges outside; NaN gives false.
    bool Contains(double x, double y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    Rect Union(const Rect& other) const;

    ORVANE_DATENSATZ(Rect, X, Y, Width, Height)
    ORVANE_BERECHNET(Left(), Top(), Right(), Bottom(), IsEmpty())
};

// Minimum and maximum that propagate NaN from either operand.
double MinNaN(double a, double b);
double MaxNaN(double a, double b);

}  // namespace orvane::ui
