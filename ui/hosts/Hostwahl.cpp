/*
 * Reads the platform kind and the environment variable, then lets Waehle decide from those two
 * values alone.
 */
#include "ui/hosts/Hostwahl.h"

#include <cstdlib>

#include "plattform/Text.h"
#include "ui/kern/PlattformMerkmale.h"

namespace orvane::ui {

Hostwahl Hostwahl::Aktuell() {
    const char* wert = std::getenv("ORVANE_UI_HOST");
    // An unset variable is a null pointer, from which no std::string may be built.
    return Waehle(PlattformMerkmale::Aktuell().Plattform,
                  wert != nullptr ? std::optional<std::string>(wert) : std::nullopt);
}

Hostwahl Hostwahl::Waehle(std::uint8_t plattform, const std::optional<std::string>& wert) {
    std::optional<HostArt> art;
    switch (plattform) {
        case 1: art = HostArt::Windows; break;
        case 2: art = HostArt::MacOS; break;
        case 3: art = HostArt::Linux; break;
        case 5: art = HostArt::Android; break;
        case 6: art = HostArt::IOS; break;
        case 7: art = HostArt::Browser; break;
        // Kinds without a case, such as 4, leave art empty.
        default: break;
    }
    // A longer value is ignored as a whole, not cut.
    std::string text;
    // Length is measured before trimming: "headless" after 25 blanks has 33 characters and is
    // ignored.
    if (wert && plattform::Text::Laenge(*wert) <= HoechsteLaenge)
        text = plattform::Text::Klein(plattform::Text::Getrimmt(*wert));
    // Tested before art, so headless also works on an unknown platform.
    if (text == "headless") return Hostwahl{true, HostArt::Headless};
    if (!art) return Hostwahl{};
    return Hostwahl{true, *art};
}

}  // namespace orvane::ui
