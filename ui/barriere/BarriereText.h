#pragma once

#include <cstdint>

#include "plattform/Datensatz.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

// Text state of a text node; the caret rectangle is that of the character before the caret.
struct BarriereText {
    std::int32_t Laenge = 0;
    std::int32_t AuswahlAnfang = 0;
    std::int32_t AuswahlLaenge = 0;
    std::int32_t Caret = 0;
    Rect CaretRechteck{};

    ORVANE_DATENSATZ(BarriereText, Laenge, AuswahlAnfang, AuswahlLaenge, Caret, CaretRechteck)
};

}  // namespace orvane::ui
