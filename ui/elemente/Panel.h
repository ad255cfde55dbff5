#pragma once

// The base of every layout container: its visual children are its layout children, and it may
// paint a background.

#include <memory>

#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/UIElementCollection.h"
#include "ui/grafik/Brush.h"

namespace orvane::ui {

class Panel : public FrameworkElement {
    ORVANE_UI_TYP(Panel, FrameworkElement)

public:
    Panel();

    static const OrvanePropertyVon<std::shared_ptr<Brush>>* BackgroundProperty();
    std::shared_ptr<Brush> Background() const { return GetValue(BackgroundProperty()); }

    UIElementCollection& Children() { return kinder_; }
    void FuegeHinzu(const std::shared_ptr<UIElement>& kind);
    void FuegeEin(int index, const std::shared_ptr<UIElement>& kind);
    void Entferne(UIElement* kind);

    void OnRender(DrawingContext& dc) override;

    // Invalidates the measure of the element's parent when that parent is a T.
    template <class T>
    static void ElternNeuMessen(OrvaneObject& element) {
        if (auto* v = dynamic_cast<Visual*>(&element))
            if (auto* t = dynamic_cast<T*>(v->VisualParent())) t->InvalidateMeasure();
    }

private:
    UIElementCollection kinder_{*this};
};

}  // namespace orvane::ui
