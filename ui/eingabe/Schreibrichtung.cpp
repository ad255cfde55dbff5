/*
 * Swaps Key::Left and Key::Right when the element's flow direction is right-to-left and returns
 * other keys as they are; a null element throws.
 */
#include "ui/eingabe/Schreibrichtung.h"

#include "plattform/Fehler.h"
#include "ui/elemente/FrameworkElement.h"

namespace orvane::ui {

Key Schreibrichtung::Waagrecht(const FrameworkElement* element, Key taste) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    if (element->FlowDirection() != FlowDirection::RightToLeft) return taste;
    if (taste == Key::Left) return Key::Right;
    if (taste == Key::Right) return Key::Left;
    return taste;
}

}  // namespace orvane::ui
