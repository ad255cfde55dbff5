/*
 * Adds dialog roles to the push button by passing role changes and cancel clicks to callbacks in
 * one static Fensterdienste object. Each callback is tested before it is called, so the button
 * also works while none is set.
 */
#include "ui/controls/Button.h"

namespace orvane::ui {

Button::Button() {
    // A property is registered on the first call of its accessor; touching all four here makes
    // them exist once any button does.
    static const bool einmal = [] {
        IsDefaultProperty();
        IsCancelProperty();
        isDefaultedKey();
        FlyoutProperty();
        return true;
    }();
    (void)einmal;
}

const OrvanePropertyVon<bool>* Button::IsDefaultProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Button>(
        "IsDefault", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) {
            static_cast<Button&>(o).StandardGewechselt(neu);
        }});
    return p;
}

const OrvanePropertyVon<bool>* Button::IsCancelProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Button>("IsCancel");
    return p;
}

const OrvanePropertyKey<bool>& Button::isDefaultedKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<Button>("IsDefaulted");
    return k;
}

const OrvanePropertyVon<std::shared_ptr<FlyoutBase>>* Button::FlyoutProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<FlyoutBase>>::Register<Button>("Flyout");
    return p;
}

Button::Fensterdienste& Button::Fenster() {
    static Fensterdienste dienste;
    return dienste;
}

void Button::OnClick() {
    // Click handlers and the command run before the cancel callback.
    ButtonBase::OnClick();
    // The flyout types carry only their properties so far; there is nothing to open yet.
    if (IsCancel())
        if (const auto& abbrechen = Fenster().Abbrechen) abbrechen(*this);
}

void Button::StandardGewechselt(bool neu) {
    // Giving up the role clears IsDefaulted at once, even with no callback set; taking it leaves
    // the decision to the window.
    if (!neu) SetValue(isDefaultedKey(), false);
    if (const auto& aktualisiere = Fenster().AktualisiereStandard) aktualisiere(*this);
}

}  // namespace orvane::ui
