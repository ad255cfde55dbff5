#pragma once

#include <memory>

#include "plattform/Datensatz.h"
#include "ui/grafik/BitmapSource.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

// A bitmap glyph: the decoded image and the area it covers in font units, y up (its top row lies
// at Lage.Y + Lage.Height, its bottom row at Lage.Y).
struct Farbbild {
    std::shared_ptr<BitmapSource> Bild{};
    Rect Lage{};
    ORVANE_DATENSATZ(Farbbild, Bild, Lage)
};

}  // namespace orvane::ui
