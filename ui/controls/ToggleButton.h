#pragma once

// A button with a checked state of true, false or undetermined (none). A click advances the
// state before the Click event; each new state raises Checked, Unchecked or Indeterminate.
// A radio button checks instead of advancing.

#include <optional>

#include "ui/controls/ButtonBase.h"

namespace orvane::ui {

class ToggleButton : public ButtonBase {
    ORVANE_UI_TYP(ToggleButton, ButtonBase)

public:
    ToggleButton();
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

    static const OrvanePropertyVon<std::optional<bool>>* IsCheckedProperty();
    static const OrvanePropertyVon<bool>* IsThreeStateProperty();
    static const RoutedEvent* CheckedEvent();
    static const RoutedEvent* UncheckedEvent();
    static const RoutedEvent* IndeterminateEvent();

    std::optional<bool> IsChecked() const { return GetValue(IsCheckedProperty()); }
    void SetzeIsChecked(std::optional<bool> wert) { SetValue(IsCheckedProperty(), wert); }
    bool IsThreeState() const { return GetValue(IsThreeStateProperty()); }

    // true → undetermined (three-state) or false; false → true; undetermined → false.
    virtual void OnToggle();
    void OnClick() override;

protected:
    virtual bool IstRadio() const { return false; }
    virtual void OnIsCheckedChanged(std::optional<bool>) {}

private:
    void ZustandGeaendert(std::optional<bool> neu);
};

}  // namespace orvane::ui
