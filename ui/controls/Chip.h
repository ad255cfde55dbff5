#pragma once

// A small checkable pill with an optional leading symbol and an optional close button. The check
// mark shows for a checkable, checked chip while `IsCheckedIconVisible` holds; otherwise the
// symbol shows `Icon`. A click on the close button (or Delete while it shows) raises
// `CloseIconClick`; a chip that is not checkable does not toggle.

#include "ui/controls/ToggleButton.h"
#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {

class Schliessknopf;

class Chip : public ToggleButton {
    ORVANE_UI_TYP(Chip, ToggleButton)

public:
    Chip();

    static const RoutedEvent* CloseIconClickEvent();
    static const OrvanePropertyVon<bool>* IsCheckableProperty();
    static const OrvanePropertyVon<std::shared_ptr<PathGeometry>>* IconProperty();
    static const OrvanePropertyVon<bool>* IsCheckedIconVisibleProperty();
    static const OrvanePropertyVon<bool>* IsCloseIconVisibleProperty();
    static const OrvanePropertyVon<bool>* HakenSichtbarProperty() { return hakenKey().Property; }

    bool HakenSichtbar() const { return GetValue(HakenSichtbarProperty()); }
    static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* k);
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnToggle() override;
    void SchliessenGeklickt();

protected:
    void OnIsCheckedChanged(std::optional<bool> neu) override;

private:
    struct Handler;
    static const OrvanePropertyKey<bool>& hakenKey();
    void hakenNeu();
    Abmeldung auswahlAbo_;
};

}  // namespace orvane::ui
