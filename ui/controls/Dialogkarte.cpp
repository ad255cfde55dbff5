#include "ui/controls/Dialogkarte.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {

namespace {
double Breite(const FrameworkElement& e, const Zahlschluessel& schluessel, double standard) {
    double wert = 0;
    if (e.TryFindResource(schluessel, wert) && std::isfinite(wert) && wert > 0) return wert;
    return standard;
}
}  // namespace

Dialogkarte::Dialogkarte() {
    static const bool einmal = (SchwebendProperty(), true);
    (void)einmal;
}

const OrvanePropertyVon<bool>* Dialogkarte::SchwebendProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Dialogkarte>("Schwebend");
    return p;
}

double Dialogkarte::BreiteMin() const { return Breite(*this, ThemeMasse::DialogBreiteMin(), StandardBreiteMin); }

double Dialogkarte::BreiteMax() const {
    return std::max(Breite(*this, ThemeMasse::DialogBreiteMax(), StandardBreiteMax), BreiteMin());
}

// Measure: once without a width limit to learn the content's wish, then again at the width that
// wish gives inside the card's limits.
Groesse Dialogkarte::MeasureOverride(double width, double height) {
    double min = BreiteMin();
    double max = BreiteMax();
    if (std::isfinite(width) && width < max) {
        max = std::max(width, 0.0);
        min = std::min(min, max);
    }
    const Groesse frei = Control::MeasureOverride(std::numeric_limits<double>::infinity(), height);
    const double breite = std::clamp(frei.Width, min, max);
    const Groesse zweite = Control::MeasureOverride(breite, height);
    return Groesse{breite, zweite.Height};
}

}  // namespace orvane::ui
