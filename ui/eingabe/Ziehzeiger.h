#pragma once

#include <memory>

#include "ui/eingabe/Cursor.h"

namespace orvane::ui {

// The three drag cursors: an arrow over a box, dashed for kind 0 (Move), with a plus for kind 1
// (Copy) and with an up-right arrow for kind 2 (Link). 32 × 32, hot spot (0, 0).
class Ziehzeiger {
public:
    static std::shared_ptr<Cursor> Erzeuge(int art);
};

}  // namespace orvane::ui
