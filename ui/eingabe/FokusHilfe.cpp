#include "ui/eingabe/FokusHilfe.h"

#include "ui/elemente/UIElement.h"

namespace orvane::ui {

UIElement* FokusHilfe::Suche(Visual* element, int& budget) {
    if (element == nullptr) return nullptr;
    if (budget-- <= 0) return nullptr;
    if (element->Visibility() != Visibility::Visible) return nullptr;
    if (auto* e = element->AlsUIElement(); e != nullptr && e->Focusable() && e->IsEnabled()) return e;
    for (int i = 0; i < element->VisualChildrenCount(); ++i)
        if (auto* treffer = Suche(element->GetVisualChild(i), budget)) return treffer;
    return nullptr;
}

}  // namespace orvane::ui
