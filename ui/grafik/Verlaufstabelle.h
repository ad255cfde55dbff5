#pragma once
// The 1024-entry colour table of a gradient brush, present only when neighbouring entries differ
// by at most one unit per channel, so that a lookup equals exact evaluation.
#include <cmath>
#include <cstddef>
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
    // The entry index of `t`, and entry i premultiplied as floats (r, g, b, a at 4 × i).
    std::size_t Index(double t) const {
        double i = std::trunc((t - anfang_) * massstab_ + 0.5);
        if (!(i >= 0)) i = 0;
        if (i > 1023) i = 1023;
        return static_cast<std::size_t>(i);
    }
    const float* Vormultipliziert(std::size_t i) const { return vormultipliziert_.data() + 4 * i; }
    // Index(t) is trunc((t − Anfang()) × Massstab() + 0.5), clamped to [0, 1023].
    double Anfang() const { return anfang_; }
    double Massstab() const { return massstab_; }

private:
    double anfang_ = 0;
    double massstab_ = 0;
    std::vector<Color> eintraege_;
    std::vector<float> vormultipliziert_;
};

}  // namespace orvane::ui
