#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "plattform/Datensatz.h"
#include "ui/text/Schrift.h"

namespace orvane::ui {

// A stretch of the text with its face and size, or an inline object of fixed size (a finite
// `ObjektBreite`). `Laenge` counts UTF-16 code units.
struct TextAbschnitt {
    std::int32_t Laenge = 0;
    std::shared_ptr<ui::Schrift> Schrift;
    double Groesse = 0;
    std::int32_t Kennung = 0;
    double ObjektBreite = std::numeric_limits<double>::quiet_NaN();
    double ObjektHoehe = 0;
    bool IstObjekt() const { return std::isfinite(ObjektBreite); }
    ORVANE_DATENSATZ(TextAbschnitt, Laenge, Schrift, Groesse, Kennung, ObjektBreite, ObjektHoehe)
    ORVANE_BERECHNET(IstObjekt())
};

}  // namespace orvane::ui
