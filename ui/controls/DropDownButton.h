#pragma once

// A button that carries a flyout and shows a down-chevron at the right end of its content. A
// flyout belongs to one button at a time: assigning it marks it with this button, removing it
// (or the button's end) clears the mark, and a flyout another button holds is refused. No flyout
// type can be shown yet, so `IsFlyoutOpen` stays false.

#include <memory>

#include "ui/controls/Button.h"

namespace orvane::ui {

class FlyoutBase;

class DropDownButton : public Button {
    ORVANE_UI_TYP(DropDownButton, Button)

public:
    DropDownButton();
    ~DropDownButton() override;

    static const OrvanePropertyVon<std::shared_ptr<FlyoutBase>>* FlyoutProperty();
    static const OrvanePropertyVon<bool>* IsFlyoutOpenProperty() { return isFlyoutOpenKey().Property; }

    std::shared_ptr<FlyoutBase> Flyout() const { return GetValue(FlyoutProperty()); }
    void SetzeFlyout(std::shared_ptr<FlyoutBase> flyout) { SetValue(FlyoutProperty(), std::move(flyout)); }
    bool IsFlyoutOpen() const { return GetValue(IsFlyoutOpenProperty()); }

    // The content with the chevron docked at its right end.
    static std::shared_ptr<FrameworkElement> MitPfeil(std::shared_ptr<UIElement> inhalt);

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;

private:
    static const OrvanePropertyKey<bool>& isFlyoutOpenKey();
    void flyoutGewechselt(const std::shared_ptr<FlyoutBase>& alt, const std::shared_ptr<FlyoutBase>& neu);
};

}  // namespace orvane::ui
