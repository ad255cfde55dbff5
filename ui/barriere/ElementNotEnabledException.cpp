#include "ui/barriere/ElementNotEnabledException.h"

#include "ui/elemente/UIElement.h"

namespace orvane::ui {

void ElementNotEnabledException::WennInaktiv(const UIElement* element, const std::string& aktion) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    if (element->IsEnabled()) return;
    throw ElementNotEnabledException(aktion + " ist nicht möglich: Das Element ist nicht aktiv.");
}

}  // namespace orvane::ui
