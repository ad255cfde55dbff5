#pragma once

// Font matching by width class, then style, then weight, in the order of CSS font matching.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "ui/text/SchriftEintrag.h"

namespace orvane::ui {

class Schriftabgleich {
public:
    using Liste = std::vector<const SchriftEintrag*>;

    // The chosen candidate, or null for an empty list; ties go to the earliest in the list.
    static const SchriftEintrag* Waehle(Liste kandidaten, std::int32_t gewicht, std::int32_t breitenklasse, bool kursiv);
    static std::int32_t BesteBreite(const Liste& kandidaten, std::int32_t breitenklasse);
    static std::int32_t BestesGewicht(const Liste& kandidaten, std::int32_t gewicht);
    // The largest (smallest) selected value passing the test, else the smallest (largest) int32.
    static std::int32_t Groesste(const Liste& liste, const std::function<std::int32_t(const SchriftEintrag&)>& wahl,
                                 const std::function<bool(std::int32_t)>& test);
    static std::int32_t Kleinste(const Liste& liste, const std::function<std::int32_t(const SchriftEintrag&)>& wahl,
                                 const std::function<bool(std::int32_t)>& test);
};

}  // namespace orvane::ui
