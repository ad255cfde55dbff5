#include "ui/controls/Chipreihe.h"

#include <algorithm>
#include <limits>

namespace orvane::ui {

namespace {
bool Sichtbar(const UIElement* e) { return e->GetValue(Visual::VisibilityProperty()) != Visibility::Collapsed; }

// Walks the visible children in lines against `breite`: `platziere(kind, x, zeilenIndex)` per
// child, `zeile(hoehe)` per finished line.
template <class P, class Z>
void Zeilen(UIElementCollection& kinder, double breite, P&& platziere, Z&& zeile) {
    double x = 0, hoehe = 0;
    bool leer = true;
    for (int i = 0; i < kinder.Count(); ++i) {
        UIElement* k = kinder.Item(i);
        if (!Sichtbar(k)) continue;
        const Groesse d = k->DesiredSize();
        if (!leer && x + Chipreihe::Abstand + d.Width > breite) {
            zeile(hoehe);
            x = 0;
            hoehe = 0;
            leer = true;
        }
        if (!leer) x += Chipreihe::Abstand;
        platziere(k, x);
        x += d.Width;
        hoehe = std::max(hoehe, d.Height);
        leer = false;
    }
    if (!leer) zeile(hoehe);
}
}  // namespace

// Measure: every chip at its own width, then lines against the available width.
Groesse Chipreihe::MeasureOverride(double width, double height) {
    auto& kinder = Children();
    for (int i = 0; i < kinder.Count(); ++i)
        if (Sichtbar(kinder.Item(i))) kinder.Item(i)->Measure(std::numeric_limits<double>::infinity(), height);
    double breiteste = 0, summe = 0, x = 0;
    int zeilen = 0;
    Zeilen(
        kinder, width, [&](UIElement* k, double links) { x = links + k->DesiredSize().Width; },
        [&](double h) {
            breiteste = std::max(breiteste, x);
            summe += h;
            ++zeilen;
        });
    return {breiteste, summe + (zeilen > 1 ? Abstand * (zeilen - 1) : 0)};
}

// Arrange: the same lines against the final width, each chip at its width and the line's height.
Groesse Chipreihe::ArrangeOverride(double width, double height) {
    auto& kinder = Children();
    std::vector<std::pair<UIElement*, double>> zeile;
    double oben = 0;
    Zeilen(
        kinder, width, [&](UIElement* k, double links) { zeile.emplace_back(k, links); },
        [&](double h) {
            for (auto [k, links] : zeile) k->Arrange(links, oben, k->DesiredSize().Width, h);
            zeile.clear();
            oben += h + Abstand;
        });
    for (int i = 0; i < kinder.Count(); ++i)
        if (!Sichtbar(kinder.Item(i))) kinder.Item(i)->Arrange(0, 0, 0, 0);
    return {width, height};
}

}  // namespace orvane::ui
