/*
 * Converts the stored drag position into an element's coordinates through InsElement, after
 * rejecting a null element.
 */
#include "ui/eingabe/DragEventArgs.h"

#include "ui/eingabe/PointerEventArgs.h"

namespace orvane::ui {

Point DragEventArgs::GetPosition(const Visual* element) const {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    return InsElement(*element, Position);
}

}  // namespace orvane::ui
