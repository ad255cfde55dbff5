#pragma once

#include <memory>

#include "plattform/Datensatz.h"
#include "ui/grafik/Brush.h"
#include "ui/grafik/Matrix.h"
#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {

// One layer of a layered colour glyph: its outline in font units, its paint, and a transform
// applied to the outline before the glyph transform.
struct Farbebene {
    std::shared_ptr<PathGeometry> Umriss{};
    std::shared_ptr<Brush> Pinsel{};
    Matrix Transform{};
    ORVANE_DATENSATZ(Farbebene, Umriss, Pinsel, Transform)
};

}  // namespace orvane::ui
