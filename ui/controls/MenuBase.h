#pragma once

// The base of menu bars and context menus: an items control whose containers are menu items,
// a focus scope of its own, and the thread's registry of open menus. A primary press anywhere in
// a window first records the menu item under it (for press-drag-release clicks), then closes
// every open menu of that window that does not contain the pressed element; such a press is
// taken, so it reaches nothing below. The native menu bridge reads it as a menu source.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/ItemsControl.h"
#include "ui/eingabe/IMenuequelle.h"

namespace orvane::ui {

class MenuItem;

class MenuBase : public ItemsControl, public IMenuequelle {
    ORVANE_UI_TYP(MenuBase, ItemsControl)

public:
    ~MenuBase() override;

    // Closes every submenu and leaves the registry; with `fokusZurueck` and focus inside, focus
    // goes back to where it was before the menu took it.
    virtual void SchliesseAlle(bool fokusZurueck);
    bool HatFokus() const;

    static void Angemeldet(MenuBase* menu);
    static void Abmelden(MenuBase* menu);
    // Leaves the registry unless a child item's submenu is still open.
    static void PruefeAnmeldung(MenuBase* menu);
    static bool IstAngemeldet(const MenuBase* menu);
    // Whether the menu is the element or one of its route ancestors.
    static bool Enthaelt(const MenuBase* menu, const Visual* element);
    // The menu-item containers of an items control in index order.
    static std::vector<MenuItem*> KinderFolge(const ItemsControl& ic);
    static void RegistriereFensterHandler();

    bool IsItemItsOwnContainerOverride(const Inhalt& element) override;
    std::shared_ptr<UIElement> GetContainerForItemOverride() override;
    void PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) override;

    // ---- the menu as the native menu bridge reads it ----
    int Anzahl() const override { return Items().Count(); }
    std::shared_ptr<IMenuequelle> Glied(int index) const override;
    bool HasItems() const override { return ItemsControl::HasItems(); }
    Menueart Art() const override { return Menueart::Anderes; }
    bool IstSichtbar() const override { return Visibility() == ui::Visibility::Visible; }
    std::optional<std::string> KopfText() const override { return std::nullopt; }
    std::string Textform() const override { return {}; }
    std::string InputGestureText() const override { return {}; }
    bool IsEnabled() const override { return ItemsControl::IsEnabled(); }
    bool IsCheckable() const override { return false; }
    bool IsChecked() const override { return false; }
    // A menu has nothing to activate.
    void Betaetige() override {}

protected:
    MenuBase();
};

}  // namespace orvane::ui
