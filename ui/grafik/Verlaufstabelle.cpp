/*
 * Samples a gradient brush at 1024 evenly spaced offsets from its first stop to its last, keeping
 * each colour plain and premultiplied. The constructor leaves the table empty when there are no
 * stops, the span is not positive and finite, or Genau refuses the step. Index clamps without
 * looking at the size, so HatEintraege has to be asked before Farbe.
 */
#include "ui/grafik/Verlaufstabelle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/grafik/Abtaster.h"
#include "ui/grafik/Brush.h"

namespace orvane::ui {

bool Verlaufstabelle::Genau(const GradientBrush& pinsel, double schritt) {
    const auto& s = pinsel.GradientStops();
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const Color& a = s[i].Color;
        const Color& b = s[i + 1].Color;
        int m = std::max({std::abs(a.A - b.A), std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)});
        // The negated <= also refuses NaN offsets. A jump of 255 between stops 0 and 1 passes, as
        // 255 / 1023 ≤ 1.
        if (m != 0 && !(m * schritt <= s[i + 1].Offset - s[i].Offset)) return false;
    }
    return true;
}

Verlaufstabelle::Verlaufstabelle(const GradientBrush& pinsel) {
    const auto& s = pinsel.GradientStops();
    if (s.empty()) return;
    double erster = s.front().Offset, spanne = s.back().Offset - erster;
    if (!(spanne > 0) || !std::isfinite(spanne)) return;
    if (!Genau(pinsel, spanne / 1023)) return;
    anfang_ = erster;
    massstab_ = 1023 / spanne;
    eintraege_.resize(Eintraege);
    vormultipliziert_.resize(4 * Eintraege);
    for (int i = 0; i < Eintraege; ++i) {
        Color c = pinsel.ColorAt(erster + i / massstab_);
        eintraege_[static_cast<std::size_t>(i)] = c;
        // The sampler's premultiplication, done once per entry.
        Abtaster::Vormultipliziere(c, vormultipliziert_.data() + 4 * i);
    }
}

const Verlaufstabelle& Verlaufstabelle::Fuer(const GradientBrush& pinsel) {
    return pinsel.Farbtabelle.Hole([&] { return new Verlaufstabelle(pinsel); });
}

Color Verlaufstabelle::Farbe(double t) const { return eintraege_[Index(t)]; }

}  // namespace orvane::ui
