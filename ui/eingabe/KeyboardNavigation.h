/*
 * Declares the attached property for arrow-key focus movement with its typed setter and getter,
 * all static, so callers need no instance.
 */
#pragma once

#include "ui/eingabe/KeyboardNavigationMode.h"
#include "ui/kern/OrvanePropertyVon.h"
#include "ui/kern/Typ.h"

namespace orvane::ui {

class UIElement;

// How the arrow keys move focus inside an element (`DirectionalNavigation`).
class KeyboardNavigation {
public:
    // One Typ object, created on first use, so its address stays the same for the whole run.
    static const Typ& Klasse() {
        static const Typ typ{"KeyboardNavigation", "orvane::ui::KeyboardNavigation", nullptr};
        return typ;
    }
    static const OrvanePropertyVon<KeyboardNavigationMode>* DirectionalNavigationProperty();
    static void SetDirectionalNavigation(UIElement* element, KeyboardNavigationMode modus);
    static KeyboardNavigationMode GetDirectionalNavigation(const UIElement* element);
};

}  // namespace orvane::ui
