#pragma once
// The 1024-entry colour table of a gradient brush, present only when neighbouring entries differ
// by at most one unit per channel, so that a lookup equals exact evaluation.
#include <vector>
#include "ui/grafik/Color.h"

namespace orvane::ui {

class GradientBrush;

class Verlaufstabelle {
public:
    static constexpr int Eintraege = 1024;

    explicit Verlaufstabelle(const GradientBrush& pinsel);
    // The brush's table, built once and kept with the brush.
    static const Verlaufstabelle& Fuer(const GradientBrush& pinsel);
    // Whether every pair of neighbouring stops changes by at most one unit per table step.
    static bool Genau(const GradientBrush& pinsel, double schritt);

    bool HatEintraege() const { return !eintraege_.empty(); }
    Color Farbe(double t) const;

private:
    double anfang_ = 0;
    double massstab_ = 0;
    std::vector<Color> eintraege_;
};

}  // namespace orvane::ui
