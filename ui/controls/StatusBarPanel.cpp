#include "ui/controls/StatusBarPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ui/elemente/Saettigend.h"

namespace orvane::ui {

namespace {
bool Sichtbar(const UIElement* e) { return e->GemerkteSichtbarkeit() != Visibility::Collapsed; }
}  // namespace

Groesse StatusBarPanel::MeasureOverride(double width, double height) {
    auto& kinder = Children();
    const double unendlich = std::numeric_limits<double>::infinity();
    double summe = 0, hoehe = 0;
    std::vector<double> frei(static_cast<std::size_t>(kinder.Count()), 0.0);
    for (int i = 0; i < kinder.Count(); ++i) {
        UIElement* k = kinder.Item(i);
        k->Measure(unendlich, height);
        if (!Sichtbar(k)) continue;
        const Groesse d = k->DesiredSize();
        frei[static_cast<std::size_t>(i)] = d.Width;
        summe = SPlus(summe, d.Width);
        hoehe = std::max(hoehe, d.Height);
    }
    if (!std::isfinite(width) || summe <= width) return {std::min(summe, width), hoehe};

    // Too narrow: what is left goes to the items in order, the later ones get less or nothing.
    double rest = width;
    for (int i = 0; i < kinder.Count(); ++i) {
        UIElement* k = kinder.Item(i);
        if (!Sichtbar(k)) continue;
        const double eigen = frei[static_cast<std::size_t>(i)];
        const double platz = std::max(rest, 0.0);
        if (eigen > rest) k->Measure(platz, height);
        rest -= std::min(eigen, platz);
    }
    return {width, hoehe};
}

void StatusBarPanel::OrdneReihe(Panel& reihe, double height, bool (*liegt)(const UIElement*)) {
    auto& kinder = reihe.Children();
    double x = 0;
    for (int i = 0; i < kinder.Count(); ++i) {
        UIElement* k = kinder.Item(i);
        if (!liegt(k)) {
            k->Arrange(0, 0, 0, 0);
            continue;
        }
        const double b = k->DesiredSize().Width;
        k->Arrange(x, 0, b, height);
        x = SPlus(x, b);
    }
}

Groesse StatusBarPanel::ArrangeOverride(double width, double height) {
    OrdneReihe(*this, height, &Sichtbar);
    return {width, height};
}

}  // namespace orvane::ui
