#pragma once

// Focus scopes: a scope remembers the element last focused inside it, so that focus can return
// there (`FokusZurueck`).

#include "ui/kern/OrvanePropertyVon.h"
#include "ui/kern/Typ.h"

namespace orvane::ui {

class UIElement;
class Visual;

class FocusManager {
public:
    static const Typ& Klasse() {
        static const Typ typ{"FocusManager", "orvane::ui::FocusManager", nullptr};
        return typ;
    }
    static const OrvanePropertyVon<bool>* IsFocusScopeProperty();
    static const OrvanePropertyVon<UIElement*>* FocusedElementProperty();

    static void SetIsFocusScope(UIElement* element, bool wert);
    static bool GetIsFocusScope(const UIElement* element);
    static UIElement* GetFocusedElement(const UIElement* element);
    static UIElement* GetFocusScope(UIElement* element);
    static void Merke(UIElement* element);
    static bool FokusZurueck(UIElement* bereich);
    static void Vergiss(Visual* entfernt, Visual* elternteil);
};

}  // namespace orvane::ui
