/*
 * Changes a panel's children with a new measure requested after each change, and paints the
 * background over the arranged size.
 */
#include "ui/elemente/Panel.h"

namespace orvane::ui {

const OrvanePropertyVon<std::shared_ptr<Brush>>* Panel::BackgroundProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<Panel>(
        "Background", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<Brush>&, const std::shared_ptr<Brush>&) {
            // A brush has no influence on size, so a redraw is enough.
            static_cast<Panel&>(o).InvalidateVisual();
        }});
    return p;
}

// Registers the property at the latest with the first panel; later calls find the static already
// set.
Panel::Panel() { BackgroundProperty(); }

void Panel::FuegeHinzu(const std::shared_ptr<UIElement>& kind) {
    // The destructor requests the measure even when AddVisualChild throws.
    struct Danach {
        Panel& p;
        ~Danach() { p.InvalidateMeasure(); }
    } danach{*this};
    AddVisualChild(kind);
}

void Panel::FuegeEin(int index, const std::shared_ptr<UIElement>& kind) {
    struct Danach {
        Panel& p;
        ~Danach() { p.InvalidateMeasure(); }
    } danach{*this};
    InsertVisualChild(index, kind);
}

void Panel::Entferne(UIElement* kind) {
    struct Danach {
        Panel& p;
        ~Danach() { p.InvalidateMeasure(); }
    } danach{*this};
    RemoveVisualChild(kind);
}

void Panel::OnRender(DrawingContext& dc) {
    if (auto b = Background()) dc.DrawRectangle(b, nullptr, 0, 0, Lage().Width, Lage().Height);
}

}  // namespace orvane::ui
