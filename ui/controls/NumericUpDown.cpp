/*
 * Constructs a number field; its only step is calling Grundwerte.
 */
#include "ui/controls/NumericUpDown.h"

namespace orvane::ui {

NumericUpDown::NumericUpDown() { Grundwerte(); }

}  // namespace orvane::ui
