/*
 * Creates the size keys of all seven value kinds in one function-local struct and generates an
 * accessor for each name. The list macro is redefined for each kind, because the member type and
 * the template argument differ while the "Theme." prefix stays. Alle() flattens the kinds into one
 * vector of base pointers.
 */
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {

namespace {

// Members are initialised in declaration order, which is the creation order of the keys.
struct Satz {
// The macro must be undefined before the next kind defines it anew, as a second definition with a
// different body is an error.
#define ORVANE_X(n) Textschluessel n = RessourcenSchluessel<std::string>::Neu("Theme." #n);
    ORVANE_THEMEMASSE_TEXT(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) Zahlschluessel n = RessourcenSchluessel<double>::Neu("Theme." #n);
    ORVANE_THEMEMASSE_ZAHL(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) Radiusschluessel n = RessourcenSchluessel<CornerRadius>::Neu("Theme." #n);
    ORVANE_THEMEMASSE_RADIUS(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) Dickeschluessel n = RessourcenSchluessel<Thickness>::Neu("Theme." #n);
    ORVANE_THEMEMASSE_DICKE(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) Flagschluessel n = RessourcenSchluessel<bool>::Neu("Theme." #n);
    ORVANE_THEMEMASSE_FLAG(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) Ganzzahlschluessel n = RessourcenSchluessel<std::int32_t>::Neu("Theme." #n);
    ORVANE_THEMEMASSE_GANZZAHL(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) Pfadschluessel n = RessourcenSchluessel<std::shared_ptr<PathGeometry>>::Neu("Theme." #n);
    ORVANE_THEMEMASSE_PFAD(ORVANE_X)
#undef ORVANE_X
};

const Satz& satz() {
    // The first accessor call creates all 130 keys, not just the one asked for; concurrent first
    // calls wait for the one that initialises.
    static const Satz s;
    return s;
}

}  // namespace

#define ORVANE_X(n) \
    const Textschluessel& ThemeMasse::n() { return satz().n; }
ORVANE_THEMEMASSE_TEXT(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) \
    const Zahlschluessel& ThemeMasse::n() { return satz().n; }
ORVANE_THEMEMASSE_ZAHL(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) \
    const Radiusschluessel& ThemeMasse::n() { return satz().n; }
ORVANE_THEMEMASSE_RADIUS(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) \
    const Dickeschluessel& ThemeMasse::n() { return satz().n; }
ORVANE_THEMEMASSE_DICKE(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) \
    const Flagschluessel& ThemeMasse::n() { return satz().n; }
ORVANE_THEMEMASSE_FLAG(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) \
    const Ganzzahlschluessel& ThemeMasse::n() { return satz().n; }
ORVANE_THEMEMASSE_GANZZAHL(ORVANE_X)
#undef ORVANE_X
#define ORVANE_X(n) \
    const Pfadschluessel& ThemeMasse::n() { return satz().n; }
ORVANE_THEMEMASSE_PFAD(ORVANE_X)
#undef ORVANE_X

const std::vector<std::shared_ptr<const RessourcenSchluesselBasis>>& ThemeMasse::Alle() {
    static const auto alle = [] {
        std::vector<std::shared_ptr<const RessourcenSchluesselBasis>> v;
        const Satz& s = satz();
// One macro serves all kinds here, since a pointer to any typed key converts to a pointer to the
// common base. The combined list must name the kinds in the struct's order, or the indexes would
// stop matching the creation order: the text key is 0, the numbers run from 1 to 63, the two paths
// are 128 and 129.
#define ORVANE_X(n) v.push_back(s.n);
        ORVANE_THEMEMASSE(ORVANE_X)
#undef ORVANE_X
        return v;
    }();
    return alle;
}

}  // namespace orvane::ui
