/*
 * Derives a dark-or-light verdict, a hash and a printed form from the eight colours without
 * changing them.
 */
#include "ui/theme/Systemfarben.h"

namespace orvane::ui {

bool Systemfarben::IstDunkel() const {
    // Green weighs most: G 255 alone gives about 182 and is light, R 255 alone about 54 and is
    // dark.
    return 0.2126 * Fenster.R + 0.7152 * Fenster.G + 0.0722 * Fenster.B < 128.0;
}

std::int32_t Systemfarben::GetHashCode() const {
    auto h = static_cast<std::uint32_t>(plattform::HashCode(Fenster));
    // The order of this list is part of the result, and unsigned arithmetic makes the wrap-around
    // well defined.
    for (const Color* c : {&FensterText, &Hervorhebung, &HervorhebungText, &Schaltflaeche, &SchaltflaecheText,
                           &Verweis, &TextAus})
        h = h * 0xA5555529u + static_cast<std::uint32_t>(plattform::HashCode(*c));
    return static_cast<std::int32_t>(h);
}

std::string Systemfarben::ToString() const { return plattform::Gedruckt(*this); }

}  // namespace orvane::ui
