#pragma once

#include "plattform/Datensatz.h"
#include "ui/eingabe/Eingabeaktion.h"
#include "ui/eingabe/Tastaturart.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

// What the host passes to the platform's input method editor; all zero while no focused text
// control reported.
struct TexteingabeZustand {
    bool Aktiv = false;
    bool ImeErlaubt = false;
    Rect Caret{};
    Tastaturart Tastatur = Tastaturart::Text;
    Eingabeaktion Aktion = Eingabeaktion::Standard;
    bool Mehrzeilig = false;
    bool Kennwort = false;
    ORVANE_DATENSATZ(TexteingabeZustand, Aktiv, ImeErlaubt, Caret, Tastatur, Aktion, Mehrzeilig, Kennwort)
};

}  // namespace orvane::ui
