#pragma once

// Whether a press on a list row has turned into a drag: armed at the press, it answers true
// once the pointer has moved 4 units from the press point along either axis.

#include <cmath>

namespace orvane::ui {

struct Ziehbeginn {
    static constexpr double Schwelle = 4;
    bool Scharf = false;
    double X = 0, Y = 0;

    void Spanne(double x, double y) {
        Scharf = true;
        X = x;
        Y = y;
    }
    bool Ueberschritten(double x, double y) {
        if (!Scharf || (std::abs(x - X) < Schwelle && std::abs(y - Y) < Schwelle)) return false;
        Scharf = false;
        return true;
    }
};

}  // namespace orvane::ui
