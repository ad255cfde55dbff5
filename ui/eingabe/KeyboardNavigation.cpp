/*
 * Attaches a directional navigation mode to elements: setter and getter go through the element's
 * property values under one shared property object, and both refuse a null element with an
 * ArgumentFehler.
 */
#include "ui/eingabe/KeyboardNavigation.h"

#include "plattform/Fehler.h"
#include "ui/elemente/UIElement.h"

namespace orvane::ui {

const OrvanePropertyVon<KeyboardNavigationMode>* KeyboardNavigation::DirectionalNavigationProperty() {
    // Registered on the first call and kept in a static, so later calls return the same pointer.
    // The check admits 0 to 5, so a seventh mode needs a higher bound here. The default is None,
    // which is not the enum's zero value.
    static const auto* p = OrvanePropertyVon<KeyboardNavigationMode>::RegisterAttached<KeyboardNavigation>(
        "DirectionalNavigation",
        {.Pruefung = [](const KeyboardNavigationMode& m) { return static_cast<std::uint8_t>(m) < 6; },
         .Standardwert = KeyboardNavigationMode::None});
    return p;
}

void KeyboardNavigation::SetDirectionalNavigation(UIElement* element, KeyboardNavigationMode modus) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    element->SetValue(DirectionalNavigationProperty(), modus);
}

KeyboardNavigationMode KeyboardNavigation::GetDirectionalNavigation(const UIElement* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    return element->GetValue(DirectionalNavigationProperty());
}

}  // namespace orvane::ui
