#pragma once

// Moves a control's template between named visual states. After a template build whose state
// root declares groups it computes the common state (normal, pointer over, pressed, disabled;
// toggle buttons with a "Checked" or "Indeterminate" prefix) and the focus state, and follows
// the deciding properties from then on. The built-in theme declares no groups (its templates bind
// the same properties directly), so for its controls the manager stops at the first step.
//
// Subscriptions sit in a per-thread table keyed by the control that never keeps it alive.

#include <memory>
#include <string>

#include "ui/controls/VisualStateGroup.h"
#include "ui/kern/OrvanePropertyVon.h"
#include "ui/kern/Typ.h"

namespace orvane::ui {

class Control;
class FrameworkElement;

class VisualStateManager {
public:
    static const Typ& Klasse() {
        static const Typ typ{"VisualStateManager", "orvane::ui::VisualStateManager", nullptr};
        return typ;
    }

    static const OrvanePropertyVon<std::shared_ptr<const ui::VisualStateGroups>>* VisualStateGroupsProperty();
    static std::shared_ptr<const ui::VisualStateGroups> GetVisualStateGroups(const OrvaneObject* element);
    static void SetVisualStateGroups(OrvaneObject* element, std::shared_ptr<const ui::VisualStateGroups> gruppen);

    static bool GoToState(Control* control, const std::string& name, bool useTransitions);
    // After every template build of a control.
    static void NachVorlage(Control& control);
    static void Allgemein(Control& control);
    static void Fokus(Control& control);
    static void Loese(Control& control);
    // The element whose groups count for the control, or none.
    static FrameworkElement* Wurzel(Control& control);
    // How many property subscriptions the manager holds for the control.
    static int Abonnements(const Control& control);
};

}  // namespace orvane::ui
