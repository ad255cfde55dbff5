#pragma once

#include "ui/kern/OrvanePropertyVon.h"
#include "ui/kern/Typ.h"

namespace orvane::ui {

class UIElement;

// `Reduziert`: the user asked for less motion (inherited through the tree); animating controls
// read it. A change marks the element for a new arrange pass.
class Bewegung {
public:
    static const Typ& Klasse() {
        static const Typ typ{"Bewegung", "orvane::ui::Bewegung", nullptr};
        return typ;
    }
    static const OrvanePropertyVon<bool>* ReduziertProperty();
    static bool GetReduziert(const UIElement* element);
    static void SetReduziert(UIElement* element, bool wert);
};

}  // namespace orvane::ui
