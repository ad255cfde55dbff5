#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane::plattform::tabellen {

// A run of code points from `Erster` to `Letzter`, every `Schritt`-th of which maps to itself
// plus `Abstand`.
struct Fallbereich {
    char32_t Erster;
    char32_t Letzter;
    std::int32_t Abstand;
    std::int32_t Schritt;
};

extern const Fallbereich Grossbereiche[];
extern const std::size_t GrossbereicheAnzahl;
extern const Fallbereich Kleinbereiche[];
extern const std::size_t KleinbereicheAnzahl;

}  // namespace orvane::plattform::tabellen
