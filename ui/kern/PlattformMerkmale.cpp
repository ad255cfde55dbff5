/*
 * Builds a fresh snapshot of the desktop name, theme override and platform number.
 */
#include "ui/kern/PlattformMerkmale.h"

#include <cstdlib>

#include "plattform/Text.h"

namespace orvane::ui {

namespace {
std::optional<std::string> umgebung(const char* name) {
    const char* wert = std::getenv(name);
    if (wert == nullptr) return std::nullopt;
    return std::string(wert);
}
}  // namespace

PlattformMerkmale PlattformMerkmale::Aktuell() {
    PlattformMerkmale m;
    // The first variable with a usable value wins, so DESKTOP_SESSION counts only when
    // XDG_CURRENT_DESKTOP is missing or empty.
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"}) {
        auto wert = umgebung(name);
        if (!plattform::Text::IstNullOderLeer(wert)) {
            m.Desktop = wert;
            break;
        }
    }
    // Not filtered: a variable set to nothing gives an empty string, not nullopt.
    m.ThemeVorgabe = umgebung("ORVANE_UI_THEME");
#if defined(_WIN32)
    m.Plattform = 1;
#elif defined(__APPLE__)
    m.Plattform = 2;
#else
    m.Plattform = 3;
#endif
    return m;
}

}  // namespace orvane::ui
