/*
 * Creates the theme's own colour keys in one function-local struct, serves them through generated
 * accessors and lists them, followed by the palette keys, in Alle(). The first call of an own
 * accessor or of Alle() creates the whole set.
 */
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {

namespace {

// Members are initialised in declaration order, which is the creation order of the keys.
struct Satz {
// #n turns the name into text, so Icon creates the key "Theme.Icon".
#define ORVANE_X(n) Pinselschluessel n = RessourcenSchluessel<std::shared_ptr<Brush>>::Neu("Theme." #n);
    ORVANE_THEMEFARBEN_VOR(ORVANE_X)
    Flagschluessel AssistentKreise = RessourcenSchluessel<bool>::Neu("Theme.AssistentKreise");
    ORVANE_THEMEFARBEN_NACH(ORVANE_X)
#undef ORVANE_X
};

const Satz& satz() {
    static const Satz s;
    return s;
}

}  // namespace

#define ORVANE_X(n) \
    const Pinselschluessel& ThemeFarben::n() { return satz().n; }
ORVANE_THEMEFARBEN_VOR(ORVANE_X)
ORVANE_THEMEFARBEN_NACH(ORVANE_X)
#undef ORVANE_X

const Flagschluessel& ThemeFarben::AssistentKreise() { return satz().AssistentKreise; }

const std::vector<std::shared_ptr<const RessourcenSchluesselBasis>>& ThemeFarben::Alle() {
    // Repeats the struct's order by hand: 8 brushes, the flag at index 8, 134 brushes, then the
    // palette. Copying the shared pointers keeps the key objects identical to those the accessors
    // return.
    static const auto alle = [] {
        std::vector<std::shared_ptr<const RessourcenSchluesselBasis>> v;
        const Satz& s = satz();
#define ORVANE_X(n) v.push_back(s.n);
        ORVANE_THEMEFARBEN_VOR(ORVANE_X)
        v.push_back(s.AssistentKreise);
        ORVANE_THEMEFARBEN_NACH(ORVANE_X)
#undef ORVANE_X
        for (const auto& k : Fluent::Farben::Alle()) v.push_back(k);
        return v;
    }();
    return alle;
}

}  // namespace orvane::ui
