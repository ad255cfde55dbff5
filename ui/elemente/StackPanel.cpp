#include "ui/elemente/StackPanel.h"

#include <algorithm>
#include <limits>

#include "ui/elemente/Saettigend.h"

namespace orvane::ui {

const OrvanePropertyVon<Orientation>* StackPanel::OrientationProperty() {
    static const auto* p = OrvanePropertyVon<ui::Orientation>::Register<StackPanel>(
        "Orientation",
        {.Geaendert = [](OrvaneObject& o, const ui::Orientation&,
                         const ui::Orientation&) { static_cast<StackPanel&>(o).InvalidateMeasure(); },
         .Pruefung = [](const ui::Orientation& v) { return static_cast<unsigned>(v) < 2; },
         .Standardwert = ui::Orientation::Vertical});
    return p;
}

const OrvanePropertyVon<double>* StackPanel::SpacingProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<StackPanel>(
        "Spacing",
        {.Geaendert = [](OrvaneObject& o, const double&, const double&) { static_cast<StackPanel&>(o).InvalidateMeasure(); },
         .Pruefung = [](const double& v) { return std::isfinite(v) && v >= 0; }});
    return p;
}

StackPanel::StackPanel() {
    OrientationProperty();
    SpacingProperty();
}

Groesse StackPanel::MeasureOverride(double width, double height) {
    if (VisualChildrenCount() == 0) return Groesse{};  // either orientation gives (0, 0)
    const bool senkrecht = Orientation() == ui::Orientation::Vertical;
    const double inf = std::numeric_limits<double>::infinity();
    double laenge = 0, quer = 0;
    int n = 0;
    UIElementCollection::Enumerator it(*this);
    while (it.MoveNext()) {
        UIElement* k = it.Current();
        if (senkrecht) k->Measure(width, inf);
        else k->Measure(inf, height);
        if (k->GemerkteSichtbarkeit() == ui::Visibility::Collapsed) continue;
        ++n;
        const Groesse d = k->DesiredSize();
        laenge = SPlus(laenge, senkrecht ? d.Height : d.Width);
        quer = std::max(quer, senkrecht ? d.Width : d.Height);
    }
    if (n >= 2) laenge = SPlus(laenge, SMal(Spacing(), n - 1));
    return senkrecht ? Groesse{quer, laenge} : Groesse{laenge, quer};
}

Groesse StackPanel::ArrangeOverride(double width, double height) {
    if (VisualChildrenCount() == 0) return Groesse{width, height};
    const bool senkrecht = Orientation() == ui::Orientation::Vertical;
    const double abstand = Spacing();
    double versatz = 0;
    UIElementCollection::Enumerator it(*this);
    while (it.MoveNext()) {
        UIElement* k = it.Current();
        if (k->GemerkteSichtbarkeit() == ui::Visibility::Collapsed) {
            k->Arrange(0, 0, 0, 0);
            continue;
        }
        const Groesse d = k->DesiredSize();
        if (senkrecht) {
            k->Arrange(0, versatz, width, d.Height);
            versatz = SPlus(versatz, d.Height + abstand);
        } else {
            k->Arrange(versatz, 0, d.Width, height);
            versatz = SPlus(versatz, d.Width + abstand);
        }
    }
    return Groesse{width, height};
}

}  // namespace orvane::ui
