/*
 * Lays out its children as one row of equal segments. Measuring finds the widest and the highest
 * visible child, and arranging divides the width actually given among the same children. Both
 * passes must use the same visibility test, or the shares would not match the measured size.
 */
#include "ui/controls/Segmentreihe.h"

#include <algorithm>
#include <limits>

#include "ui/controls/SegmentedControl.h"
#include "ui/controls/SegmentedControlItem.h"

namespace orvane::ui {

namespace {
// Only Collapsed takes a child out of the row; with another visibility it keeps its share.
bool Sichtbar(const UIElement* e) { return e->GetValue(Visual::VisibilityProperty()) != Visibility::Collapsed; }
}  // namespace

// Measure: each segment at its own width; equal widths take the widest for every segment.
Groesse Segmentreihe::MeasureOverride(double, double height) {
    auto& kinder = Children();
    double breiteste = 0, hoechste = 0;
    int n = 0;
    for (int i = 0; i < kinder.Count(); ++i) {
        UIElement* k = kinder.Item(i);
        if (!Sichtbar(k)) continue;
        // The unlimited width lets a child report its natural width.
        k->Measure(std::numeric_limits<double>::infinity(), height);
        breiteste = std::max(breiteste, k->DesiredSize().Width);
        hoechste = std::max(hoechste, k->DesiredSize().Height);
        ++n;
    }
    // Children 40, 60 and 50 wide ask for 3 times 60, so 180.
    return {breiteste * n, hoechste};
}

// Arrange: equal shares of the final width, left to right, and each segment's place in the row.
Groesse Segmentreihe::ArrangeOverride(double width, double height) {
    auto& kinder = Children();
    std::vector<UIElement*> sichtbar;
    for (int i = 0; i < kinder.Count(); ++i) {
        if (Sichtbar(kinder.Item(i)))
            sichtbar.push_back(kinder.Item(i));
        else
            kinder.Item(i)->Arrange(0, 0, 0, 0);
    }
    // A width of 300 with three visible segments puts them at 0, 100 and 200.
    const double anteil = sichtbar.empty() ? 0 : width / static_cast<double>(sichtbar.size());
    for (std::size_t i = 0; i < sichtbar.size(); ++i) {
        sichtbar[i]->Arrange(anteil * static_cast<double>(i), 0, anteil, height);
        if (auto* s = dynamic_cast<SegmentedControlItem*>(sichtbar[i]))
            s->SetzeLage(sichtbar.size() == 1       ? SegmentLage::Allein
                         : i == 0                   ? SegmentLage::Erstes
                         : i + 1 == sichtbar.size() ? SegmentLage::Letztes
                                                    : SegmentLage::Mitte);
    }
    return {width, height};
}

}  // namespace orvane::ui
