#pragma once

// The theme's colour keys: 142 brush keys of its own, the flag "Theme.AssistentKreise" and the 33
// palette keys of Fluent::Farben, republished as the very same objects so that either name finds
// one resource. Every key is created once, in list order, on first use of any member.

#include <vector>

#include "ui/theme/Fluent.h"
#include "ui/theme/Schluessellisten.h"
#include "ui/theme/Themeschluessel.h"

namespace orvane::ui {

class ThemeFarben {
public:
#define ORVANE_X(n) static const Pinselschluessel& n();
    ORVANE_THEMEFARBEN_VOR(ORVANE_X)
    ORVANE_THEMEFARBEN_NACH(ORVANE_X)
#undef ORVANE_X
    static const Flagschluessel& AssistentKreise();

#define ORVANE_X(n) \
    static const Pinselschluessel& n() { return Fluent::Farben::n(); }
    ORVANE_FLUENT_FARBEN(ORVANE_X)
#undef ORVANE_X

    // All 176 members in declaration order: own brushes, the flag in its place, the palette keys.
    static const std::vector<std::shared_ptr<const RessourcenSchluesselBasis>>& Alle();
};

}  // namespace orvane::ui
