#pragma once

// The menu state of one UI thread: the menus whose submenus or popups are open (oldest first),
// the Alt marker (an Alt key is down alone) and the last primary press with its menu item.
// Entries are held weakly, so a menu that ends without closing simply drops out.

#include <memory>
#include <vector>

#include "ui/grafik/Point.h"

namespace orvane::ui {

class MenuBase;
class MenuItem;
class Visual;

struct Menuezustand {
    // Pixels a pressed primary pointer must move in x or y before a release elsewhere clicks.
    static constexpr double Ziehschwelle = 4;

    std::vector<std::weak_ptr<Visual>> Offen;
    bool AltGedrueckt = false;
    std::weak_ptr<Visual> Druck;
    Point DruckOrt{};
    bool Gezogen = false;

    static Menuezustand& Von();
    MenuItem* GedrueckterEintrag() const;
    void VergissDruck();
};

}  // namespace orvane::ui
