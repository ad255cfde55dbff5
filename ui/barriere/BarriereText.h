#pragma once

#include <cstdint>

#include "ui/barriere/Gleich.h"

namespace orvane::ui {

// Text state of a text node; the caret rectangle is that of the character before the caret.
struct BarriereText {
    std::int32_t Laenge = 0;
    std::int32_t AuswahlAnfang = 0;
    std::int32_t AuswahlLaenge = 0;
    std::int32_t Caret = 0;
    Rect CaretRechteck{};

    friend bool operator==(const BarriereText& a, const BarriereText& b) {
        return a.Laenge == b.Laenge && a.AuswahlAnfang == b.AuswahlAnfang && a.AuswahlLaenge == b.AuswahlLaenge &&
               a.Caret == b.Caret && Gleich(a.CaretRechteck, b.CaretRechteck);
    }
};

}  // namespace orvane::ui
