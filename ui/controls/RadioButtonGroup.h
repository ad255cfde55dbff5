#pragma once

// Lets a container name the group of the radio buttons inside it (`GroupName`, inherited) and
// mirrors the checked button's `Value` into the container's `SelectedValue`, and back.

#include <string>
#include <vector>

#include "ui/controls/Inhalt.h"
#include "ui/kern/OrvanePropertyVon.h"
#include "ui/kern/Typ.h"

namespace orvane::ui {

class OrvaneObject;
class RadioButton;
class UIElement;
class Visual;

class RadioButtonGroup {
public:
    static const Typ& Klasse() {
        static const Typ typ{"RadioButtonGroup", "orvane::ui::RadioButtonGroup", nullptr};
        return typ;
    }

    static const OrvanePropertyVon<std::string>* GroupNameProperty();
    static const OrvanePropertyVon<Inhalt>* SelectedValueProperty();
    static std::string GetGroupName(const OrvaneObject* element);
    static void SetGroupName(OrvaneObject* element, const std::string& name);
    static Inhalt GetSelectedValue(const OrvaneObject* element);
    static void SetSelectedValue(OrvaneObject* element, Inhalt wert);

    // A button of a container's group became checked: its Value goes to the container.
    static void Angekreuzt(RadioButton& knopf);
    // The container's SelectedValue changed: the button with that Value is checked.
    static void Waehle(UIElement& behaelter, const Inhalt& wert);
    // The nearest ancestor that sets a group name locally, or none.
    static UIElement* Behaelter(RadioButton& knopf);
    // The radio buttons below `behaelter` that take their group from a container of that name.
    static void Sammle(Visual* behaelter, const std::string& name, std::vector<RadioButton*>& liste);
};

}  // namespace orvane::ui
