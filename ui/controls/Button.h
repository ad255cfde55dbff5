#pragma once

// The push button: `ButtonBase` with the default and cancel roles of dialogs and an attached
// flyout. The roles act through the button's window: the window layer fills `Fensterdienste`,
// sets `IsDefaulted` and clicks the default and cancel buttons on Enter and Escape.

#include <functional>
#include <memory>

#include "ui/controls/ButtonBase.h"

namespace orvane::ui {

class FlyoutBase;

class Button : public ButtonBase {
    ORVANE_UI_TYP(Button, ButtonBase)

public:
    Button();

    static const OrvanePropertyVon<bool>* IsDefaultProperty();
    static const OrvanePropertyVon<bool>* IsCancelProperty();
    static const OrvanePropertyVon<bool>* IsDefaultedProperty() { return isDefaultedKey().Property; }
    static const OrvanePropertyVon<std::shared_ptr<FlyoutBase>>* FlyoutProperty();

    bool IsDefault() const { return GetValue(IsDefaultProperty()); }
    bool IsCancel() const { return GetValue(IsCancelProperty()); }
    bool IsDefaulted() const { return GetValue(IsDefaultedProperty()); }
    std::shared_ptr<FlyoutBase> Flyout() const { return GetValue(FlyoutProperty()); }
    // For the window, which alone decides which of its buttons is defaulted.
    void SetzeIsDefaulted(bool an) { SetValue(isDefaultedKey(), an); }

    // What the window layer does for its buttons; empty while no window layer is linked in.
    struct Fensterdienste {
        // The window of the button re-determines its default button.
        std::function<void(Button&)> AktualisiereStandard;
        // A cancel button was clicked: an open dialog window without result gets result false.
        std::function<void(Button&)> Abbrechen;
    };
    static Fensterdienste& Fenster();

    void OnClick() override;

private:
    static const OrvanePropertyKey<bool>& isDefaultedKey();
    void StandardGewechselt(bool neu);
};

}  // namespace orvane::ui
