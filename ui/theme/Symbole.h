#pragma once

// Standard symbols authored in a 16 × 16 box in path text, parsed once on first use. Here only
// the two the theme's date and time fields show on their buttons.

#include <memory>

#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {

class Symbole {
public:
    static const std::shared_ptr<PathGeometry>& Kalender();
    static const std::shared_ptr<PathGeometry>& Uhr();
};

}  // namespace orvane::ui
