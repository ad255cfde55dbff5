/*
 * Maps a cell to a month's first day, checking bounds before building the date.
 */
#include "ui/controls/Jahresraster.h"

namespace orvane::ui {

std::optional<Datum> Jahresraster::Monat(int zelle) const {
    if (zelle < 0 || zelle > 11) return std::nullopt;
    return Datum::Aus(jahr_, zelle + 1, 1, 0, 0, 0, art_);
}

}  // namespace orvane::ui
