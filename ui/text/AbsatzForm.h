#pragma once

#include <vector>

#include "ui/grafik/Rect.h"

namespace orvane::ui {

// Paragraph options; the all-zero value means none. `Zeilenhoehe` 0 takes the height from the
// fonts; `HoeheErzwingen` applies it even below the lines' content.
struct AbsatzForm {
    std::vector<Rect> Aussparungen;
    double Einzug = 0;
    double Zeilenhoehe = 0;
    bool HoeheErzwingen = false;
};

}  // namespace orvane::ui
