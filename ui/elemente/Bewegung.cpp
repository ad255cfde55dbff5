#include "ui/elemente/Bewegung.h"

#include "plattform/Fehler.h"
#include "ui/elemente/UIElement.h"

namespace orvane::ui {

const OrvanePropertyVon<bool>* Bewegung::ReduziertProperty() {
    static const auto* p = OrvanePropertyVon<bool>::RegisterAttached<Bewegung>(
        "Reduziert", {.Geaendert =
                          [](OrvaneObject& o, const bool&, const bool&) {
                              if (auto* e = dynamic_cast<UIElement*>(&o)) e->InvalidateArrange();
                          },
                      .Erbt = true});
    return p;
}

bool Bewegung::GetReduziert(const UIElement* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    return element->GetValue(ReduziertProperty());
}

void Bewegung::SetReduziert(UIElement* element, bool wert) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    element->SetValue(ReduziertProperty(), wert);
}

}  // namespace orvane::ui
