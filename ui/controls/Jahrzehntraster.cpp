/*
 * Maps cells to the years around a decade: for 2020, cell 0 gives 2019 and cell 11 gives 2030.
 */
#include "ui/controls/Jahrzehntraster.h"

namespace orvane::ui {

std::optional<int> Jahrzehntraster::Jahr(int zelle) const {
    if (zelle < 0 || zelle > 11) return std::nullopt;
    const long long jahr = static_cast<long long>(ersterJahr_) + zelle - 1;
    if (jahr < 1 || jahr > 9999) return std::nullopt;
    return static_cast<int>(jahr);
}

}  // namespace orvane::ui
