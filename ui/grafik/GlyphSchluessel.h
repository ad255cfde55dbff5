#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "plattform/Datensatz.h"
#include "ui/grafik/IGlyphTypeface.h"

namespace orvane::ui {

inline std::string WertName(const IGlyphTypeface&) { return "IGlyphTypeface"; }

// The key of a cached glyph mask. The typeface is held, so a later font can never reuse the
// address of an evicted one.
struct GlyphSchluessel {
    std::shared_ptr<IGlyphTypeface> Schrift{};
    std::int32_t Glyphe = 0;
    double Sx = 0;
    double Sy = 0;
    std::int32_t StufeX = 0;
    ORVANE_DATENSATZ(GlyphSchluessel, Schrift, Glyphe, Sx, Sy, StufeX)
};

}  // namespace orvane::ui
