/*
 * Gives each thread its own menu state, created on first use, and reads or clears its remembered
 * press.
 */
#include "ui/controls/Menuezustand.h"

#include "ui/controls/MenuItem.h"

namespace orvane::ui {

Menuezustand& Menuezustand::Von() {
    thread_local Menuezustand zustand;
    return zustand;
}

MenuItem* Menuezustand::GedrueckterEintrag() const {
    auto v = Druck.lock();
    // Null when nothing is pressed, the visual has ended or it is no menu item; the result is not
    // kept alive.
    return dynamic_cast<MenuItem*>(v.get());
}

void Menuezustand::VergissDruck() {
    Druck.reset();
    Gezogen = false;
}

}  // namespace orvane::ui
