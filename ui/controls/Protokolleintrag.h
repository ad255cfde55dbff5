#pragma once

#include <cstdint>

#include "ui/controls/Textaenderungsart.h"

namespace orvane::ui {

// One undo step of a text buffer; its texts lie in the buffer's undo store.
struct Protokolleintrag {
    std::int32_t Index = 0;
    std::int32_t EntferntAb = 0;
    std::int32_t EntferntLaenge = 0;
    std::int32_t EingefuegtAb = 0;
    std::int32_t EingefuegtLaenge = 0;
    std::int32_t AnkerVorher = 0;
    std::int32_t CaretVorher = 0;
    Textaenderungsart Art = Textaenderungsart::Tippen;
    bool Rueckwaerts = false;

    std::int32_t Ende() const { return EingefuegtAb + EingefuegtLaenge; }
};

}  // namespace orvane::ui
