#pragma once

// The platform traits read at start: which window host to take, the desktop name and the theme
// override.

#include <cstdint>
#include <optional>
#include <string>

#include "plattform/Datensatz.h"

namespace orvane::ui {

struct PlattformMerkmale {
    std::optional<std::string> Desktop;
    std::optional<std::string> ThemeVorgabe;
    // 1 Windows, 2 macOS, 3 Linux, 5 Android, 6 iOS, 7 browser: the system of the build.
    std::uint8_t Plattform = 3;
    ORVANE_DATENSATZ(PlattformMerkmale, Desktop, ThemeVorgabe, Plattform)

    // Reads the environment each time.
    static PlattformMerkmale Aktuell();
};

}  // namespace orvane::ui
