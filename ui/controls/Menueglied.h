#pragma once

// An item of a menu that is not a menu item, as the native menu bridge reads it: a separator
// becomes a separator line, anything else a plain entry showing the item's text form.

#include <memory>
#include <optional>
#include <string>

#include "ui/controls/Inhalt.h"
#include "ui/eingabe/IMenuequelle.h"

namespace orvane::ui {

class ItemsControl;

class Menueglied : public IMenuequelle {
public:
    explicit Menueglied(Inhalt element) : element_(std::move(element)) {}

    // The entry of item `index`: its container, or the item itself while it has none. A menu
    // item answers for itself; the rest is wrapped.
    static std::shared_ptr<IMenuequelle> Von(const ItemsControl& ic, int index);

    int Anzahl() const override { return 0; }
    std::shared_ptr<IMenuequelle> Glied(int) const override { return nullptr; }
    Menueart Art() const override;
    bool IstSichtbar() const override;
    std::optional<std::string> KopfText() const override { return std::nullopt; }
    std::string Textform() const override;
    std::string InputGestureText() const override { return {}; }
    bool IsEnabled() const override { return false; }
    bool IsCheckable() const override { return false; }
    bool IsChecked() const override { return false; }
    void Betaetige() override {}

private:
    Inhalt element_;
};

}  // namespace orvane::ui
