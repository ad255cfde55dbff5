/*
 * Supplies the wished size of windows that set none: NaN sides.
 */
#include "ui/elemente/IFenster.h"

#include <limits>

namespace orvane::ui {

Size IFenster::Wunschgroesse() const {
    return Size{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
}

}  // namespace orvane::ui
