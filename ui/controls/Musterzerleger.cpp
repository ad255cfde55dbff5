/*
 * Measures a multi-byte character by stepping a copy of the position past it, leaving the caller's
 * unchanged.
 */
#include "ui/controls/Musterzerleger.h"

#include "plattform/Text.h"

namespace orvane::ui {

std::size_t Musterzerleger::mehrbyteLaenge(std::string_view muster, std::size_t pos) {
    std::size_t weiter = pos;
    plattform::Text::NaechstesZeichen(muster, weiter);
    return weiter - pos;
}

}  // namespace orvane::ui
