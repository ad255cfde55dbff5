#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plattform/Datensatz.h"
#include "ui/grafik/Color.h"

namespace orvane::ui {

// The formatting of one run of text as the text-range provider reads it. The size is in
// device-independent pixels; decorations are flags (1 underline, 2 strikethrough), the baseline
// 1 superscript or 2 subscript.
struct Textattribute {
    std::string Schriftfamilie;
    double Schriftgroesse = 0;
    std::int32_t Schriftgewicht = 400;
    bool Kursiv = false;
    std::uint8_t Verzierung = 0;
    std::uint8_t Grundlinie = 0;
    std::optional<Color> Vordergrund;
    std::optional<Color> Hintergrund;

    ORVANE_DATENSATZ(Textattribute, Schriftfamilie, Schriftgroesse, Schriftgewicht, Kursiv, Verzierung, Grundlinie,
                     Vordergrund, Hintergrund)
};

}  // namespace orvane::ui
