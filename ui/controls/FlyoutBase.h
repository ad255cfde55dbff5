#pragma once

// The base of flyouts attached to a button or, as an element's context flyout, to any element.
// It carries only its registered properties: no flyout type shows one yet, so `IsOpen` stays
// false; the context-menu service reads `ContextFlyout`.

#include <memory>

#include "ui/controls/FlyoutPlacementMode.h"
#include "ui/kern/OrvaneObject.h"

namespace orvane::ui {

class UIElement;

class FlyoutBase : public OrvaneObject {
    ORVANE_UI_TYP(FlyoutBase, OrvaneObject)

public:
    FlyoutBase();

    static const OrvanePropertyVon<FlyoutPlacementMode>* PlacementProperty();
    static const OrvanePropertyVon<bool>* IsOpenProperty() { return isOpenKey().Property; }
    static const OrvanePropertyVon<std::shared_ptr<FlyoutBase>>* ContextFlyoutProperty();

    FlyoutPlacementMode Placement() const { return GetValue(PlacementProperty()); }
    bool IsOpen() const { return GetValue(IsOpenProperty()); }

    static std::shared_ptr<FlyoutBase> GetContextFlyout(const UIElement* element);
    static void SetContextFlyout(UIElement* element, std::shared_ptr<FlyoutBase> flyout);

protected:
    static const OrvanePropertyKey<bool>& isOpenKey();
};

}  // namespace orvane::ui
