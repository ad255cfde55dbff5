#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plattform/Datensatz.h"
#include "ui/controls/TerminalFarbe.h"
#include "ui/controls/TerminalMerkmal.h"

namespace orvane::ui {

// One cell of a terminal screen; `Zeichen` -1 marks the continuation cell of a wide character.
struct TerminalZelle {
    std::int32_t Zeichen = 0;
    TerminalMerkmal Merkmale = TerminalMerkmal::Keine;
    TerminalFarbe Vordergrund{};
    TerminalFarbe Hintergrund{};
    std::int32_t Verweis = 0;

    bool IstFortsetzung() const { return Zeichen == -1; }

    ORVANE_DATENSATZ(TerminalZelle, Zeichen, Merkmale, Vordergrund, Hintergrund, Verweis)
    ORVANE_BERECHNET(IstFortsetzung())
};

}  // namespace orvane::ui
