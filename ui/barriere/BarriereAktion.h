#pragma once

#include <cstdint>

namespace orvane::ui {

// What assistive technology asks a node to do (the byte of `Barrierebaum::FuehreAus`).
enum class BarriereAktion : std::uint8_t {
    Ausloesen, Umschalten, Aufklappen, Zuklappen, Auswaehlen, ZurAuswahl, AusAuswahl, WertSetzen, BereichSetzen,
    Erhoehen, Verringern, Blaettern, BildlaufSetzen, Einblenden, Fokussieren, TextAuswaehlen, Verschieben
};

}  // namespace orvane::ui
