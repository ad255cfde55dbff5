#pragma once

// The theme's size keys: 130 typed keys for numbers, corner radii, thicknesses, flags, integers,
// one font family name and two path geometries, created once, in list order, on first use.

#include <vector>

#include "ui/theme/Schluessellisten.h"
#include "ui/theme/Themeschluessel.h"

namespace orvane::ui {

class ThemeMasse {
public:
#define ORVANE_X(n) static const Textschluessel& n();
    ORVANE_THEMEMASSE_TEXT(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) static const Zahlschluessel& n();
    ORVANE_THEMEMASSE_ZAHL(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) static const Radiusschluessel& n();
    ORVANE_THEMEMASSE_RADIUS(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) static const Dickeschluessel& n();
    ORVANE_THEMEMASSE_DICKE(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) static const Flagschluessel& n();
    ORVANE_THEMEMASSE_FLAG(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) static const Ganzzahlschluessel& n();
    ORVANE_THEMEMASSE_GANZZAHL(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) static const Pfadschluessel& n();
    ORVANE_THEMEMASSE_PFAD(ORVANE_X)
#undef ORVANE_X

    // All 130 keys in creation order.
    static const std::vector<std::shared_ptr<const RessourcenSchluesselBasis>>& Alle();
};

}  // namespace orvane::ui
