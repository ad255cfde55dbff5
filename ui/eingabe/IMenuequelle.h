#pragma once

// How the native menu bridge reads a menu element: the items controls (menu, context menu, menu
// item) implement it for themselves, and each item's container (or the item itself when it has
// none) answers for one entry.

#include <memory>
#include <optional>
#include <string>

namespace orvane::ui {

enum class Menueart { Trenner, Menueeintrag, Anderes };

class IMenuequelle {
public:
    virtual ~IMenuequelle() = default;

    // The items: their count and, per index, the container or the item itself.
    virtual int Anzahl() const = 0;
    virtual std::shared_ptr<IMenuequelle> Glied(int index) const = 0;
    virtual bool HasItems() const { return Anzahl() > 0; }

    // Separator and menu item by exact class; anything else is a plain entry.
    virtual Menueart Art() const = 0;
    // False for a UI element whose Visibility is not Visible.
    virtual bool IstSichtbar() const = 0;
    // The header when it is a string (its underscores mark the mnemonic); none otherwise.
    virtual std::optional<std::string> KopfText() const = 0;
    // The text form of the header (menu item) or of the item itself (plain entry), empty for null.
    virtual std::string Textform() const = 0;
    virtual std::string InputGestureText() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool IsCheckable() const = 0;
    virtual bool IsChecked() const = 0;
    // The menu item's activation without focusing a submenu; raises its click.
    virtual void Betaetige() = 0;
};

}  // namespace orvane::ui

namespace orvane::ui {
// The printed form of a menu entry's source.
inline std::string WertName(const IMenuequelle&) { return "MenuItem"; }
}  // namespace orvane::ui
