#pragma once

// Native Win32 menus from native menu entries, shared by the window's system menu and the
// notification-area menus. The UI marks an access key with '_', Win32 with '&'; command ids are
// the entry ids shifted, and only ids below 0xF000 are added, so they never collide with the
// system's own commands.

#include <cstdint>
#include <string>
#include <string_view>

#include "plattform/windows/OleTypen.h"
#include "ui/eingabe/NativerMenueeintrag.h"

namespace orvane::ui {

class WindowsTaskleiste {
public:
    // 0 when no menu could be made.
    static plattform::w32::HMENU BaueMenue(const NativerMenueeintrag::Liste& eintraege, int verschiebung);
    // Failures of the menu functions are not reported; an entry whose submenu failed is left out.
    static void FuegeAn(plattform::w32::HMENU menue, const NativerMenueeintrag::Liste& eintraege, int verschiebung);
    static std::u16string MenueText(std::string_view text, std::string_view kurz);
};

}  // namespace orvane::ui
