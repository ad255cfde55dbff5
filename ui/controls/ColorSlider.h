#pragma once

// A slider across a band of colours; its look comes from the theme.

#include "ui/controls/Slider.h"

namespace orvane::ui {

class ColorSlider : public Slider {
    ORVANE_UI_TYP(ColorSlider, Slider)

public:
    ColorSlider() = default;
};

}  // namespace orvane::ui
