/*
 * Measuring decides which children of a tool bar stay in the row and which go to the overflow;
 * arranging only places those that stayed. The decision is kept as a mark on each child, so an
 * arrange relies on the marks the last measure left. The owning bar hears the outcome after each
 * measure.
 */
#include "ui/controls/ToolBarPanel.h"

#include <algorithm>
#include <limits>

#include "ui/controls/ItemsControl.h"
#include "ui/controls/StatusBarPanel.h"
#include "ui/controls/ToolBar.h"
#include "ui/elemente/Saettigend.h"

namespace orvane::ui {

namespace {

// A visible child counts; a hidden one only while the panel itself hid it as an overflow item.
bool Mitzaehlen(const UIElement* e) {
    switch (e->GemerkteSichtbarkeit()) {
        case Visibility::Visible: return true;
        case Visibility::Hidden: return ToolBar::GetIsOverflowItem(e);
        default: return false;
    }
}

OverflowMode Modus(const UIElement* e) {
    return ToolBar::KannUeberlaufen(e) ? ToolBar::GetOverflowMode(e) : OverflowMode::Never;
}

bool Liegt(const UIElement* e) {
    return e->GemerkteSichtbarkeit() != Visibility::Collapsed && !ToolBar::GetIsOverflowItem(e);
}

}  // namespace

Groesse ToolBarPanel::MeasureOverride(double width, double height) {
    auto& kinder = Children();
    const double unendlich = std::numeric_limits<double>::infinity();
    bool erzwungen = false;
    double summe = 0;
    for (int i = 0; i < kinder.Count(); ++i) {
        UIElement* k = kinder.Item(i);
        // Measured without a width limit, so that the sum below is made of full widths. Items
        // already in the overflow are counted too, which lets them return when the bar grows.
        k->Measure(unendlich, height);
        if (!Mitzaehlen(k)) continue;
        if (Modus(k) == OverflowMode::Always) erzwungen = true;
        else summe = SPlus(summe, k->DesiredSize().Width);
    }
    const double grenze = erzwungen || summe > width ? width : unendlich;

    bool ueberlauf = false;
    // Goes from the end, so the last items leave first. With a width of 100 and three `AsNeeded`
    // items of 40, the sum of 120 is too much; the last one goes, 80 remains and the other two
    // stay.
    for (int i = kinder.Count() - 1; i >= 0; --i) {
        UIElement* k = kinder.Item(i);
        if (!Mitzaehlen(k)) continue;
        bool hinaus = false;
        switch (Modus(k)) {
            case OverflowMode::Always: hinaus = true; break;
            case OverflowMode::AsNeeded:
                if (summe > grenze) {
                    hinaus = true;
                    summe -= k->DesiredSize().Width;
                }
                break;
            default: break;
        }
        ueberlauf = ueberlauf || hinaus;
        // Only a changed mark is written; a measure with the same outcome leaves the children
        // alone.
        if (ToolBar::GetIsOverflowItem(k) != hinaus) ToolBar::SetzeUeberlauf(k, hinaus);
    }
    if (auto* leiste = dynamic_cast<ToolBar*>(ItemsControl::GetItemsOwner(this))) leiste->UeberlaufGemessen(ueberlauf);

    double breite = 0, hoehe = 0;
    for (int i = 0; i < kinder.Count(); ++i) {
        UIElement* k = kinder.Item(i);
        if (!Liegt(k)) continue;
        breite = SPlus(breite, k->DesiredSize().Width);
        hoehe = std::max(hoehe, k->DesiredSize().Height);
    }
    return {breite, hoehe};
}

Groesse ToolBarPanel::ArrangeOverride(double width, double height) {
    StatusBarPanel::OrdneReihe(*this, height, &Liegt);
    return {width, height};
}

}  // namespace orvane::ui
