#include "ui/controls/FlyoutBase.h"

#include "ui/elemente/UIElement.h"

namespace orvane::ui {

FlyoutBase::FlyoutBase() {
    static const bool einmal = [] {
        PlacementProperty();
        isOpenKey();
        ContextFlyoutProperty();
        return true;
    }();
    (void)einmal;
}

const OrvanePropertyVon<FlyoutPlacementMode>* FlyoutBase::PlacementProperty() {
    static const auto* p = OrvanePropertyVon<FlyoutPlacementMode>::Register<FlyoutBase>(
        "Placement", {.Pruefung = [](const FlyoutPlacementMode& m) { return static_cast<unsigned>(m) <= 5; }});
    return p;
}

const OrvanePropertyKey<bool>& FlyoutBase::isOpenKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<FlyoutBase>("IsOpen");
    return k;
}

const OrvanePropertyVon<std::shared_ptr<FlyoutBase>>* FlyoutBase::ContextFlyoutProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<FlyoutBase>>::RegisterAttached<FlyoutBase>("ContextFlyout");
    return p;
}

std::shared_ptr<FlyoutBase> FlyoutBase::GetContextFlyout(const UIElement* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    return element->GetValue(ContextFlyoutProperty());
}

void FlyoutBase::SetContextFlyout(UIElement* element, std::shared_ptr<FlyoutBase> flyout) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    element->SetValue(ContextFlyoutProperty(), std::move(flyout));
}

}  // namespace orvane::ui
