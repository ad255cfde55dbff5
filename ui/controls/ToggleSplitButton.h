#pragma once

// A split button that is switched on and off; each change of `IsChecked` raises
// `IsCheckedChanged`.

#include "ui/controls/SplitButton.h"
#include "ui/eingabe/Ereignisliste.h"
#include "ui/eingabe/RoutedEventArgs.h"

namespace orvane::ui {

class ToggleSplitButton : public SplitButton {
    ORVANE_UI_TYP(ToggleSplitButton, SplitButton)

public:
    ToggleSplitButton();

    static const OrvanePropertyVon<bool>* IsCheckedProperty();
    bool IsChecked() const { return GetValue(IsCheckedProperty()); }
    void SetzeIsChecked(bool an) { SetValue(IsCheckedProperty(), an); }

    Ereignisliste<void(ToggleSplitButton&, const EventArgs&)> IsCheckedChanged;
};

}  // namespace orvane::ui
