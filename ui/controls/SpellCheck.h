#pragma once

// Draws the wavy mark under a misspelt word.

namespace orvane::ui {

class DrawingContext;

class SpellCheck {
public:
    static constexpr int HoechsteStuecke = 10000;
    // Line pieces of 2 units, alternately rising and falling, along the bottom of (x, y, w, h).
    static void Welle(DrawingContext& dc, double x, double y, double w, double h);
};

}  // namespace orvane::ui
