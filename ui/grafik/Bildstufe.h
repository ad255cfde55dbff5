#pragma once
#include <cstdint>
#include "ui/grafik/BitmapSource.h"

namespace orvane::ui {

// One level of an image pyramid: premultiplied pixels with stride Breite.
struct Bildstufe {
    std::int32_t Breite = 0;
    std::int32_t Hoehe = 0;
    Pixelfeld Pixel{};
};

}  // namespace orvane::ui
