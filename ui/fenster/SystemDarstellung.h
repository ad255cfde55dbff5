#pragma once

// How the user set up the desktop: accent colour, dark app theme, high contrast with its colours,
// the system font family and whether animations are wanted. Hosts compare readings by value.

#include <optional>
#include <string>

#include "plattform/Datensatz.h"
#include "ui/grafik/Color.h"
#include "ui/theme/Systemfarben.h"

namespace orvane::ui {

struct SystemDarstellung {
    Color Akzent{0xFF, 0x00, 0x78, 0xD4};
    bool Dunkel = false;
    bool HoherKontrast = false;
    std::optional<std::string> Systemschrift = std::string("Segoe UI");
    std::optional<Systemfarben> Kontrastfarben{};
    bool BewegungReduziert = false;
    ORVANE_DATENSATZ(SystemDarstellung, Akzent, Dunkel, HoherKontrast, Systemschrift, Kontrastfarben, BewegungReduziert)
};

}  // namespace orvane::ui
