#pragma once

// The menu bar: its items sit side by side. The window's main menu answers to F10, to a lone
// Alt press and release, and to Alt with an item's access key; entering menu mode focuses the
// first usable bar item, toggling again while the menu holds focus leaves it.

#include "ui/controls/MenuBase.h"

namespace orvane::ui {

class Menu : public MenuBase {
    ORVANE_UI_TYP(Menu, MenuBase)

public:
    static constexpr int Suchgrenze = 100000;

    Menu();

    static const OrvanePropertyVon<bool>* IsMainMenuProperty();
    static const OrvanePropertyVon<bool>* SystemleisteProperty();

    bool IsMainMenu() const { return GetValue(IsMainMenuProperty()); }
    bool Systemleiste() const { return GetValue(SystemleisteProperty()); }

    // The window's main menu and the menu the host shows as its native menu bar, or none.
    static Menu* Hauptmenue(UIElement* wurzel);
    static Menu* Systemmenue(UIElement* wurzel);
    static bool UmschaltenMenuemodus(UIElement* wurzel);

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    // The bar of the default template: a border with the menu's background and padding around
    // the items panel.
    static std::shared_ptr<FrameworkElement> Leiste(VorlagenKontext* k);

private:
    struct Handler;
};

}  // namespace orvane::ui
