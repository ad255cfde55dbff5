#pragma once

// One entry of a native menu built from a menu element (`NativesMenue::Aus`). Hosts build their
// system menus from these trees and activate a chosen command with `Waehle`.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plattform/Datensatz.h"
#include "ui/eingabe/IMenuequelle.h"

namespace orvane::ui {

struct NativerMenueeintrag {
    using Liste = std::shared_ptr<const std::vector<NativerMenueeintrag>>;

    // 1 … 4096 in pre-order within one built menu; 0 for the shared separator.
    std::int32_t Id = 0;
    // The menu item; null for separators and plain entries.
    std::shared_ptr<IMenuequelle> Quelle{};
    // "_" marks the mnemonic, "__" is a literal underscore.
    std::string Text{};
    std::string Klartext{};
    std::string Geste{};
    // Never null; empty for a leaf.
    Liste Kinder = Leer();
    bool Trenner = false;
    bool Aktiviert = false;
    bool Ankreuzbar = false;
    bool Angekreuzt = false;
    bool HatZugriffstaste = false;
    // Upper-cased; 0 when none.
    char16_t Zugriffszeichen = 0;

    static Liste Leer();
    // Activates the menu item of a leaf that is enabled now; anything else does nothing.
    void Waehle() const;

    ORVANE_DATENSATZ(NativerMenueeintrag, Id, Quelle, Text, Klartext, Geste, Kinder, Trenner, Aktiviert, Ankreuzbar,
                     Angekreuzt, HatZugriffstaste, Zugriffszeichen)
};

}  // namespace orvane::ui
