#pragma once

#include <memory>

#include "plattform/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::ui {

class BitmapSource;

// One frame of an animation: its image and how long it shows.
struct BitmapFrame {
    std::shared_ptr<BitmapSource> Image{};
    plattform::Dauer Duration{};
    ORVANE_DATENSATZ(BitmapFrame, Image, Duration)
};

}  // namespace orvane::ui
